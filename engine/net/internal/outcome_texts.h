#pragma once
// The error texts a request ends with, the same whichever transport carried it.

#include <cstddef>
#include <string>

namespace engine {

// "HTTP/1.1 <code> <reason>", the server's own reason phrase if it sent one (HTTP/2 has none).
std::string ProtocolErrorText(long code, const std::string& reason);

// An answer longer than the request's limit.
std::string TooLongText(std::size_t limit);

}  // namespace engine
