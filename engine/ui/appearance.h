#pragma once
// Appearance: what a frame of the canvases will look like, written down value by value (each
// graphic's settings and where it lands), so that two frames compare exactly. A frame that
// would come out as the last one drawn is not drawn again.

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Appearance {
 public:
  // Plain values only: numbers, flags, pointers, and structs of floats (no padding bytes).
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>,
                  "a value, not an address: an address may come back for something else");
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Add(std::string_view text) {
    Add(text.size());
    bytes_.append(text);
  }

  void Clear() { bytes_.clear(); }  // keeps the memory for the next frame
  friend bool operator==(const Appearance&, const Appearance&) = default;

 private:
  std::string bytes_;
};

}  // namespace engine
