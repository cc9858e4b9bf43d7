#pragma once
// Result<T>: a value, or an error that says what went wrong and of what kind, so that engine I/O
// reports failures and the caller decides what to log. Result<void> is a success that carries
// nothing, or an error. A result must be looked at: dropping one drops its error unseen.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
  enum class Category { Io, Format, Internal };
  Category category;
  std::string message;  // says what failed and, where it can, how to fix it
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace engine
