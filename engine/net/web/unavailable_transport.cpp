// The page's stand-in until requests go through the browser's fetch: a file the app chose is
// read from the page's file system, every other request fails as a connection error that says
// why, and the first such failure is logged so that a run shows it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/main_thread.h"
#include "engine/net/internal/transport.h"
#include "engine/platform/log.h"

namespace engine::internal {

namespace {

// The path of a file:// address made by FileUrl; empty for anything else.
std::filesystem::path FilePathOfUrl(std::string_view address) {
  static constexpr std::string_view kScheme = "file://";
  if (!address.starts_with(kScheme)) return {};
  std::string path;
  for (std::size_t at = kScheme.size(); at < address.size(); ++at) {
    if (address[at] == '%' && at + 2 < address.size()) {
      path += static_cast<char>(std::stoi(std::string(address.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else {
      path += address[at];
    }
  }
  return path;
}

WebRequest::Completion ReadLocalFile(const WebRequest& request) {
  const std::filesystem::path path = FilePathOfUrl(request.url());
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) {
    return {WebRequest::Result::ConnectionError, 0, {}, "Couldn't read file " + request.url()};
  }
  std::string text{std::istreambuf_iterator<char>(file), {}};
  const std::size_t limit = request.maxResponseBytes();
  if (limit != 0 && text.size() > limit) {
    return {
        WebRequest::Result::ConnectionError,
        0,
        {},
        "the answer is longer than the " + std::to_string(limit) + " bytes this request accepts"};
  }
  return {WebRequest::Result::Success, 0, std::move(text), {}};
}

WebRequest::Completion Unavailable(const WebRequest& request) {
  static bool logged = false;
  if (!logged) {
    logged = true;
    Log::Warning("web requests are not available in this build yet: " + request.method() + " " +
                 request.url() + " and every later request fail as connection errors");
  }
  return {WebRequest::Result::ConnectionError, 0, {}, "web requests are not available"};
}

}  // namespace

void SubmitRequest(std::shared_ptr<WebRequest> request) {
  WebRequest::Completion completion =
      request->isLocalFile() ? ReadLocalFile(*request) : Unavailable(*request);
  // Completes at the start of the next frame, as a request on the network always does.
  MainThread::Post([request = std::move(request), completion = std::move(completion)]() mutable {
    request->Complete(std::move(completion));
  });
}

void AbortRequest(const WebRequest*) {}

}  // namespace engine::internal
