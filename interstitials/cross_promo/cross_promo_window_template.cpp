/*
 * Builds the cross-promotion window's template and ties it to its record and to the layer. Small
 * pictures are painted from shape functions; the Build functions then add the parts under one root
 * and give their components the shared option objects. The video comes before the sound button,
 * which needs its player, and the corners before the countdown and the cross, which take their
 * places from them. WithCrossPromoWindow runs this while a layer is built; AddCrossPromotion needs
 * the built layer, since it looks up the records' windows.
 */
#include "interstitials/cross_promo/cross_promo_window_template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/builders.h"
#include "engine/ui/fade_group.h"
#include "engine/video/video_player.h"
#include "interstitials/banners/bottom_banner_manager.h"
#include "interstitials/config/shipped_interstitials.h"
#include "interstitials/cross_promo/acs_cross_promo_manager.h"
#include "interstitials/cross_promo/cross_promo_buttons.h"
#include "interstitials/cross_promo/cross_promo_cross_manager.h"
#include "interstitials/cross_promo/cross_promo_manager.h"
#include "interstitials/cross_promo/cross_promo_sound_settings.h"
#include "interstitials/cross_promo/cross_promo_timer_manager.h"
#include "interstitials/cross_promo/cross_promo_video_manager.h"
#include "interstitials/cross_promo/cross_promo_window.h"
#include "interstitials/cross_promo/element_position.h"
#include "localization/custom_localize_view.h"

namespace pianino {

namespace {

using engine::Color;
using engine::Point;
using engine::SceneObject;

// The video window's black, and the offer window's accent for what the player may press.
constexpr Color kScreen{0, 0, 0, 0.92f};
constexpr Color kWaiting = Color::Rgb(24, 26, 30);
constexpr Color kDisc{0, 0, 0, 0.55f};
constexpr Color kMark = Color::White();
constexpr Color kFaintRing{1, 1, 1, 0.22f};
constexpr Color kAccent = Color::Rgb(240, 178, 60);
constexpr Color kInk = Color::Rgb(28, 31, 37);

// The video fills most of the screen, raised to leave a bar for the buttons under it.
constexpr Point kVideoSize{1440, 810};
// On a screen 1080 high the video reaches from 459 above the centre to 351 below it, which leaves
// a bar of 189 under it; kButtonsLine is about the middle of that bar.
constexpr Point kVideoCentre{0, 54};
// From the video's corners to the centres of the cross and the countdown placed there.
constexpr float kCornerInset = 72;
constexpr float kButtonsLine = 95;  // the bar's middle, above the screen's bottom

using Shape = std::function<Color(float x, float y)>;

// A picture of `shape` sampled 4 x 4 times a pixel, so that its edges are smooth.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int size, const Shape& shape) {
  return engine::Sprite::Paint(name, size, size, [&](int px, int py) {
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 16; ++i) {
      // The samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions; i % 4
      // picks the column and i / 4 the row.
      const Color c = shape(px + (i % 4 + 0.5f) / 4, py + (i / 4 + 0.5f) / 4);
      // Colours are weighted by their alpha, so that clear samples thin an edge without darkening
      // it. With 8 opaque white samples and 8 clear ones, r and a are both 8: the pixel is white
      // at alpha 0.5.
      r += c.r * c.a;
      g += c.g * c.a;
      b += c.b * c.a;
      a += c.a;
    }
    if (a == 0) return Color::Clear();
    return Color{r / a, g / a, b / a, a / 16};
  });
}

// Projects the point on the line, clamps the result to the segment and measures from there. From
// (0, 0) to (10, 0), the point (13, 4) gives 1.3, held to 1, and so a distance of 5. The two ends
// must differ, or the division is by zero.
float DistanceToSegment(float x, float y, Point from, Point to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float along =
      std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - from.x - along * dx, y - from.y - along * dy);
}

// An X of strokes `width` wide in the square of half-side `half` about (cx, cy).
bool OnX(float x, float y, float cx, float cy, float half, float width) {
  // Within half the width of either diagonal; measuring to the segment also rounds the ends of the
  // strokes.
  return DistanceToSegment(x, y, {cx - half, cy - half}, {cx + half, cy + half}) < width / 2 ||
         DistanceToSegment(x, y, {cx + half, cy - half}, {cx - half, cy + half}) < width / 2;
}

std::shared_ptr<engine::Sprite> CrossPicture() {
  return Picture("cross_promo_cross", 88, [](float x, float y) {
    // The mark is tested before the disc, so it wins where they overlap. The disc's radius of 42
    // leaves 2 pixels clear inside the picture's edge.
    if (OnX(x, y, 44, 44, 15, 7)) return kMark;
    return std::hypot(x - 44, y - 44) < 42 ? kDisc : Color::Clear();
  });
}

