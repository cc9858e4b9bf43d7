// The gallery, top to bottom: a title and greetings in five scripts, a rich-text label, a
// button that counts its clicks, a panel that slides in and out, a faded box, a promotion clip
// with a countdown ring and a sound switch, a scrolling list of 30 rows, an overlay window, and a
// two-octave strip of keys that glissando.
#include "app/gallery_scene.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/log.h"
#include "engine/storage/resources.h"
#include "engine/ui/animator.h"
#include "engine/ui/builders.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/toggle.h"
#include "engine/video/video_player.h"

namespace pianino {

namespace {

using engine::Color;
using engine::Point;
using engine::SceneObject;
using engine::UiRect;
namespace ui = engine::ui;

// Shows the running frame number in an ImGui window, issued anew on each OnOverlay call.
class OverlayWindow : public engine::Component {
 public:
  void OnOverlay() override {
    if (!engine::Overlay::Available()) return;
    // FirstUseEver sets the place and size only while ImGui has none stored for this window, so
    // one that was moved stays where it was put.
    ImGui::SetNextWindowPos(ImVec2(1300, 40), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 110), ImGuiCond_FirstUseEver);
    ImGui::Begin("overlay");
    ImGui::SetWindowFontScale(2.0f);
    ImGui::Text("frame %lld", static_cast<long long>(engine::Time::frameCount()));
    // End has to follow every Begin, whatever Begin returned.
    ImGui::End();
  }
};

void BuildHeader(SceneObject& canvas) {
  engine::Text* title = ui::MakeText("title", canvas, "Pianino toolkit gallery", 56);
  title->alignment = engine::TextAnchor::TopLeft;
  // This cast is not checked at run time. It relies on the builders giving their objects a UiRect
  // node, as do the same casts further down.
  static_cast<UiRect&>(title->node()).Stretch(40);

  UiRect* greetings = ui::MakeRect("greetings", canvas);
  greetings->Place({0, 1}, {700, 260}, {40, -130});
  greetings->pivot = {0, 1};
  const char* words[] = {"Piano", "Пианино", "Πιάνο", "钢琴", "بيانو"};
  for (int i = 0; i < 5; ++i) {
    engine::Text* word =
        ui::MakeText("word_" + std::to_string(i), greetings->sceneObject(), words[i], 40);
    word->alignment = engine::TextAnchor::MiddleLeft;
    auto& rect = static_cast<UiRect&>(word->node());
    // Each word gets a fifth of the box's height, counted from the top: word 0 spans 0.8 to 1.0,
    // word 4 spans 0 to 0.2. With a box 260 high that is 52 for each line of size 40.
    rect.SetAnchors({0, 1.0f - (i + 1) / 5.0f}, {1, 1.0f - i / 5.0f});
  }
  engine::Text* rich = ui::MakeText("rich", canvas,
                                    "<color=#ffcc33>gold</color> and <color=#66ccff>sky</color>\n"
                                    "a second line that wraps when it is too long for its box",
                                    32);
  static_cast<UiRect&>(rich->node()).Place({0, 1}, {640, 110}, {40, -420});
}

void BuildButtons(SceneObject& canvas, const std::shared_ptr<engine::Sprite>& rounded) {
  engine::Button* play = ui::MakeButton("play", canvas, "Play", Color::Rgb(120, 200, 120), rounded);
  static_cast<UiRect&>(play->node()).Place({0.5f, 1}, {280, 100}, {-200, -180});
  engine::Text* count = ui::MakeText("clicks", canvas, "clicks: 0", 36);
  static_cast<UiRect&>(count->node()).Place({0.5f, 1}, {280, 60}, {-200, -270});
  // The count lives inside the stored callback, which is why the lambda is mutable. The label is
  // held by plain pointer, so it must last as long as the button can be clicked.
  play->onClick.Add([count, clicks = 0]() mutable {
    ++clicks;
    count->text = "clicks: " + std::to_string(clicks);
    engine::Log::Info("play clicked " + std::to_string(clicks));
  });

  engine::Image* panel = ui::MakeImage("panel", canvas, Color::Rgb(70, 80, 140), rounded);
  auto& panelRect = static_cast<UiRect&>(panel->node());
  panelRect.Place({0, 0.5f}, {400, 200});
  ui::MakeText("caption", panel->sceneObject(), "sliding panel", 32);
  auto* animator = panel->sceneObject().AddComponent<engine::Animator>();
  engine::Animator::BoolTrack slide;
  // The toggle button's callback below uses this same name; change one and the other has to
  // follow.
  slide.parameter = "boolPanel";
  // The two offsets differ only in x, so the panel travels 340 sideways, from -300 to 40, and
  // keeps its height on the screen.
  slide.whenFalse.offset = Point{-300, -100};
  slide.whenTrue.offset = Point{40, -100};
  animator->AddBool(slide);

  engine::Button* toggle =
      ui::MakeButton("toggle", canvas, "Slide", Color::Rgb(230, 200, 90), rounded);
  static_cast<UiRect&>(toggle->node()).Place({0.5f, 1}, {280, 100}, {150, -180});
  toggle->onClick.Add(
      [animator] { animator->SetBool("boolPanel", !animator->GetBool("boolPanel")); });

  engine::Image* faded = ui::MakeImage("faded", canvas, Color::Rgb(230, 90, 90), rounded);
  static_cast<UiRect&>(faded->node()).Place({0.5f, 1}, {280, 100}, {150, -300});
  ui::MakeText("caption", faded->sceneObject(), "half faded", 32);
  faded->sceneObject().AddComponent<engine::FadeGroup>()->SetAlpha(0.5f);
}

// Sweeps its ring from full to empty every kSeconds of real time.
class CountdownRing : public engine::Component {
 public:
  static constexpr float kSeconds = 5.0f;
  void Update() override {
    // At 6 s the remainder is 1, so the fill is 1 - 1/5 = 0.8; at each multiple of 5 s it jumps
    // back to 1. The component needs an Image on its own object, as the result of GetComponent is
    // used without a check.
    GetComponent<engine::Image>()->fillAmount =
        1.0f - std::fmod(engine::Time::realTime(), kSeconds) / kSeconds;
  }
};

void BuildMedia(SceneObject& canvas, const std::shared_ptr<engine::Sprite>& rounded) {
  engine::Image* screen = ui::MakeImage("video", canvas, Color::White());
  static_cast<UiRect&>(screen->node()).Place({0.5f, 1}, {320, 180}, {20, -510});
  auto* player = screen->sceneObject().AddComponent<engine::VideoPlayer>();
  player->loops = true;
  // When the clip is not found the player is left without one, and the rest of the section is
  // built all the same.
  if (const auto file = engine::Resources::Locate("Promo/songs")) {
    player->clip = engine::VideoClip::FromFile(*file);
    player->Play();
  }

  const auto ring = engine::Sprite::Paint("ring", 64, 64, [](int x, int y) {
    // Distances run from the pixel's middle to the centre at 32, 32. Radii between 22 and 30 give
    // a band 8 pixels thick, with 2 pixels to spare at the sprite's edge: pixel (32, 4) lies about
    // 27.5 away and is white, (32, 0) lies about 31.5 away and is clear.
    const float distance = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
    return distance > 22 && distance < 30 ? Color::White() : Color::Clear();
  });
  engine::Image* countdown = ui::MakeImage("countdown", canvas, Color::Rgb(255, 204, 51), ring);
  static_cast<UiRect&>(countdown->node()).Place({0.5f, 1}, {64, 64}, {-240, -440});
  countdown->type = engine::Image::Type::Filled;
  countdown->fillMethod = engine::Image::FillMethod::Sector;
  countdown->sceneObject().AddComponent<CountdownRing>();

  engine::Button* sound =
      ui::MakeButton("sound", canvas, "Sound", Color::Rgb(200, 210, 230), rounded);
  static_cast<UiRect&>(sound->node()).Place({0.5f, 1}, {170, 64}, {-250, -520});
  engine::Image* on = ui::MakeImage("on", sound->sceneObject(), Color::Rgb(120, 200, 120));
  static_cast<UiRect&>(on->node()).Place({1, 0.5f}, {16, 16}, {-16, 0});
  auto* toggle = sound->sceneObject().AddComponent<engine::Toggle>();
  toggle->graphic = on;
  // The parameter hides the image of the same name. Muting is the reverse of the switch, so
  // switching on unmutes track 0. The callback keeps a plain pointer to the player, which must
  // outlive the switch.
  toggle->onValueChanged.Add([player](bool on) { player->SetTrackMuted(0, !on); });
}

void BuildSongList(SceneObject& canvas, const std::shared_ptr<engine::Sprite>& rounded) {
  UiRect* frame = ui::MakeRect("songs", canvas);
  frame->Place({1, 1}, {520, 540}, {-40, -170});
  frame->sceneObject().AddComponent<engine::Image>()->color = Color::Rgb(30, 34, 48);
  engine::ScrollList* list = ui::MakeScrollList("list", frame->sceneObject(), 8);
  static_cast<UiRect&>(list->node()).Stretch(10);
  for (int i = 1; i <= 30; ++i) {
    const std::string title = "Song " + std::to_string(i);
    engine::Button* row =
        ui::MakeButton(title, list->content->sceneObject(), std::to_string(i) + ". " + title,
                       Color::Rgb(200, 210, 230), rounded);
    // Thirty rows of 70 ask for 2100, nearly four times the frame's height of 540, so the list has
    // something to scroll.
    row->sceneObject().AddComponent<engine::LayoutElement>()->preferredHeight = 70;
    // The title is captured by value because the string ends with each turn of the loop.
    row->onClick.Add([title] { engine::Log::Info("row " + title); });
  }
}

void BuildKeys(SceneObject& canvas) {
  UiRect* strip = ui::MakeRect("keys", canvas);
  // Both anchors lie on the bottom edge, so the strip follows the canvas's width with 20 left free
  // at each side, and its height is fixed at 340 - 20 = 320.
  strip->SetAnchors({0, 0}, {1, 0}, {20, 20}, {-20, 340});
  const char* names[] = {"c", "d", "e", "f", "g", "a", "b"};
  constexpr int kKeys = 14;
  for (int k = 0; k < kKeys; ++k) {
    // Seven names repeat over two octaves: k = 0 gives btn_c1, k = 7 gives btn_c2 and k = 13 gives
    // btn_b2.
    const std::string name = std::string("btn_") + names[k % 7] + std::to_string(k / 7 + 1);
    engine::Image* key = ui::MakeImage(name, strip->sceneObject(), Color::White());
    // Key k takes the span from k/14 to (k + 1)/14 of the strip, less 3 on each side, which leaves
    // a gap of 6 between neighbours. The conversion to float matters: in integers k / 14 would be
    // 0 for every key.
    static_cast<UiRect&>(key->node())
        .SetAnchors({k / float(kKeys), 0}, {(k + 1) / float(kKeys), 1}, {3, 0}, {-3, 0});
    auto* events = key->sceneObject().AddComponent<engine::PointerEvents>();
    // The pointer and the name are captured by value, since the handlers run long after this turn
    // of the loop has ended.
    const auto press = [key, name] {
      key->color = Color::Rgb(140, 170, 255);
      engine::Log::Info("key " + name);
    };
    const auto lift = [key](const engine::PointerEventData&) { key->color = Color::White(); };
    events->onDown.Add([press](const engine::PointerEventData&) { press(); });
    // This makes the glissando: a held pointer sliding onto a key presses it, while one that
    // merely passes over does nothing.
    events->onEnter.Add([press](const engine::PointerEventData&) {
      if (engine::PointerRouter::IsPrimaryPointerHeld()) press();
    });
    events->onUp.Add(lift);
    // Leaving lifts the key as well as releasing, so a key slid off during a glissando does not
    // keep its pressed colour.
    events->onLeave.Add(lift);
  }
}

}  // namespace

void BuildGalleryScene() {
  SceneObject* canvas = ui::MakeCanvas("canvas");
  engine::Image* background = ui::MakeImage("background", *canvas, Color::Rgb(22, 26, 36));
  background->takesPointer = false;
  static_cast<UiRect&>(background->node()).Stretch();
  // One sprite is shared by the buttons, the panel, the faded box and the list's rows, rather than
  // painted for each.
  const auto rounded = engine::Sprite::RoundedBox("rounded", 16, Color::White());
  BuildHeader(*canvas);
  BuildButtons(*canvas, rounded);
  BuildMedia(*canvas, rounded);
  BuildSongList(*canvas, rounded);
  BuildKeys(*canvas);
  canvas->AddComponent<OverlayWindow>();
}

}  // namespace pianino
