/*
 * Checks the consent bridges through the lines they log and the answers they give. The first tests
 * go through NativeBridge to the Android bridge, without a plugin class and then with a fake one,
 * covering failed lookups, retries and the handler's texts. The others drive the iOS, macOS, mock
 * and UWP bridges directly, through one shared sequence of calls whose order must match the
 * expected lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "consent/android_bridge.h"
#include "consent/debug_only_bridges.h"
#include "consent/native_bridge.h"
#include "consent/testing/fake_consent_plugin.h"
#include "consent/uwp_bridge.h"
#include "engine/core/engine.h"
#include "engine/platform/testing/log_capture.h"

namespace pianino::GDPRController {
namespace {

using engine::LogType;
using ::testing::ElementsAre;

constexpr const char* kPrefix = "GDPRController: ";

// No fake plugin exists here, so both queries fail. They still write their debug lines, ending in
// the empty text and False, after the line from SetDebugMode itself.
TEST(ConsentBridgeTest, WithThePluginClassMissingQueriesAnswerEmptyAndFalseAndEachFailureIsLogged) {
  engine::testing::LogCapture capture;
  NativeBridge::SetDebugMode(true);
  EXPECT_EQ(NativeBridge::GetTosUrl(), "");
  EXPECT_FALSE(NativeBridge::IsPolicyReady());
  // One for each query: the failed lookup is not remembered, so the second query looks again and
  // fails again.
  EXPECT_EQ(capture.Messages(LogType::Exception).size(), 2u);
  EXPECT_THAT(
      capture.Messages(LogType::Info),
      ElementsAre(std::string(kPrefix) + "Set Debug Mode: <color=green>True</color>",
                  std::string(kPrefix) + "Call Android. Request for TOS url: ",
                  std::string(kPrefix) + "Call Android. Policy window is ready to show: False"));
}

// The fake plugin is created between two identical queries. The single exception belongs to the
// first; the second finds the class and logs none.
TEST(ConsentBridgeTest, AMissingClassIsLookedForAgainByTheNextCall) {
  engine::testing::LogCapture capture;
  EXPECT_FALSE(NativeBridge::IsPolicyReady());
  testing::FakeConsentPlugin plugin;
  EXPECT_TRUE(NativeBridge::IsPolicyReady());
  EXPECT_EQ(capture.Messages(LogType::Exception).size(), 1u);
}

// The outer spaces, comma and quotes in the data would show any trimming, splitting or escaping on
// the way from the plugin to Policy::Revoked.
TEST(ConsentBridgeTest, TheHandlerHandedOverPassesBothTextsUnchanged) {
  engine::testing::LogCapture capture;
  testing::FakeConsentPlugin plugin;
  std::string revoked;
  Policy::Revoked.Add([&](const std::string& data) { revoked = data; });
  NativeBridge::Activate("GDPRController", "onPolicyHandler");
  plugin.Send("policyRevoked", " all, \"of it\" ");
  EXPECT_EQ(revoked, " all, \"of it\" ");
}

// Every operation once, for a bridge that only writes lines.
void CallEveryOperation(INativeBridge& bridge) {
  // Seven calls, each matching one expected line in debug mode. Adding or moving a call here means
  // changing all four lists below in the same way.
  bridge.Activate("GDPRController", "onPolicyHandler");
  bridge.ShowPolicyContent();
  bridge.AcceptBasePolicy();
  bridge.GetPrivacyUrl();
  bridge.GetBaseText();
  bridge.IsBasePolicyAccepted();
  bridge.IsRegisterPolicyAccepted();
}

TEST(ConsentBridgeTest, TheOtherBridgesWriteTheirOwnLinesAndAnswerNothing) {
  // Texts are compared whole, so small differences between bridges count: the mock's base policy
  // line has no colon after "display", while the iOS one does.
  const struct {
    const char* name;
    std::unique_ptr<INativeBridge> bridge;
    std::vector<std::string> lines;
  } cases[] = {
      {"iOS",
       std::make_unique<iOSBridge>(),
       {"Call iOS. Activate: GDPRController; Handler Method Name: onPolicyHandler",
        "Call iOS. Policy window shown", "Call iOS. Base policy accepted",
        "Call iOS. Request for privacy url: ", "Call iOS. Request for base text: ",
        "Call iOS. Base policy is ready for display: False",
        "Call iOS. Registrer policy is ready for display: False"}},
      {"macOS",
       std::make_unique<MacBridge>(),
       {"Call macOS. Activate: GDPRController; Handler Method Name: onPolicyHandler",
        "Call macOS. Policy window shown", "Call macOS. Base policy accepted",
        "Call macOS. Request for privacy url: ", "Call macOS. Request for base text: ",
        "Call macOS. Base policy is ready for display: False",
        "Call macOS. Registrer policy is ready for display: False"}},
      {"mock",
       std::make_unique<MockBridge>(),
       {"Call Mock. Activate: GDPRController; Handler Method Name: onPolicyHandler",
        "Call Mock. Policy window shown", "Call Mock. Base policy accepted",
        "Call Mock. Request for privacy url: ",
        "Call Mock. Request for base text: Basic Policy Test Text",
        "Call Mock. Base policy is ready for display False",
        "Call Mock. Registrer policy is ready for display: False"}},
      {"UWP",
       std::make_unique<UWPBridge>(),
       {"Call UWP. Activate: GDPRController; Handler Method Name: onPolicyHandler",
        "Call UWP. Not Supported", "Call UWP. Not Supported", "Call UWP. Request for Privacy url: ",
        "Call UWP. Not Supported", "Call UWP. Not Supported", "Call UWP. Not Supported"}},
  };
  // Taken by reference because each case owns its bridge through a unique_ptr and cannot be
  // copied.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps one bridge's lines out of the next one's comparison.
    engine::testing::LogCapture capture;
    CallEveryOperation(*c.bridge);  // quiet out of debug mode
    c.bridge->SetDebugMode(true);
    CallEveryOperation(*c.bridge);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(kPrefix + line);
    // The sequence ran twice but is expected once, which also proves that the quiet pass and
    // SetDebugMode wrote no Info lines.
    EXPECT_EQ(capture.Messages(LogType::Info), expected);
    // Asked after the comparison, so lines these two calls may write cannot disturb it.
    EXPECT_FALSE(c.bridge->IsPolicyReady());
    EXPECT_EQ(c.bridge->GetTosUrl(), "");
  }
}

// The mock's texts must not depend on the debug flag, so both states are tried on the same object.
TEST(ConsentBridgeTest, TheMockGivesItsTestTextsInAndOutOfDebugMode) {
  engine::testing::LogCapture capture;
  MockBridge mock;
  for (bool debug : {false, true}) {
    mock.SetDebugMode(debug);
    EXPECT_EQ(mock.GetBaseText(), "Basic Policy Test Text");
    EXPECT_EQ(mock.GetRegisterText(), "Register Policy Test Text");
  }
}

}  // namespace
}  // namespace pianino::GDPRController
