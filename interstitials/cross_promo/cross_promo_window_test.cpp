/*
 * Opens, presses and closes the built window and checks what the player would meet. The fixture
 * builds a layer for each test; the test then changes the shared options, opens the window,
 * presses parts at their places on the screen and advances time by frames. The links opened, the
 * errors logged and the cooldown started are read back to judge the result. The static flags are
 * put back afterwards, since they outlive the fixture.
 */
#include "interstitials/cross_promo/cross_promo_window_template.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/testing/log_capture.h"
#include "engine/platform/testing/recorded_links.h"
#include "engine/storage/testing/temp_folder.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/video/testing/test_clip.h"
#include "engine/video/video_player.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/cross_promo/cross_promo_cross_manager.h"
#include "interstitials/cross_promo/cross_promo_manager.h"
#include "interstitials/cross_promo/cross_promo_video_manager.h"
#include "interstitials/timing/timer_manager.h"
#include "interstitials/windows/offer_window.h"

namespace pianino {
namespace {

using engine::SceneObject;

// The cross-promotion window built as the app builds it, beside an offer window that can be its
// pop-up, with a manager for the cross-promotion record, on a 1920 x 1080 screen under a 1/60 s
// clock. The options are the test's own; the banners have no clips unless a test gives one.
class CrossPromoWindowTest : public ::testing::Test {
 protected:
  // The builder reads content and crossPromo, and tells the two records apart by address: the
  // cross-promotion's gets the window under test, the other an offer window.
  CrossPromoWindowTest()
      : ui(nullptr, 1920, 1080),
        layer(BuildInterstitialLayer(
            records,
            [this](SceneObject& templates, InterstitialAssets& assets, InterstitialData& record) {
              if (&record == &crossPromo) {
                BuildCrossPromoWindow(templates, assets, record, content);
              } else {
                BuildOfferWindow(templates, assets, record);
              }
            })) {
    manager = SceneObject::Create("cross promo manager")->AddComponent<CrossPromoManager>();
    manager->crossPromoInterstitialData = &crossPromo;
  }
  // Both flags are static, so a value left by one test would reach the next.
  ~CrossPromoWindowTest() override {
    AcsInfoManager::IsOrusystemsTimer = false;
    CrossPromoManager::isShowing = false;
  }

  // New option objects rather than the shared assets, so that a test's changes end with it. The
  // url and storeURL of a banner differ, which lets a test tell which one was opened.
  static CrossPromoContent Content() {
    CrossPromoContent content{.banners = {},
                              .videoOptions = std::make_shared<VideoOptions>(),
                              .timerOptions = std::make_shared<TimerOptions>(),
                              .crossOptions = std::make_shared<CrossOptions>()};
    for (const char* name : {"songs", "chords", "recordings"}) {
      content.banners.push_back({nullptr, std::string("https://pianino.example/") + name,
                                 std::string("https://pianino.example/get-") + name});
    }
    return content;
  }

