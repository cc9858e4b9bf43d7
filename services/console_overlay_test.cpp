// The log console drawn by the real overlay, pressed where a player's finger would press it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/overlay/overlay.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_system.h"
#include "services/ril_logger_console.h"

namespace pianino {
namespace {

using engine::SettingsStore;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// What a press changed in the console, by the control that changes it.
enum class Control { Size, Collapse, StackTrace, Clear, Close };

class ConsoleOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("console", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    ui_ = std::make_unique<engine::UiSystem>(renderer_, kWidth, kHeight);
    overlay_ = std::make_unique<engine::Overlay>(window_, renderer_);
    SettingsStore::OpenInMemory();
    SettingsStore::SetString("RilLogger", "true");
    console_ = engine::SceneObject::Create("RilLogger")->AddComponent<RilLoggerConsole>();
    engine_.Tick();
  }
  void TearDown() override {
    engine_.Shutdown();
    overlay_.reset();
    ui_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SettingsStore::Close();
  }

  // Every control off, the window shown in full with a message in its list.
  void Reset() {
    console_->windowSize = WindowSize::FullScreen;
    console_->isCollapsed = false;
    console_->showStackTrace = false;
    console_->visible = true;
    SettingsStore::SetString("RilLogger", "true");
    if (RilLoggerConsole::logs().empty()) RilLoggerConsole::AddLog({"", "listed", "", {}});
    for (int frame = 0; frame < 2; ++frame) engine_.Tick();
  }

  // A press and release at (x, y), a frame each, then a frame to settle.
  void Press(float x, float y) {
    overlay_->SetPointer({x, y}, true);
    engine_.Tick();
    overlay_->SetPointer({x, y}, false);
    engine_.Tick();
    engine_.Tick();
  }

  std::set<Control> Changed() const {
    std::set<Control> changed;
    if (console_->windowSize != WindowSize::FullScreen) changed.insert(Control::Size);
    if (console_->isCollapsed) changed.insert(Control::Collapse);
    if (console_->showStackTrace) changed.insert(Control::StackTrace);
    if (RilLoggerConsole::logs().empty()) changed.insert(Control::Clear);
    if (!console_->visible && !SettingsStore::HasKey("RilLogger")) changed.insert(Control::Close);
    return changed;
  }

  engine::Engine engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::Overlay> overlay_;
  RilLoggerConsole* console_ = nullptr;
};

// Walks a finger along the row of controls, pressing every few pixels from a fresh state, so that
// each control is pressed (the toggles both on and off) and the program lives through it.
TEST_F(ConsoleOverlayTest, EveryControlOfTheRowCanBePressedAndDoesItsOwnJob) {
  Reset();
  const engine::Rect window = console_->windowRect;
  ASSERT_GT(window.height, 0) << "the console was drawn";
  const float u = window.width / 15;
  const ImGuiStyle& style = ImGui::GetStyle();
  const float rowMiddle =
      window.y + window.height - style.WindowPadding.y - style.ItemSpacing.y - u / 2;

  std::set<Control> pressed;
  for (float x = window.x + style.WindowPadding.x + 2; x < window.x + window.width; x += 15) {
    SCOPED_TRACE(::testing::Message() << "x " << x);
    Reset();
    Press(x, rowMiddle);
    const std::set<Control> changed = Changed();
    EXPECT_LE(changed.size(), 1u) << "one press does one thing";
    pressed.insert(changed.begin(), changed.end());
    // The toggles go back off by a second press on the same spot, drawn lit.
    if (changed.count(Control::Collapse) + changed.count(Control::StackTrace) > 0) {
      Press(x, rowMiddle);
      EXPECT_TRUE(Changed().empty()) << "a lit toggle turns off again";
    }
  }
  EXPECT_EQ(pressed, (std::set<Control>{Control::Size, Control::Collapse, Control::StackTrace,
                                        Control::Clear, Control::Close}));
}

// The title bar sets where the list and the row of controls start, so it keeps one height from
// frame to frame, whatever scale the controls were drawn at.
TEST_F(ConsoleOverlayTest, TheTitleBarKeepsThePlainFontSize) {
  Reset();
  const std::string name = std::string(RilLoggerConsole::windowTitle) + "###" +
                           std::to_string(RilLoggerConsole::windowId);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float plain = ImGui::GetIO().Fonts->Fonts[0]->FontSize + 2 * style.FramePadding.y;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    engine_.Tick();
    const ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->TitleBarHeight(), plain);
  }
}

}  // namespace
}  // namespace pianino
