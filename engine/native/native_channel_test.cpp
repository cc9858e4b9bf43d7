#include "engine/native/native_channel.h"

#include "engine/native/engine_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

using ::testing::ElementsAre;

class RecordingProxy : public NativeProxy {
 public:
  void onMessage(const std::string& name, const std::string& data) override {
    // The message arrives on the native side's thread, so the list is locked while it grows.
    std::lock_guard lock(mutex);
    messages.push_back(name + ":" + data);
  }
  std::mutex mutex;
  std::vector<std::string> messages;
};

TEST(NativeChannelTest, StaticCallsReachTheRegisteredClass) {
  auto plugin = std::make_shared<NativeClass>("com.pianino.analytics.Plugin");
  std::vector<std::string> calls;
  plugin->Define("logEvent", [&](const NativeArguments& args) -> NativeResult {
    const auto& data = std::get<NativeStringMap>(args[1]);
    calls.push_back(std::get<std::string>(args[0]) + " " + data[0].first + "=" + data[0].second +
                    " " + std::to_string(std::get<int>(args[2])));
    return {};
  });
  plugin->Define("isReady", [](const NativeArguments&) -> NativeResult { return true; });
  plugin->Define("version", [](const NativeArguments&) -> NativeResult { return "1.0"; });
  NativeChannel::Register(plugin);

  auto found = NativeChannel::FindClass("com.pianino.analytics.Plugin");
  found->Call("logEvent", {std::string("choose.effect"), NativeStringMap{{"name", "classic"}}, 3});
  EXPECT_THAT(calls, ElementsAre("choose.effect name=classic 3"));
  EXPECT_TRUE(found->CallForBool("isReady"));
  EXPECT_EQ(found->CallForString("version"), "1.0");
  EXPECT_THROW(found->CallForString("isReady"), NativeError) << "wrong result kind";
  EXPECT_THROW(found->Call("missing"), NativeError);
  EXPECT_THROW(found->GetStaticObject("currentActivity"), NativeError);
  NativeChannel::Unregister("com.pianino.analytics.Plugin");
  EXPECT_THROW(NativeChannel::FindClass("com.pianino.analytics.Plugin"), NativeError);
}

TEST(NativeChannelTest, ProxiesReceiveMessagesFromAnyThread) {
  auto plugin = std::make_shared<NativeClass>("Reachability");
  std::shared_ptr<NativeProxy> delegate;
  plugin->Define("setDelegateHandler", [&](const NativeArguments& args) -> NativeResult {
    delegate = std::get<std::shared_ptr<NativeProxy>>(args[0]);
    return {};
  });
  NativeChannel::Register(plugin);
  auto proxy = std::make_shared<RecordingProxy>();
  NativeChannel::FindClass("Reachability")->Call("setDelegateHandler", {proxy});
  std::thread native([&] { delegate->onMessage("reachability", "wifi"); });
  native.join();
  EXPECT_THAT(proxy->messages, ElementsAre("reachability:wifi"));
}

TEST(NativeChannelTest, ThePlayersActivityIsThereOnlyOnceTheFrontEndRegistersIt) {
  // Holds only if nothing has registered the player's class earlier in this process.
  EXPECT_THROW(EnginePlayer::currentActivity(), NativeError);
  EnginePlayer::Register({"the app's window"});
  EXPECT_EQ(EnginePlayer::currentActivity().description, "the app's window");
}

}  // namespace
}  // namespace engine
