// The keyboard with banks that come later (BankFetcher), as in a page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/testing/log_capture.h"
#include "instrument/core_audio.h"
#include "instrument/sample_bank.h"
#include "instrument/testing/fake_bank_fetcher.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using testing::FakeBankFetcher;
using ::testing::HasSubstr;
using testing::KeyboardScene;

constexpr int kKey = 9;

// A bank's files are not among the resources until they have come.
class BankFetchTest : public ::testing::Test {
 protected:
  BankFetchTest() : fetcher(FakeBankFetcher::Install()) {}

  // With the folder renamed, the bank's samples cannot be found under their resource path.
  void Away(const char* effect) {
    std::filesystem::rename(Folder(effect), Folder(effect).string() + ".away");
  }
  // Needs an earlier Away for the same effect, since renaming a folder that is not there throws.
  // Tests that left the folder in place call fetcher.Arrive directly. The files go back before the
  // fetcher reports them, because the keyboard may start decoding as soon as the arrival says
  // present.
  void Arrive(const char* effect) {
    std::filesystem::rename(Folder(effect).string() + ".away", Folder(effect));
    fetcher.Arrive(effect);
  }
  // Frames until no bank is coming any more; the decoding runs beside them.
  void TickUntilSettled() {
    // The decoder needs real time, not frames, hence the sleep. The limit of 500 frames, at least
    // a second in all, turns a bank that never comes into a failure instead of a hang.
    for (int frame = 0; frame < 500 && !scene.keyboard->comingEffect.empty(); ++frame) {
      scene.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(scene.keyboard->comingEffect, "");
  }
  // What a press of key kKey sounds, once the notes before it have ended (0 for nothing).
  float Played() {
    for (int frame = 0; frame < 10 && !scene.Voices().empty(); ++frame) scene.Tick();
    // Whatever still sounds is subtracted, so the result is the new note alone. Its level tells
    // which bank played, and it can be read after the release because letting a key go ends the
    // note for listeners but stops no voice.
    const float before = scene.RenderLevel();
    scene.pointers().PressObject(1, scene.Key(kKey));
    scene.pointers().ReleasePointer(1);
    return scene.RenderLevel() - before;
  }
  std::filesystem::path Folder(const char* effect) const {
    return scene.bankFolder() / "Notes" / effect;
  }

  // Members are built in the order they are declared, so the fake is in force before the scene
  // with its keyboard exists.
  FakeBankFetcher& fetcher;
  KeyboardScene scene;
  engine::testing::LogCapture log;
};

TEST_F(BankFetchTest, ASwitchKeepsThePreviousBankPlayingUntilItsOwnHasComeAndDecoded) {
  fetcher.PresentAtOnce("classic");
  Away("phaser");
  scene.Tick();
  // Steps effectID from 0 to 1. The label follows at once, while the keys stay with classic until
  // the swap.
  scene.keyboard->SetEffect(true);
  EXPECT_EQ(scene.effectLabel->text, "phaser");
  for (int frame = 0; frame < 3; ++frame) {
    scene.Tick();
    EXPECT_EQ(Played(), KeyboardScene::LevelOf(0, kKey));
  }
  // lastChoosenEffect names the bank the keys play and comingEffect the one awaited; the first
  // takes over the second's value only when the decoded bank is swapped in.
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "classic");
  EXPECT_EQ(scene.keyboard->comingEffect, "phaser");

  Arrive("phaser");
  TickUntilSettled();
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "phaser");
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(1, kKey));
  EXPECT_THAT(log.Messages(LogType::Info),
              ::testing::Contains(HasSubstr("the samples of phaser came and were decoded in")));
  // Three presses while it was coming, one line.
  std::vector<std::string> told;
  // The first press sets told_of_coming_, which silences the later ones until InitAudioClips
  // begins another wait.
  for (const std::string& line : log.Messages(LogType::Info)) {
    if (line.find("on their way") != std::string::npos) told.push_back(line);
  }
  EXPECT_THAT(told, ElementsAre("a key was pressed while the samples of phaser were on their "
                                "way: it plays classic until they come"));
}

TEST_F(BankFetchTest, AtTheStartTheKeysStaySilentUntilTheFirstBankHasCome) {
  Away("classic");
  scene.Tick();
  EXPECT_EQ(Played(), 0.0f);
  EXPECT_TRUE(scene.Voices().empty());
  // No bank has played yet, so lastChoosenEffect is empty and the message speaks of silence
  // instead of naming a bank.
  EXPECT_THAT(log.Messages(LogType::Info),
              ::testing::Contains("a key was pressed while the samples of classic were on their "
                                  "way: it stays silent until they come"));
  // The warning about missing samples comes from TakeBank, which runs only once a bank has been
  // decoded.
  EXPECT_TRUE(log.Messages(LogType::Warning).empty())
      << "no sample is missing: none was looked for";

  Arrive("classic");
  TickUntilSettled();
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(0, kKey));
}