// The countdown's ring, `width` wide just inside a picture of `size`, over a disc when asked.
std::shared_ptr<engine::Sprite> RingPicture(const std::string& name, int size, Color ring,
                                            bool disc) {
  return Picture(name, size, [=](float x, float y) {
    const float middle = size / 2.0f;
    const float distance = std::hypot(x - middle, y - middle);
    // For a size of 112 the middle is 56, so the ring covers the distances from 44 to 54.
    if (distance > middle - 12 && distance < middle - 2) return ring;
    return disc && distance < middle - 2 ? kDisc : Color::Clear();
  });
}

// A loudspeaker on a disc, with sound waves when on and a small X when off.
std::shared_ptr<engine::Sprite> SpeakerPicture(bool on) {
  return Picture(on ? "cross_promo_sound_on" : "cross_promo_sound_off", 72, [on](float x, float y) {
    const float dy = std::abs(y - 36);
    const bool body = x >= 16 && x < 27 && dy < 8;
    // The cone's half-height grows by one a pixel, from 8 at x = 26 to nearly 20 at x = 38.
    const bool cone = x >= 26 && x < 38 && dy < 8 + (x - 26) * 1.0f;
    bool extra = false;
    if (on) {
      const float distance = std::hypot(x - 38, y - 36);
      // Two arcs about (38, 36), each 4 pixels thick, cut to a wedge that opens to the right.
      extra = x > 40 && dy < (x - 38) * 1.1f &&
              ((distance > 8 && distance < 12) || (distance > 16 && distance < 20));
    } else {
      extra = OnX(x, y, 50, 36, 6, 4.5f);
    }
    if (body || cone || extra) return kMark;
    return std::hypot(x - 36, y - 36) < 34 ? kDisc : Color::Clear();
  });
}

// Empty rectangles at the video's corners, top left, top right, bottom left, bottom right: the
// places that the cross and the countdown take.
std::array<engine::UiRect*, 4> Corners(SceneObject& window) {
  // These are 648 and 333 from the video's centre; with kVideoCentre added, the top right place is
  // (648, 387) from the screen's.
  const float x = kVideoSize.x / 2 - kCornerInset, y = kVideoSize.y / 2 - kCornerInset;
  const Point places[] = {{-x, y}, {x, y}, {-x, -y}, {x, -y}};
  const char* names[] = {"corner_top_left", "corner_top_right", "corner_bottom_left",
                         "corner_bottom_right"};
  std::array<engine::UiRect*, 4> corners{};
  for (int i = 0; i < 4; ++i) {
    corners[i] = engine::ui::MakeRect(names[i], window);
    corners[i]->Place({0.5f, 0.5f}, {0, 0}, places[i] + kVideoCentre);
  }
  return corners;
}

// The indices follow the order in which Corners fills the array, so the two must change together.
void PlaceAt(ElementPosition& element, const std::array<engine::UiRect*, 4>& corners) {
  element.topLeft = corners[0];
  element.topRight = corners[1];
  element.bottomLeft = corners[2];
  element.bottomRight = corners[3];
}

engine::VideoPlayer* BuildVideo(SceneObject& window) {
  const auto video = engine::ui::MakeImage(
      "cross_promo_video", window, Color::White(),
      engine::Sprite::Paint("cross_promo_waiting", 1, 1, [](int, int) { return kWaiting; }));
  video.rect().Place({0.5f, 0.5f}, kVideoSize, kVideoCentre);
  video.object().AddComponent<CrossPromoDownloadButton>();
  auto* player = video.object().AddComponent<engine::VideoPlayer>();
  player->loops = true;
  return player;
}

void BuildCountdown(SceneObject& window, const std::array<engine::UiRect*, 4>& corners,
                    const std::shared_ptr<TimerOptions>& options) {
  engine::UiRect* holder = engine::ui::MakeRect("cross_promo_timer", window);
  // Top left is the starting place; TimerElementPosition below gets all four corners, so that the
  // options can choose another.
  holder->Place({0.5f, 0.5f}, {112, 112}, corners[0]->offset);
  // The countdown lies over the video, so it lets presses through to what is under it.
  holder->sceneObject().AddComponent<engine::FadeGroup>()->blocksPointers = false;
  engine::ui::MakeImage("ring_back", holder->sceneObject(), Color::White(),
                        RingPicture("cross_promo_ring_back", 112, kFaintRing, true))
      .rect()
      .Stretch();
  // Painted white so that the image's accent colour shows unchanged; filled as a sector, the ring
  // can show just a part of the circle.
  const auto ring = engine::ui::MakeImage("ring", holder->sceneObject(), kAccent,
                                          RingPicture("cross_promo_ring", 112, kMark, false));
  ring.rect().Stretch();
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Sector;
  const auto number = engine::ui::MakeText("seconds", holder->sceneObject(), "", 44, kMark);

  auto* countdown = holder->sceneObject().AddComponent<CrossPromoTimerManager>();
  countdown->timerOptions = options;
  countdown->timerText = number;
  countdown->timerFillerText = ring;
  auto* place = holder->sceneObject().AddComponent<TimerElementPosition>();
  place->timerOptions = options;
  PlaceAt(*place, corners);
}

