/*
 * Keeps the log store and drives the console over it. OnWake settles on one instance and restores
 * the unlocked state; after that each overlay pass handles a pending toggle, then shows either the
 * prompt or the window. The log hook carries platform messages through RilLogger::HandleLog to
 * AddLog, and Rows turns the store into what the window lists. Unlocking is remembered by the
 * presence of a settings key, not its value, and Close deletes that key.
 */
#include "services/ril_logger_console.h"

#include <algorithm>

#include "engine/storage/settings_store.h"
#include "engine/ui/screen.h"
#include "services/internal/console_window.h"
#include "services/ril_logger.h"

namespace pianino {

using engine::SettingsStore;

namespace {

std::string& AccessCode() {
  static std::string code;
  return code;
}

// Takes as long for every typed text of a length, so that timing tells nothing of the code.
bool SameCode(std::string_view typed, std::string_view code) {
  const std::size_t length = std::max(typed.size(), code.size());
  unsigned difference = typed.size() == code.size() ? 0 : 1;
  for (std::size_t i = 0; i < length; ++i) {
    const char a = i < typed.size() ? typed[i] : '\0';
    const char b = i < code.size() ? code[i] : '\0';
    difference |= static_cast<unsigned char>(a ^ b);
  }
  // An empty code matches nothing, so the prompt unlocks nothing until SetAccessCode has set one.
  return difference == 0 && !code.empty();
}

engine::Color ColourOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
      return {1, 0, 0, 1};
    case engine::LogType::Warning:
      return {1, 0.92f, 0.016f, 1};
    default:
      return engine::Color::White();
  }
}

// Type and timestamp are left out, so equal texts of different type share one collapsed record,
// which keeps the type of the first.
bool SameMessage(const RilLoggerConsole::Log& a, const RilLoggerConsole::Log& b) {
  return a.message == b.message && a.stackTrace == b.stackTrace;
}

void DropOldestWhenFull(std::deque<RilLoggerConsole::Log>& list) {
  if (list.size() >= RilLoggerConsole::kMaxLogs) list.pop_front();
}

}  // namespace

RilLoggerConsole::Store& RilLoggerConsole::store() {
  static Store store;
  return store;
}

void RilLoggerConsole::ClearLogs() {
  store().logs.clear();
  store().collapsedLogs.clear();
}

void RilLoggerConsole::AddLog(const Log& record) {
  Store& lists = store();
  DropOldestWhenFull(lists.logs);
  DropOldestWhenFull(lists.collapsedLogs);

  Log added = record;
  added.logCount = 1;
  lists.logs.push_back(added);

  // The count is of the copies still held, so it falls again once old copies have been dropped.
  const int copies = int(std::count_if(lists.logs.begin(), lists.logs.end(),
                                       [&](const Log& held) { return SameMessage(held, added); }));
  auto collapsed = std::find_if(lists.collapsedLogs.begin(), lists.collapsedLogs.end(),
                                [&](const Log& held) { return SameMessage(held, added); });
  // A message whose collapsed record was dropped enters again at the end with its full count; a
  // known one keeps its place.
  if (collapsed == lists.collapsedLogs.end()) {
    added.logCount = copies;
    lists.collapsedLogs.push_back(std::move(added));
  } else {
    collapsed->logCount = copies;
  }
}

void RilLoggerConsole::SetAccessCode(std::string code) {
  AccessCode() = std::move(code);
}

void RilLoggerConsole::OnWake() {
  // A second console destroys its own object and returns before hooking, so messages are not
  // recorded twice.
  if (Instance && Instance.get() != this) {
    engine::Object::Destroy(&sceneObject());
    return;
  }
  Instance = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
  titleBarRect = {0, 0, 10000, static_cast<float>(engine::Screen::width() / 20)};
  password = false;
  visible = SettingsStore::HasKey(std::string(UNLOCK_KEY));
  if (visible) AddHook();
}

