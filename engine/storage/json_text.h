#pragma once
// JsonText: the compact JSON text of a value, with every byte sequence that is not UTF-8
// written as U+FFFD. What the program writes out (journals, dumps, request bodies) often holds
// outside text, a file name or a stored value, and writing it must never throw.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

template <typename Json>
std::string JsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