void BuildCross(SceneObject& window, const std::array<engine::UiRect*, 4>& corners,
                const CrossPromoContent& content) {
  const auto cross =
      engine::ui::MakeImage("cross_promo_cross", window, Color::White(), CrossPicture());
  cross.rect().Place({0.5f, 0.5f}, {88, 88}, corners[1]->offset);
  engine::Button::On(cross.object());
  cross.object().AddComponent<engine::FadeGroup>();
  auto* manager = cross.object().AddComponent<CrossPromoCrossManager>();
  // Shared, not copied: a change made to these options after the window is built still reaches it.
  manager->timerOptions = content.timerOptions;
  manager->crossOptions = content.crossOptions;
  auto* place = cross.object().AddComponent<CrossElementPosition>();
  place->crossOptions = content.crossOptions;
  PlaceAt(*place, corners);
}

void BuildButtons(SceneObject& window, engine::VideoPlayer& player) {
  const auto sound = engine::ui::MakeImage("cross_promo_sound", window);
  // The offset of a rectangle anchored to the bottom is to its lower edge, so half the height is
  // taken off: 95 - 36 = 59 up to 131, centred on the line. The switch spans x from -266 to -194
  // and the button below it in this function from -154 to 266, so the pair is centred with 40
  // between.
  sound.rect().Place({0.5f, 0}, {72, 72}, {-230, kButtonsLine - 36});
  auto* settings = sound.object().AddComponent<CrossPromoSoundSettings>();
  settings->videoPlayer = &player;
  settings->soundOn = SpeakerPicture(true);
  settings->soundOff = SpeakerPicture(false);
  sound.object().AddComponent<CrossPromoSoundButton>();

  const engine::ui::MadeButton more =
      engine::ui::MakeButton("cross_promo_more", window, "[cross_promo_more]", Color::White(),
                             engine::Sprite::RoundedBox("cross_promo_more", 18, kAccent));
  more.rect().Place({0.5f, 0}, {420, 80}, {56, kButtonsLine - 40});
  more.label()->color = kInk;
  more.label()->fontSize = 30;
  more.label()->shrinkToFit = true;
  more.label().object().AddComponent<CustomLocalizeView>();
  more.object().AddComponent<CrossPromoDownloadButton>();
}

}  // namespace

void BuildCrossPromoWindow(SceneObject& templates, InterstitialAssets& assets,
                           InterstitialData& record, const CrossPromoContent& content) {
  const std::string id = record.Id() + "_window";
  engine::UiRect* window = engine::ui::MakeRect(id, templates);
  window->Stretch();
  SceneObject& root = window->sceneObject();
  engine::ui::MakeImage("cross_promo_screen", root, kScreen).rect().Stretch();
  engine::VideoPlayer* player = BuildVideo(root);
  const std::array<engine::UiRect*, 4> corners = Corners(root);
  BuildCountdown(root, corners, content.timerOptions);
  BuildCross(root, corners, content);
  BuildButtons(root, *player);

  auto* videos = root.AddComponent<CrossPromoVideoManager>();
  videos->bannersInfo = content.banners;
  videos->videoOptions = content.videoOptions;
  auto* shown = root.AddComponent<CrossPromoWindow>();
  // These two point into the template; a copy of the window turns them to its own parts in
  // RemapReferences.
  shown->crossPromoVideoManager = videos;
  shown->videoPlayer = player;
  // Registered last, when the template has all its parts and components.
  record.interstitialWindow = assets.AddWindow(id, root);
}

WindowBuilder WithCrossPromoWindow(WindowBuilder others) {
  return [others = std::move(others)](SceneObject& templates, InterstitialAssets& assets,
                                      InterstitialData& record) {
    if (record.Id() != kCrossPromoId) {
      others(templates, assets, record);
      return;
    }
    BuildCrossPromoWindow(templates, assets, record, {.banners = LoadBanners()});
    // Needs the window that the call above has just put in the record.
    record.interstitialWindow->windowTemplate()->AddComponent<BottomBannerManager>();
  };
}

void AddCrossPromotion(const InterstitialLayer& layer) {
  InterstitialData* crossPromo = (*layer.container)[kCrossPromoId];
  // Without the record or its window there is nothing to manage, so the canvas gets neither
  // component.
  if (crossPromo == nullptr || crossPromo->interstitialWindow == nullptr) return;
  layer.canvas->AddComponent<AcsCrossPromoManager>();
  layer.canvas->AddComponent<CrossPromoManager>()->crossPromoInterstitialData = crossPromo;
  const InterstitialData* popup = (*layer.container)[kStartOfferId];
  if (popup == nullptr) return;
  auto* cross =
      crossPromo->interstitialWindow->windowTemplate()->FindInChildren<CrossPromoCrossManager>();
  // Set on the template, so that windows made from it later have it. Without a start offer record
  // the cross gets no pop-up here.
  if (cross != nullptr) cross->offerPopupWindow = popup->interstitialWindow;
}

}  // namespace pianino