TEST_F(BankFetchTest, AFailedFetchIsLoggedKeepsThePreviousBankAndIsTriedAgainWhenChosenAgain) {
  fetcher.PresentAtOnce("classic");
  scene.Tick();
  scene.keyboard->SetEffect(true);
  fetcher.Fail("phaser", "Notes/phaser/c2.ogg: status 404 Not Found");
  // The keyboard looks at the arrival in its Update, so the failure takes effect at this frame and
  // not when the fetcher records it.
  scene.Tick();
  EXPECT_THAT(log.Messages(LogType::Error),
              ElementsAre("the samples of phaser could not be fetched (Notes/phaser/c2.ogg: "
                          "status 404 Not Found): the keys play classic"));
  EXPECT_EQ(scene.keyboard->comingEffect, "");
  // effectID has to step back together with the label. Left at 1, the next step to the right would
  // choose 2, reverb, and phaser could not be tried again that way.
  EXPECT_EQ(CoreAudio::effectID, 0);
  EXPECT_EQ(scene.effectLabel->text, "classic");
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(0, kKey));

  scene.keyboard->SetEffect(true);
  // The first attempt and this one: a failed arrival is not reused.
  EXPECT_EQ(fetcher.Asked("phaser"), 2);
  fetcher.Arrive("phaser");
  TickUntilSettled();
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(1, kKey));
}

TEST_F(BankFetchTest, OnlyTheBankChosenLastIsTakenWhenSeveralAreComing) {
  fetcher.PresentAtOnce("classic");
  scene.Tick();
  scene.keyboard->SetEffect(true);  // phaser
  // The second choice replaces the arrival the keyboard holds, so nothing watches phaser's any
  // longer.
  scene.keyboard->SetEffect(true);  // reverb
  fetcher.Arrive("phaser");
  // Several frames, so that a bank wrongly taken would have time to show; reverb is still on its
  // way.
  for (int frame = 0; frame < 5; ++frame) scene.Tick();
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "classic");
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(0, kKey));

  fetcher.Arrive("reverb");
  TickUntilSettled();
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "reverb");
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(2, kKey));
}

TEST(BankDecodingTest, WhereDecodingTakesFramesABankThatIsThereIsDecodedBesideThem) {
  struct Case {
    bool besideFrames;
    float playedRightAfter;
  };
  // Decoded at once, phaser is in place when SetEffect returns, so the next press plays bank 1.
  // Decoded beside the frames, the same press still plays bank 0.
  const Case cases[] = {{false, KeyboardScene::LevelOf(1, kKey)},
                        {true, KeyboardScene::LevelOf(0, kKey)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.besideFrames ? "beside the frames" : "at once");
    FakeBankFetcher& fetcher = FakeBankFetcher::Install();
    KeyboardScene scene;
    fetcher.decodesBesideFrames = c.besideFrames;
    fetcher.PresentAtOnce("classic");
    fetcher.PresentAtOnce("phaser");
    // Classic does not wait in either case: decoding beside the frames applies only when another
    // bank is already playing.
    scene.Tick();
    scene.keyboard->SetEffect(true);
    EXPECT_EQ(scene.keyboard->comingEffect, c.besideFrames ? "phaser" : "");
    // No Tick comes between the choice and this press. A bank decoded in the background is swapped
    // in only by a frame's Update, so the result does not depend on how fast the decoder is.
    scene.pointers().PressObject(1, scene.Key(kKey));
    scene.pointers().ReleasePointer(1);
    EXPECT_EQ(scene.RenderLevel(), c.playedRightAfter);
    for (int frame = 0; frame < 500 && !scene.keyboard->comingEffect.empty(); ++frame) {
      scene.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(scene.keyboard->lastChoosenEffect, "phaser");
  }
}

TEST_F(BankFetchTest, BackToThePlayingSoundBeforeTheNextHasComeKeepsItAndForgetsTheNext) {
  fetcher.decodesBesideFrames = true;  // as in a page, where nothing is decoded again for it
  fetcher.PresentAtOnce("classic");
  scene.Tick();
  scene.keyboard->SetEffect(true);   // phaser, on its way
  // Classic is still lastChoosenEffect, so InitAudioClips just drops the wait and returns before
  // it asks the fetcher. Going on would make classic itself a coming bank here, since
  // decodesBesideFrames is set.
  scene.keyboard->SetEffect(false);  // classic again
  EXPECT_EQ(scene.keyboard->comingEffect, "");
  EXPECT_EQ(scene.effectLabel->text, "classic");
  // comingEffect is empty by now, so Update no longer looks for an arrival and this one changes
  // nothing.
  fetcher.Arrive("phaser");
  for (int frame = 0; frame < 5; ++frame) scene.Tick();
  EXPECT_EQ(scene.keyboard->lastChoosenEffect, "classic");
  EXPECT_EQ(Played(), KeyboardScene::LevelOf(0, kKey));
}

TEST_F(BankFetchTest, TheStartDecodesTheFirstBankAheadOnlyWhenItsFilesAreThere) {
  fetcher.PresentAtOnce("classic");
  SampleBankPrefetch::FetchAndStart("classic");
  EXPECT_TRUE(SampleBankPrefetch::Holds("classic"));
  // The prefetch is shared by the whole process; taking the bank empties it for the second half of
  // the test.
  SampleBankPrefetch::Take();

  // Phaser is asked for but not present, so no decoding starts; the keyboard can wait for the
  // files later.
  SampleBankPrefetch::FetchAndStart("phaser");
  EXPECT_FALSE(SampleBankPrefetch::Holds("phaser"));
  EXPECT_EQ(fetcher.Asked("phaser"), 1);
}

}  // namespace
}  // namespace pianino