  SceneObject* OpenWindow() const {
    const WindowPool* open = layer.controller->currentInterstitialWindow();
    return open == nullptr ? nullptr : open->interstitialWindow.get();
  }
  // Paths start at the window's root. A missing part throws with its name, which fails the test
  // instead of following a null pointer.
  SceneObject& Part(const std::string& name) const {
    SceneObject* part = SceneObject::Find("cross_promo_window/" + name);
    if (part == nullptr) throw std::runtime_error("the window has no " + name);
    return *part;
  }
  engine::UiRect& Rect(const std::string& name) const {
    return static_cast<engine::UiRect&>(Part(name).node());
  }
  engine::FadeGroup& Cross() const {
    return *Part("cross_promo_cross").GetComponent<engine::FadeGroup>();
  }
  engine::FadeGroup& Countdown() const {
    return *Part("cross_promo_timer").GetComponent<engine::FadeGroup>();
  }
  std::string Seconds() const {
    return Part("cross_promo_timer/seconds").GetComponent<engine::Text>()->text;
  }
  CrossPromoVideoManager& Videos() const {
    return *OpenWindow()->GetComponent<CrossPromoVideoManager>();
  }
  const BannerInfo& Banner() const { return *Videos().CurrentBanner(); }
  SceneObject& Template() const { return *crossPromo.interstitialWindow->windowTemplate(); }
  // The corner, 0..3 from top left to bottom right, that `name` sits in.
  int CornerOf(const std::string& name) const {
    const char* corners[] = {"corner_top_left", "corner_top_right", "corner_bottom_left",
                             "corner_bottom_right"};
    const engine::Point at = Rect(name).offset;
    for (int i = 0; i < 4; ++i) {
      const engine::Point corner = Rect(corners[i]).offset;
      // Exact comparison works because a placed element has the very offset of its corner; -1
      // means that it sits in none of them.
      if (corner.x == at.x && corner.y == at.y) return i;
    }
    return -1;
  }

  void Open() {
    CrossPromoManager::ShowInterstitial();
    engine.Tick();
  }
  void Press(const std::string& name) {
    // The press goes to the point at the part's centre, not to the part itself, so whatever takes
    // pointers there answers. This lets a test press a hidden part and see what happens.
    const engine::Point at = Rect(name).screenRect().center();
    ui.pointers().PressPointer(0, at);
    ui.pointers().ReleasePointer(0);
  }
  void Wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 4.5 seconds are 270 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Tick();
  }
  // What was logged as errors, less the localization tables that tests have none of.
  static std::vector<std::string> Errors(const engine::testing::LogCapture& log) {
    std::vector<std::string> errors = log.Messages(engine::LogType::Error);
    std::erase_if(errors, [](const std::string& e) { return e.starts_with("Localizator: "); });
    return errors;
  }
  static float Cooldown() {
    return InterstitialTimerManager::currentInterstitialCoolDown().RestOfTime();
  }

  // Order matters: members are initialised from top to bottom, and the layer's builder uses
  // content and the records, so these stand before the layer.
  CrossPromoContent content = Content();
  // The two intervals differ, so that a cooldown shows which record started it.
  InterstitialData crossPromo{.id = "cross_promo", .interval = 30};
  InterstitialData popup{.id = "popup", .interval = 50};
  std::vector<InterstitialData*> records = {&crossPromo, &popup};
  engine::Engine engine;
  engine::UiSystem ui;
  InterstitialLayer layer;
  CrossPromoManager* manager = nullptr;
  engine::testing::RecordedLinks links;
};

TEST_F(CrossPromoWindowTest, ARandomCountdownCornerRepeatsWithItsSeedAndTheCrossShowsAfterItsTime) {
  content.timerOptions->timerPosition = ObjectPosition::random;
  content.timerOptions->crossTime = 5;
  auto openings = [&] {
    // Seeding inside the lambda restarts the sequence, so both calls must give the same corners;
    // closing the window at the end of each round makes the next Open a new opening.
    engine::Random::Seed(5);
    std::vector<int> corners;
    for (int i = 0; i < 24; ++i) {
      Open();
      corners.push_back(CornerOf("cross_promo_timer"));
      EXPECT_EQ(CornerOf("cross_promo_cross"), 1) << "the cross keeps its own corner";
      crossPromo.interstitialWindow->ActivateInterstitialWindow(false);
    }
    return corners;
  };
  const std::vector<int> first = openings();
  EXPECT_EQ(openings(), first);
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3}));

  Open();
  EXPECT_EQ(Seconds(), "5");
  // Open ran one frame and this runs 270, so about half a second of the 5 is left. The text reads
  // 1 because the seconds are rounded up.
  Wait(4.5);
  EXPECT_EQ(Seconds(), "1");
  EXPECT_EQ(Cross().alpha(), 0.0f);
  Press("cross_promo_cross");
  EXPECT_NE(OpenWindow(), nullptr) << "a hidden cross cannot be pressed";
  // With these 30 frames 301 have run, just past the 300 that make 5 seconds: the cross takes over
  // from the countdown.
  Wait(0.5);
  EXPECT_EQ(Cross().alpha(), 1.0f);
  EXPECT_EQ(Countdown().alpha(), 0.0f);
  Press("cross_promo_cross");
  EXPECT_EQ(OpenWindow(), nullptr);
  // The early press on the hidden cross counts here too: it did not fall through to the video,
  // which would have opened a link.
  EXPECT_TRUE(links.links().empty());
}

