#pragma once
// NativePlugin: a plugin's class on the native channel as the plugin's bridge keeps it for the
// process. Every call is guarded: a failure (the class not registered, a method it lacks, a result
// of another kind, a fault inside the plugin) goes to the bridge's own failure log, and the call
// answers nothing, which the bridge reads as false or an empty text. Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/native/native_channel.h"

namespace engine {

// What a native method is to give back.
enum class NativeReturns { Nothing, Bool, Text };

// Called only when the call is made, so that a call skipped or failed early builds nothing; an
// empty builder passes no arguments.
using NativeArgumentsBuilder = std::function<NativeArguments()>;

class NativePlugin {
 public:
  using FailureLog = void (*)(const std::exception& failure);

  enum class Opening {
    // The first call opens the class; after a failure the next call looks for it again.
    OnFirstCall,
    // Only Open opens it, and only while the player's activity is registered, inside which the
    // class works; calls before that are skipped.
    InPlayerActivity,
  };

  constexpr NativePlugin(std::string_view className, FailureLog logFailure,
                         Opening opening = Opening::OnFirstCall)
      : className_(className), logFailure_(logFailure), opening_(opening) {}

  bool IsOpen() const { return class_ != nullptr; }
  // Looks the class up afresh; a failure is logged and leaves the class kept before.
  void Open();
  // Calls the static `method`, expecting what `returns` says.
  NativeResult Call(std::string_view method, NativeReturns returns,
                    const NativeArgumentsBuilder& arguments = {});

 private:
  std::shared_ptr<NativeClass> Find() const;

  std::string_view className_;
  FailureLog logFailure_;
  Opening opening_;
  std::shared_ptr<NativeClass> class_;
};

}  // namespace engine
