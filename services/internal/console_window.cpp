// Dear ImGui drawing of the log console: the access-code prompt, the movable window with the log
// list in a scroll view, and the row of controls (size, collapse, stack traces, clear, close).
#include "services/internal/console_window.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/overlay/overlay.h"
#include "engine/ui/rich_text.h"
#include "services/ril_logger_console.h"

namespace pianino::internal {

namespace {

// The overlay's font is drawn at this size when scaled by 1.
constexpr float kBaseFontSize = 13.0f;

ImVec4 ImColour(engine::Color c) {
  return {c.r, c.g, c.b, c.a};
}

// The row's text without its colour tags: the row has the colour of its type.
std::string WithoutTags(const std::string& text) {
  std::string plain;
  for (const engine::StyledSpan& span : engine::ParseRichText(text, engine::Color::White())) {
    plain += span.text;
  }
  return plain;
}

void Tooltip(const char* text) {
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

// A button that stays lit while `on`; pressing it flips `on`.
void Toggle(const char* label, bool& on, ImVec2 size, const char* tooltip = nullptr) {
  // The press flips `on`, so the pop follows what was pushed, not the flag.
  const bool lit = on;
  if (lit) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
  if (ImGui::Button(label, size)) on = !on;
  if (lit) ImGui::PopStyleColor();
  if (tooltip != nullptr) Tooltip(tooltip);
}

void DrawList(RilLoggerConsole& console) {
  const float boxSide = console.windowRect.width / 20;
  const float controlsHeight = console.windowRect.width / 15 + 2 * ImGui::GetStyle().ItemSpacing.y;
  ImGui::BeginChild("logs", ImVec2(0, -controlsHeight));
  ImGui::SetWindowFontScale(RilLoggerConsole::fontSize / kBaseFontSize);
  for (const RilLoggerConsole::Row& row : console.Rows()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImColour(row.color));
    ImGui::TextWrapped("%s", WithoutTags(row.text).c_str());
    ImGui::PopStyleColor();
    if (row.count) {
      ImGui::SameLine(std::max(ImGui::GetWindowWidth() - boxSide - 8, 0.0f));
      ImGui::Button(std::to_string(*row.count).c_str(), ImVec2(boxSide, boxSide));
    }
  }
  console.scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();
}

void DrawControls(RilLoggerConsole& console) {
  const float u = console.windowRect.width / 15;
  ImGui::SetWindowFontScale(static_cast<int>(u / 2) / kBaseFontSize);
  bool fullScreen = console.windowSize == WindowSize::FullScreen;
  Toggle(fullScreen ? "FS" : "1/2", fullScreen, ImVec2(u, u));
  console.windowSize = fullScreen ? WindowSize::FullScreen : WindowSize::HalfSize;
  ImGui::SameLine();
  const std::string collapse = std::string(" ") + RilLoggerConsole::collapseLabel.label;
  const float collapseWidth =
      ImGui::CalcTextSize(collapse.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
  Toggle(collapse.c_str(), console.isCollapsed, ImVec2(std::max(u, collapseWidth), u),
         RilLoggerConsole::collapseLabel.tooltip);
  ImGui::SameLine();
  Toggle(RilLoggerConsole::stackTraceLabel.label, console.showStackTrace, ImVec2(0, u),
         RilLoggerConsole::stackTraceLabel.tooltip);
  ImGui::SameLine();
  const float stretched =
      std::max((ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2, u);
  if (ImGui::Button(RilLoggerConsole::clearLabel.label, ImVec2(stretched, u))) {
    RilLoggerConsole::ClearLogs();
  }
  Tooltip(RilLoggerConsole::clearLabel.tooltip);
  ImGui::SameLine();
  if (ImGui::Button(RilLoggerConsole::closeLabel.label, ImVec2(stretched, u))) console.Close();
  Tooltip(RilLoggerConsole::closeLabel.tooltip);
}

}  // namespace

void DrawAccessPrompt(RilLoggerConsole& console, int screenWidth, int screenHeight) {
  if (!engine::Overlay::Available()) return;
  ImGui::SetNextWindowPos(ImVec2(screenWidth / 150.0f, screenHeight / 100.0f));
  ImGui::SetNextWindowSize(ImVec2(screenWidth / 7.0f, screenHeight / 20.0f));
  ImGui::Begin("##access", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  ImGui::SetWindowFontScale(40 / kBaseFontSize);
  std::array<char, RilLoggerConsole::kMaxCodeLength + 1> typed{};
  console.passwordForConsole.copy(typed.data(), RilLoggerConsole::kMaxCodeLength);
  ImGui::SetNextItemWidth(-1);
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  if (ImGui::InputText("##code", typed.data(), typed.size(), ImGuiInputTextFlags_Password)) {
    console.passwordForConsole = typed.data();
  }
  ImGui::End();
}

void DrawConsoleWindow(RilLoggerConsole& console) {
  if (!engine::Overlay::Available()) return;
  engine::Rect& rect = console.windowRect;
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  // "###" keeps the window's identity in its id while the title bar shows the title.
  const std::string name = std::string(RilLoggerConsole::windowTitle) + "###" +
                           std::to_string(RilLoggerConsole::windowId);
  if (ImGui::Begin(name.c_str(), nullptr,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    // A child window's font scale multiplies its parent's: the list starts from the plain size.
    ImGui::SetWindowFontScale(1.0f);
    DrawList(console);
    DrawControls(console);
    // The next frame draws the title bar, which sets where the content starts, at the scale left
    // here: the controls' scale would make it grow and shrink from frame to frame.
    ImGui::SetWindowFontScale(1.0f);
  }
  const ImVec2 dragged = ImGui::GetWindowPos();
  rect.x = dragged.x;
  rect.y = dragged.y;
  ImGui::End();
}

}  // namespace pianino::internal
