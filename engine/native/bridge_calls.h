#pragma once
// BridgeCalls: what each platform's bridge of a native plugin shares. An operation makes its call
// on the plugin's class when the bridge has one (a bridge without answers nothing: false or an
// empty text) and then, while the debug switch is on, writes "Call <platform>. " and its line
// through the plugin's logger, whether the call was made, skipped or failed. Main thread only.

#include <string>
#include <string_view>

#include "engine/native/native_plugin.h"

namespace engine {

class BridgeCalls {
 public:
  using LineLog = void (*)(const std::string& line);

  // `platform` is the word after "Call " ("Android", "iOS", ...); `plugin`, when the bridge has
  // one, outlives it. The debug switch starts off.
  BridgeCalls(std::string_view platform, LineLog writeLine, NativePlugin* plugin = nullptr)
      : platform_(platform), writeLine_(writeLine), plugin_(plugin) {}

  bool debugMode() const { return debugMode_; }
  void setDebugMode(bool debugMode) { debugMode_ = debugMode; }

  void Command(std::string_view method, const NativeArgumentsBuilder& arguments = {});
  bool Flag(std::string_view method, const NativeArgumentsBuilder& arguments = {});
  std::string Text(std::string_view method, const NativeArgumentsBuilder& arguments = {});

  // While the debug switch is on, "Call <platform>. " + text to the plugin's logger, or to `log`.
  void WriteLine(const std::string& text) const { WriteLine(text, writeLine_); }
  void WriteLine(const std::string& text, LineLog log) const;

 private:
  NativeResult Call(std::string_view method, NativeReturns returns,
                    const NativeArgumentsBuilder& arguments);

  std::string_view platform_;
  LineLog writeLine_;
  NativePlugin* plugin_;
  bool debugMode_ = false;
};

}  // namespace engine
