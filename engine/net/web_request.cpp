/*
 * Keeps a request's state from creation to its end: a factory builds it, Send hands it to the
 * transport, and the transport later ends it through Complete. The result doubles as the done
 * flag, so text, error and status are to be read once it has left InProgress.
 */
#include "engine/net/web_request.h"

#include "engine/net/internal/transport.h"

namespace engine {

WebRequest::WebRequest(std::string method, std::string url, std::string body, bool localFile)
    : method_(std::move(method)),
      url_(std::move(url)),
      body_(std::move(body)),
      local_file_(localFile) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::GetLocalFile(std::string fileUrl) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(fileUrl), {}, true));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  auto request =
      std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body)));
  request->SetRequestHeader("Content-Type", contentType);
  return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  headers_[name] = value;
}

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  // The transport gets an owner of its own, so the caller may drop its pointer meanwhile.
  internal::SubmitRequest(shared_from_this());
}

void WebRequest::Abort() {
  if (sent_ && !isDone()) internal::AbortRequest(this);
}

void WebRequest::Complete(Completion completion) {
  // The first completion wins; a late one cannot overwrite what the caller has already read.
  if (isDone()) return;
  result_ = completion.result;
  response_code_ = completion.responseCode;
  text_ = std::move(completion.text);
  error_ = std::move(completion.error);
}

}  // namespace engine
