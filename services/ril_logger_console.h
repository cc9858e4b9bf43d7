#pragma once
// RilLoggerConsole: the hidden on-screen log console, and the log store it shows.
//
// The store, filled by the logger's hook receiver (RilLogger::HandleLog), holds two bounded lists:
// every message, and one record per distinct message (text and stack trace) with the number of
// its copies still in the full list.
//
// The component lives on the plugin object "RilLogger". Six taps on the hidden ButtonLogger ask
// it to toggle: while locked that shows the access-code prompt; the right code unlocks it (kept
// across starts under the settings key "RilLogger") and shows the window, which lists the store
// in full or collapsed, coloured by type. Close locks it again. Main thread only.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/ui/color.h"
#include "engine/ui/geometry.h"

namespace pianino {

enum class WindowSize { FullScreen = 0, HalfSize = 1 };

class RilLoggerConsole : public engine::Component {
 public:
  struct Log {
    std::string timestamp;  // "[" + time + "] " taken from the message, or empty
    std::string message;    // the text without the timestamp part
    std::string stackTrace;
    engine::LogType type = engine::LogType::Info;
    int logCount = 1;  // copies of this message in the full list (collapsed list only)
  };

  struct ButtonContent {
    const char* label;
    const char* tooltip;
  };
  static constexpr ButtonContent clearLabel{"Clear", "Clear the contents of the console."};
  static constexpr ButtonContent stackTraceLabel{"StackTrace", "Show log stack traces."};
  static constexpr ButtonContent collapseLabel{"Collapse", "Hide repeated messages."};
  static constexpr ButtonContent closeLabel{"Close", "Close console window."};

  static constexpr const char* windowTitle = "RilLoggerConsole";
  static constexpr int windowId = 123456;
  static constexpr int margin = 20;
  static constexpr int fontSize = 25;
  static constexpr std::string_view UNLOCK_KEY = "RilLogger";  // settings: "true" while unlocked
  static constexpr std::size_t kMaxCodeLength = 25;            // characters the prompt takes

  // Records per list; the oldest goes first.
  static constexpr std::size_t kMaxLogs = 300;

  static const std::deque<Log>& logs() { return store().logs; }
  static const std::deque<Log>& collapsedLogs() { return store().collapsedLogs; }
  static void ClearLogs();
  // Appends `record` to the full list and counts it into the collapsed one.
  static void AddLog(const Log& record);

  // The live console component, while there is one; loggers stamp their messages with the
  // time only when a console is there to show it.
  static inline engine::Ref<engine::Component> Instance;
  // Set by the hidden button; the next overlay pass toggles the console or its prompt.
  static inline bool rilLoggerEnable = false;

  // The access code the app was built with. It is compared in constant time and never logged,
  // stored or shown.
  static void SetAccessCode(std::string code);

  bool visible = false;
  bool password = false;  // the access-code prompt is shown
  std::string passwordForConsole;
  bool isCollapsed = false;
  bool showStackTrace = false;
  WindowSize windowSize = WindowSize::FullScreen;
  engine::Rect windowRect;    // screen pixels, top-left origin; height 0 until first shown
  engine::Rect titleBarRect;  // the part of the window that drags it
  engine::Point scrollPosition;
  float bannerSpace = 0.0f;

  void OnWake() override;
  void OnOverlay() override;
  void OnDestroy() override;

  // One overlay pass without the drawing, for the passes that have no overlay (headless
  // without a screenshot) and for tests.
  void Pass(int screenWidth, int screenHeight);
  // The window's rectangle for this screen, from the last one and the window size.
  void LayoutWindow(int screenWidth, int screenHeight);

  struct Row {
    std::string text;
    engine::Color color;
    std::optional<int> count;  // the copies of a collapsed row
  };
  // What the list shows now, top to bottom.
  std::vector<Row> Rows() const;

  // The window's Close button: locks the console and hides it; the log hook stays on.
  void Close();

 private:
  struct Store {
    std::deque<Log> logs;
    std::deque<Log> collapsedLogs;
  };
  static Store& store();

  void HandleToggleRequest();
  void CheckAccessCode();
  void AddHook();
  void RemoveHook();

  engine::EventToken hook_ = 0;
  bool hooked_ = false;
};

}  // namespace pianino
