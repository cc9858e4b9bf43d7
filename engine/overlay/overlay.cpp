// Platform glue between the engine's frame and Dear ImGui: context set-up, the SDL2 platform and
// SDL_Renderer backends, the overlay frame opened in the draw phase and rendered in the overlay
// phase, and pointer input in screen pixels.
#include "engine/overlay/overlay.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {
bool frame_open = false;
Overlay* current_overlay = nullptr;
}  // namespace

Overlay::Overlay(SDL_Window* window, SDL_Renderer* renderer) : renderer_(renderer) {
  PIANINO_ASSERT_MAIN_THREAD();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are the app's to decide, not a file's
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
  current_overlay = this;
  begin_token_ = Engine::Current().drawPhase().Add([this] { BeginFrame(); });
  end_token_ = Engine::Current().overlayPhase().Add([this] { EndFrame(); });
}

Overlay::~Overlay() {
  if (Engine::Exists()) {
    Engine::Current().drawPhase().Remove(begin_token_);
    Engine::Current().overlayPhase().Remove(end_token_);
  }
  if (frame_open) ImGui::EndFrame();
  frame_open = false;
  current_overlay = nullptr;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool Overlay::Available() {
  return current_overlay != nullptr && frame_open;
}

void Overlay::ProcessEvent(const SDL_Event& event) {
  PIANINO_ASSERT_MAIN_THREAD();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      ImGui_ImplSDL2_ProcessEvent(&event);
      break;
    default:
      break;
  }
}

void Overlay::SetPointer(Point position, bool held) {
  PIANINO_ASSERT_MAIN_THREAD();
  pointer_ = position;
  pressed_since_frame_ = pressed_since_frame_ || (held && !held_);
  held_ = held;
}

void Overlay::Scroll(float steps) {
  PIANINO_ASSERT_MAIN_THREAD();
  scroll_ += steps;
}

void Overlay::Type(std::string_view text) {
  PIANINO_ASSERT_MAIN_THREAD();
  typed_ += text;
}

void Overlay::DrawLastFrame() {
  PIANINO_ASSERT_MAIN_THREAD();
  ImDrawData* last = ImGui::GetDrawData();
  if (last != nullptr && last->Valid) ImGui_ImplSDLRenderer_RenderDrawData(last);
}

bool Overlay::WantsPointer() const {
  return ImGui::GetIO().WantCaptureMouse;
}

bool Overlay::WantsKeyboard() const {
  return ImGui::GetIO().WantCaptureKeyboard;
}

void Overlay::BeginFrame() {
  PIANINO_ASSERT_MAIN_THREAD();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backend reads the window and the system mouse; the overlay lives in screen pixels of
  // the frame picture, which the window may show scaled, so those are replaced.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize =
      ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.MousePos = ImVec2(pointer_.x, pointer_.y);
  io.MouseDown[0] = held_ || pressed_since_frame_;
  io.MouseWheel += scroll_;
  io.AddInputCharactersUTF8(typed_.c_str());
  pressed_since_frame_ = false;
  scroll_ = 0.0f;
  typed_.clear();
  ImGui::NewFrame();
  frame_open = true;
}

void Overlay::EndFrame() {
  PIANINO_ASSERT_MAIN_THREAD();
  if (!frame_open) return;
  frame_open = false;
  ImGui::Render();
  drew_ = ImGui::GetDrawData()->TotalVtxCount > 0;
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
