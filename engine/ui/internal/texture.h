#pragma once
// OwnedTexture: an SDL texture that a component keeps across frames. Destroying the renderer
// frees every texture made with it, so a texture that outlives its renderer must not be freed
// again; the renderer's owner calls ForgetAll before it destroys the renderer.

#include <SDL.h>

#include <cstdint>
#include <utility>

namespace engine::internal {

class OwnedTexture {
 public:
  OwnedTexture() = default;
  explicit OwnedTexture(SDL_Texture* texture) : texture_(texture), epoch_(Epoch()) {}
  OwnedTexture(OwnedTexture&& other) noexcept
      : texture_(std::exchange(other.texture_, nullptr)), epoch_(other.epoch_) {}
  OwnedTexture& operator=(OwnedTexture&& other) noexcept {
    if (this != &other) {
      Release();
      texture_ = std::exchange(other.texture_, nullptr);
      epoch_ = other.epoch_;
    }
    return *this;
  }
  ~OwnedTexture() { Release(); }

  SDL_Texture* get() const { return texture_ != nullptr && epoch_ == Epoch() ? texture_ : nullptr; }

  static void ForgetAll() { ++Epoch(); }

 private:
  void Release() {
    if (get() != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  static std::uint64_t& Epoch() {
    static std::uint64_t epoch = 0;
    return epoch;
  }

  SDL_Texture* texture_ = nullptr;
  std::uint64_t epoch_ = 0;
};

}  // namespace engine::internal
