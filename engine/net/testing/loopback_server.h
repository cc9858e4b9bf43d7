#pragma once
// LoopbackServer: an HTTP server on 127.0.0.1 at a free port for the life of a test, and helpers
// that tick the engine until a request completes or a condition holds.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/web_request.h"

namespace engine::testing {

class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Register handlers on server() first, then Start.
  httplib::Server& server() { return server_; }

  void Start() {
    // One request per connection, so that stopping never waits out an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Ticks `engine` until `done` holds or `limitSeconds` of real time pass; what `done` says last.
inline bool TickUntil(Engine& engine, const std::function<bool()>& done, double limitSeconds = 15) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    engine.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Ticks `engine` until `request` is done or `limitSeconds` of real time pass; true when done.
inline bool TickUntilDone(Engine& engine, const WebRequest& request, double limitSeconds = 15) {
  return TickUntil(
      engine, [&request] { return request.isDone(); }, limitSeconds);
}

// An address where nothing listens, so that a request fails at once as a connection error.
inline constexpr const char* kUnreachableServer = "http://127.0.0.1:9";

}  // namespace engine::testing
