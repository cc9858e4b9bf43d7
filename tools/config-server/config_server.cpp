/*
 * Registers two handlers for one path: OPTIONS answers a browser's preflight with headers alone,
 * while POST reports the body, waits, then sends the configured document. The options move into
 * the POST handler and live as long as it does.
 */
#include "tools/config-server/config_server.h"

#include <chrono>
#include <thread>

namespace pianino::tools {

void ConfigServer::Install(httplib::Server& server, ConfigServerOptions options) {
  server.Options(
      std::string(CONFIG_PATH), [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Origin", std::string(ALLOWED_ORIGIN));
        response.set_header("Access-Control-Allow-Methods", std::string(ALLOWED_METHODS));
        response.set_header("Access-Control-Allow-Headers", std::string(ALLOWED_HEADERS));
        response.set_header("Access-Control-Max-Age", "600");
      });
  server.Post(
      std::string(CONFIG_PATH),
      [options = std::move(options)](const httplib::Request& request, httplib::Response& response) {
        // Runs before the delay, so a request is reported even when the client gives up waiting.
        if (options.onRequest) options.onRequest(request.body);
        std::this_thread::sleep_for(std::chrono::duration<double>(options.delaySeconds));
        response.status = options.status;
        // Set whatever the status, since without it a browser withholds even an error answer from
        // a cross-origin page.
        response.set_header("Access-Control-Allow-Origin", std::string(ALLOWED_ORIGIN));
        response.set_content(options.document, std::string(DOCUMENT_CONTENT_TYPE));
      });
}

}  // namespace pianino::tools
