#pragma once
// The development configuration server: answers POST /api/v1/get-config with a configuration
// document, or with a chosen status, after a chosen delay, so that the remote configuration
// client can be tried by hand and tested without the real server. Every answer carries
// Access-Control-Allow-Origin and the path answers the CORS preflight, so that the page of the web
// build, served cross-origin isolated from another origin, may read it.

#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>

namespace pianino::tools {

struct ConfigServerOptions {
  std::string document;       // the body of every answer
  int status = 200;           // an error status sends the document all the same
  double delaySeconds = 0.0;  // before answering, to try the client's time-out
  // Called with each request's body, on the server's thread.
  std::function<void(const std::string& body)> onRequest = nullptr;
};

class ConfigServer {
 public:
  static constexpr std::string_view CONFIG_PATH = "/api/v1/get-config";
  static constexpr std::string_view DOCUMENT_CONTENT_TYPE = "application/json";
  // Any page may ask: the server holds nothing private and sends no cookies.
  static constexpr std::string_view ALLOWED_ORIGIN = "*";
  // A JSON body makes the browser send a preflight naming Content-Type.
  static constexpr std::string_view ALLOWED_HEADERS = "Content-Type";
  static constexpr std::string_view ALLOWED_METHODS = "POST, OPTIONS";

  // Adds the handler to `server`; the server is bound and run by the caller.
  static void Install(httplib::Server& server, ConfigServerOptions options);
};

}  // namespace pianino::tools
