/*
 * Registers a single POST handler that owns its copy of the options and gives the same answer to
 * each request.
 */
#include "tools/config-server/config_server.h"

#include <chrono>
#include <thread>

namespace pianino::tools {

void ConfigServer::Install(httplib::Server& server, ConfigServerOptions options) {
  server.Post(
      std::string(CONFIG_PATH),
      [options = std::move(options)](const httplib::Request& request, httplib::Response& response) {
        // The callback comes before the delay, so a body is reported even if the client times out.
        if (options.onRequest) options.onRequest(request.body);
        std::this_thread::sleep_for(std::chrono::duration<double>(options.delaySeconds));
        response.status = options.status;
        response.set_content(options.document, std::string(DOCUMENT_CONTENT_TYPE));
      });
}

}  // namespace pianino::tools