TEST_F(CrossPromoWindowTest, NoCountdownShowsTheCrossAtOnceAndClosingStartsTheCooldownInBothModes) {
  content.timerOptions->crossTime = 0;
  for (const bool nativeTiming : {false, true}) {
    SCOPED_TRACE(nativeTiming);
    AcsInfoManager::IsOrusystemsTimer = nativeTiming;
    // Cleared so that the second mode's check cannot pass on the first one's cooldown.
    InterstitialTimerManager::currentInterstitialCoolDown().currentTime = 0;
    CrossPromoManager::ShowInterstitial();  // no frame: the cross shows with the first update
    EXPECT_TRUE(CrossPromoManager::isShowing);
    EXPECT_EQ(Cross().alpha(), 1.0f);
    EXPECT_TRUE(Cross().interactable);
    EXPECT_EQ(Countdown().alpha(), 0.0f);
    EXPECT_EQ(Seconds(), "");
    Press("cross_promo_cross");
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_FALSE(CrossPromoManager::isShowing);
    EXPECT_NEAR(Cooldown(), 30.0f, 0.1f);
  }
}

TEST_F(CrossPromoWindowTest,
       TheMarketCrossOpensTheLinkFirstAndClosesSecondAndEachOpeningCountsAfresh) {
  content.timerOptions->crossTime = 0;
  content.crossOptions->crossAction = CrossAction::market;
  std::vector<std::string> expected;
  // The second opening shows that the count of presses starts again: its first press must open a
  // link, not close the window.
  for (int opening = 0; opening < 2; ++opening) {
    Open();
    Press("cross_promo_cross");
    ASSERT_NE(OpenWindow(), nullptr) << "opening " << opening;
    // Read while the window is open, because each opening draws its own banner.
    expected.push_back(Banner().url);
    EXPECT_EQ(links.links(), expected);
    Press("cross_promo_cross");
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_EQ(links.links(), expected);
  }
}

