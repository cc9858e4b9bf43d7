/*
 * Turns a status code or a byte limit into the message a failed request ends with, filling in a
 * standard reason phrase where the server gave none.
 */
#include "engine/net/internal/outcome_texts.h"

#include <map>

namespace engine {

namespace {

std::string StandardReason(long code) {
  static const std::map<long, const char*> reasons{
      {400, "Bad Request"},       {401, "Unauthorized"},          {403, "Forbidden"},
      {404, "Not Found"},         {405, "Method Not Allowed"},    {408, "Request Timeout"},
      {429, "Too Many Requests"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
      {502, "Bad Gateway"},       {503, "Service Unavailable"},   {504, "Gateway Timeout"},
  };
  // A code outside the table still gets a phrase: 418 with an empty reason reads "HTTP/1.1 418
  // Error".
  auto it = reasons.find(code);
  return it == reasons.end() ? "Error" : it->second;
}

}  // namespace

std::string ProtocolErrorText(long code, const std::string& reason) {
  return "HTTP/1.1 " + std::to_string(code) + " " +
         (reason.empty() ? StandardReason(code) : reason);
}

std::string TooLongText(std::size_t limit) {
  return "the answer is longer than the " + std::to_string(limit) + " bytes this request accepts";
}

}  // namespace engine
