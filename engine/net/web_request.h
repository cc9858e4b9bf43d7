#pragma once
// WebRequest: an HTTP GET or POST (or a file:// read) done on the network thread and completed
// on the main thread at the start of a frame, so that callbacks and routines never see a
// half-finished request. Only GetLocalFile reads file:// addresses, so that an address that
// comes from configuration or a server can never read the machine's files.
//
//   auto request = WebRequest::Post(url, body, "application/json");
//   request->SetTimeout(10);
//   request->Send();
//   co_await *request;                       // in a routine; or poll isDone() each frame
//   if (request->result() == WebRequest::Result::Success) Use(request->text());
//
// TLS peers are verified. Create, send and read on the main thread; the engine must exist.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unresolved, timed out, unreadable file
    ProtocolError,    // an answer with a status of 400 or above
  };

  static std::shared_ptr<WebRequest> Get(std::string url);
  // A file:// address of a file the app itself chose; nothing else is fetched.
  static std::shared_ptr<WebRequest> GetLocalFile(std::string fileUrl);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType);

  void SetRequestHeader(const std::string& name, const std::string& value);
  void SetTimeout(int seconds) { timeout_seconds_ = seconds; }  // 0: no limit
  // A longer answer fails as a connection error that says so. 0: no limit.
  void SetMaxResponseBytes(std::size_t bytes) { max_response_bytes_ = bytes; }
  std::size_t maxResponseBytes() const { return max_response_bytes_; }
  // Starts the request; a second call does nothing.
  void Send();
  // Cancels a request in flight; it completes as a connection error "Request aborted".
  void Abort();

  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  long responseCode() const { return response_code_; }
  const std::string& text() const { return text_; }
  // Empty on success; otherwise the transport's message or "HTTP/1.1 <code> <reason>".
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  const std::string& body() const { return body_; }
  const std::map<std::string, std::string>& headers() const { return headers_; }
  int timeoutSeconds() const { return timeout_seconds_; }
  bool isLocalFile() const { return local_file_; }

  struct Completion {
    Result result;
    long responseCode;
    std::string text;
    std::string error;
  };

  // Called by the network layer on the main thread.
  void Complete(Completion completion);

 private:
  WebRequest(std::string method, std::string url, std::string body, bool localFile = false);

  std::string method_;
  std::string url_;
  std::string body_;
  std::map<std::string, std::string> headers_;
  int timeout_seconds_ = 0;
  std::size_t max_response_bytes_ = 0;
  bool local_file_ = false;
  bool sent_ = false;
  Result result_ = Result::InProgress;
  long response_code_ = 0;
  std::string text_;
  std::string error_;

  friend class NetworkThread;
};

}  // namespace engine