TEST_F(CrossPromoWindowTest, TheLinkOpenedIsTheBannersUrlOrItsStoreUrlAndAnEmptyOneOpensNothing) {
  const struct {
    const char* name;
    bool options;
    URLType type;
    bool emptyStoreURL;
    std::string BannerInfo::*link;  // none: nothing opens
  } cases[] = {{"standard", true, URLType::standard, false, &BannerInfo::url},
               {"special", true, URLType::special, false, &BannerInfo::storeURL},
               {"no options", false, URLType::standard, false, &BannerInfo::storeURL},
               {"empty link", true, URLType::special, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content.videoOptions->uRLType = c.type;
    Open();
    CrossPromoVideoManager* videos = &Videos();
    // Taken away after the opening, on the window's component; content keeps its options for the
    // next cases.
    if (!c.options) videos->videoOptions = nullptr;
    // The empty link is the last case, so no later one needs the link cleared here.
    if (c.emptyStoreURL) videos->bannersInfo[videos->currentBanner].storeURL.clear();
    const std::size_t before = links.links().size();
    // The button under the video and the video itself open the same link.
    for (const char* button : {"cross_promo_more", "cross_promo_video"}) {
      Press(button);
      if (c.link == nullptr) {
        EXPECT_EQ(links.links().size(), before);
      } else {
        ASSERT_FALSE(links.links().empty());
        // The case holds a member pointer, so the expected link is read from whichever banner was
        // drawn.
        EXPECT_EQ(links.links().back(), Banner().*c.link);
      }
    }
    // Put back for the next case, which may open this same window again.
    videos->videoOptions = content.videoOptions;
    crossPromo.interstitialWindow->ActivateInterstitialWindow(false);
  }
}

TEST_F(CrossPromoWindowTest, TheOfferCrossHidesTheWindowThenOpensThePopUpOrSaysThereIsNone) {
  content.timerOptions->crossTime = 0;
  content.crossOptions->crossAction = CrossAction::offer;
  auto* cross = Template().FindInChildren<CrossPromoCrossManager>();
  ASSERT_NE(cross, nullptr) << "the template's cross";

  // The pop-up is set on the template before opening, so that the window opened from it has it.
  cross->offerPopupWindow = popup.interstitialWindow;
  Open();
  Press("cross_promo_cross");
  ASSERT_NE(OpenWindow(), nullptr);
  EXPECT_EQ(OpenWindow()->name(), "popup_window");
  // 30 is the cross-promotion's interval, not the pop-up's 50: the cooldown comes from the window
  // that was hidden, and opening the pop-up leaves it alone.
  EXPECT_NEAR(Cooldown(), 30.0f, 0.1f);
  popup.interstitialWindow->ActivateInterstitialWindow(false);
}

TEST_F(CrossPromoWindowTest, WithoutThePopUpOrTheRecordTheErrorsAreLoggedWordForWord) {
  content.timerOptions->crossTime = 0;
  content.crossOptions->crossAction = CrossAction::offer;
  engine::testing::LogCapture log;
  // The fixture does not set offerPopupWindow, so this cross has no pop-up to open.
  Open();
  Press("cross_promo_cross");
  EXPECT_EQ(OpenWindow(), nullptr) << "the window is hidden before the pop-up is looked for";
  EXPECT_EQ(Errors(log), std::vector<std::string>{"Нет окна для оффера попапа"});

  // With no record the manager can neither open nor close the window; the two attempts that follow
  // add one message in all.
  manager->crossPromoInterstitialData = nullptr;
  CrossPromoManager::ShowInterstitial();
  EXPECT_EQ(OpenWindow(), nullptr) << "nothing to open without the record";
  content.crossOptions->crossAction = CrossAction::close;
  // Opened through the record's window directly, since the manager no longer has the record.
  crossPromo.interstitialWindow->ActivateInterstitialWindow(true);
  engine.Tick();
  Press("cross_promo_cross");
  EXPECT_NE(OpenWindow(), nullptr) << "nothing to close without the record";
  EXPECT_EQ(Errors(log),
            (std::vector<std::string>{"Нет окна для оффера попапа", "Нет InterstitialObject"}));
}

TEST_F(CrossPromoWindowTest, TheBannersClipPlaysWhileTheWindowIsOpenAndTheSoundButtonMutesIt) {
  engine::testing::TempFolder folder;
  const auto file = engine::testing::WriteTestClip(folder / "banner.mkv");
  ASSERT_TRUE(file) << file.error().message;
  // The template's banners all get the clip, so whichever is drawn can play.
  auto* videos = Template().GetComponent<CrossPromoVideoManager>();
  for (BannerInfo& banner : videos->bannersInfo)
    banner.videoClip = engine::VideoClip::FromFile(*file);

  Open();
  auto* player = Part("cross_promo_video").GetComponent<engine::VideoPlayer>();
  ASSERT_TRUE(player->isPlaying());
  EXPECT_EQ(player->clip->file, *file);
  Wait(0.5);
  EXPECT_GT(player->shownFrames(), 2);
  Press("cross_promo_sound");
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  crossPromo.interstitialWindow->ActivateInterstitialWindow(false);
  // The player is still read after closing, so the test relies on a closed window keeping its
  // parts alive.
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace pianino