void RilLoggerConsole::OnDestroy() {
  RemoveHook();
}

void RilLoggerConsole::OnOverlay() {
  Pass(engine::Screen::width(), engine::Screen::height());
}

void RilLoggerConsole::Pass(int screenWidth, int screenHeight) {
  if (rilLoggerEnable) HandleToggleRequest();
  if (password) {
    internal::DrawAccessPrompt(*this, screenWidth, screenHeight);
    CheckAccessCode();
  } else if (visible) {
    LayoutWindow(screenWidth, screenHeight);
    internal::DrawConsoleWindow(*this);
  }
}

void RilLoggerConsole::HandleToggleRequest() {
  // The hook comes off first and goes back only where the window is shown, so toggling the window
  // away also stops the recording.
  RemoveHook();
  rilLoggerEnable = false;
  if (SettingsStore::HasKey(std::string(UNLOCK_KEY))) {
    visible = !visible;
    if (visible) AddHook();
  } else {
    password = !password;
  }
}

void RilLoggerConsole::CheckAccessCode() {
  // Runs on each pass with the prompt, so the right code is accepted as soon as it is complete,
  // without a confirming step.
  if (!SameCode(passwordForConsole, AccessCode())) return;
  password = false;
  passwordForConsole.clear();
  visible = !visible;
  SettingsStore::SetString(std::string(UNLOCK_KEY), "true");
  SettingsStore::Save();
  AddHook();
}

void RilLoggerConsole::LayoutWindow(int screenWidth, int screenHeight) {
  // Sets the position on the first showing only; later passes change just the size, so a window
  // moved elsewhere stays there.
  if (windowRect.height == 0) {
    windowRect = {static_cast<float>(margin), static_cast<float>(margin),
                  static_cast<float>(screenWidth - 2 * margin),
                  static_cast<float>(screenHeight - 2 * margin)};
  }
  const bool half = windowSize == WindowSize::HalfSize;
  if (screenHeight > screenWidth) {
    bannerSpace = windowRect.height / 15;
    windowRect.height = half ? static_cast<float>(screenHeight / 2 - 2 * margin)
                             : screenHeight - 2 * margin - bannerSpace;
  } else {
    // With a 1920 x 1080 screen at full size the first width is 1920 - 40 = 1880, so the banner
    // takes 1880 / 15, about 125.3, and the height becomes 1080 - 40 - 125.3 = 914.7.
    bannerSpace = windowRect.width / 15;
    windowRect.width = static_cast<float>((half ? screenWidth / 2 : screenWidth) - 2 * margin);
    windowRect.height = screenHeight - 2 * margin - bannerSpace;
  }
}

std::vector<RilLoggerConsole::Row> RilLoggerConsole::Rows() const {
  std::vector<Row> rows;
  for (const Log& record : isCollapsed ? collapsedLogs() : logs()) {
    // The stack trace replaces the message when asked for; a collapsed row omits the time because
    // its record can stand for several copies.
    std::string text = showStackTrace ? record.stackTrace
                       : isCollapsed  ? record.message
                                      : record.timestamp + record.message;
    rows.push_back({std::move(text), ColourOf(record.type),
                    isCollapsed ? std::optional<int>(record.logCount) : std::nullopt});
  }
  return rows;
}

void RilLoggerConsole::Close() {
  SettingsStore::DeleteKey(std::string(UNLOCK_KEY));
  visible = false;
}

void RilLoggerConsole::AddHook() {
  // hook_ holds one token, so adding twice would lose the first and leave it attached.
  if (hooked_) return;
  hook_ = engine::Log::onMessage.Add(
      [](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        RilLogger::Logger().HandleLog(message, stackTrace, type);
      });
  hooked_ = true;
}

void RilLoggerConsole::RemoveHook() {
  if (!hooked_) return;
  engine::Log::onMessage.Remove(hook_);
  hooked_ = false;
}

}  // namespace pianino
