// pianino-config-server: serves a configuration document on 127.0.0.1 until interrupted.
//
//   pianino-config-server --document FILE [--port N] [--status CODE] [--delay SECONDS]
//
// Point "main_acs_domain" of an app_config.json at the address it prints and start the app with
// that folder as --app-data.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/config-server/config_server.h"

namespace {

httplib::Server* running = nullptr;

void StopOnSignal(int) {
  if (running != nullptr) running->stop();
}

int Usage() {
  std::fprintf(stderr,
               "usage: pianino-config-server --document FILE [--port N] [--status CODE] "
               "[--delay SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pianino::tools::ConfigServerOptions options;
  std::string documentFile;
  int port = 0;  // any free port
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--document") {
      documentFile = value;
    } else if (flag == "--port") {
      port = std::atoi(value);
    } else if (flag == "--status") {
      options.status = std::atoi(value);
    } else if (flag == "--delay") {
      options.delaySeconds = std::atof(value);
    } else {
      return Usage();
    }
  }
  if (documentFile.empty() || argc % 2 == 0) return Usage();
  std::ifstream file(documentFile, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "pianino-config-server: cannot read %s\n", documentFile.c_str());
    return 1;
  }
  std::ostringstream document;
  document << file.rdbuf();
  options.document = document.str();

  httplib::Server server;
  pianino::tools::ConfigServer::Install(server, std::move(options));
  // Loopback only: this is a development aid, not a service.
  const std::string host = "127.0.0.1";
  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::fprintf(stderr, "pianino-config-server: cannot listen on %s\n", host.c_str());
    return 1;
  }
  running = &server;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  std::printf("main_acs_domain: http://%s:%d\n", host.c_str(), port);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}
