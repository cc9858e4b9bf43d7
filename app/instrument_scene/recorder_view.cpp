// The recorder's part of the instrument screen: the record button with its idle and recording
// pictures and the elapsed time beside it in the top bar, the arc that spins round the button
// while recording, the saving notice over the panel area, and the object that holds the recorder
// and the WAV writer.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "instrument/font_height_controller.h"
#include "instrument/sample_rotation.h"
#include "recording/audio_listener_recorder.h"
#include "recording/save_wav.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kRecordLeft = 800;  // canvas units from the top bar's left, past the octave
constexpr float kButtonSize = 84;
constexpr float kSpacing = 12;
constexpr float kLongestRecording = 600.0f;  // seconds: ten minutes
constexpr Color kRecordRed = Color::Rgb(222, 48, 52);
constexpr Color kFace = Color::Rgb(28, 31, 37);
constexpr float kSpinDegrees = -240;  // per second, clockwise
constexpr float kTimePercent = 3.7f;  // of the screen's height: 40 canvas units at 1080 pixels

// The spinning arc fades in when a recording starts and out when it stops.
class RecordingSpinner : public SampleRotation {
 public:
  void Update() override {
    if (AudioListenerRecorder::IsRecording() != shown_) {
      shown_ = !shown_;
      SetVisible(shown_);
    }
    SampleRotation::Update();
  }

 private:
  bool shown_ = false;
};

// A quarter-open red arc just outside the button's ring, so that it turns visibly.
std::shared_ptr<engine::Sprite> PaintSpinnerPicture() {
  constexpr int kSize = 120;
  constexpr float kRadius = kSize / 2.0f, kWidth = 7;
  return engine::Sprite::Paint("record_spinner", kSize, kSize, [=](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
    const float distance = std::hypot(dx, dy);
    const bool onRing = distance <= kRadius && distance > kRadius - kWidth;
    const bool inGap = dx > 0 && dy < 0;  // the upper right quarter
    return onRing && !inGap ? kRecordRed : Color::Clear();
  });
}

void BuildSpinner(engine::Button& record) {
  engine::Image* arc = engine::ui::MakeImage("rec_spinner", record.sceneObject(), Color::White(),
                                             PaintSpinnerPicture());
  constexpr float kArcSize = kButtonSize * 1.25f;
  static_cast<UiRect&>(arc->transform()).Place({0.5f, 0.5f}, {kArcSize, kArcSize});
  arc->takesPointer = false;  // the button under it takes the press
  auto* spin = arc->sceneObject().AddComponent<RecordingSpinner>();
  spin->vectorRotation = {0, 0, kSpinDegrees};
  spin->SetRenderer();  // the scene wakes its objects only once it is built
  spin->fadeGroup->SetAlpha(AbstractRendererView::INACTIVE);
  spin->fadeGroup->blocksPointers = false;
}

// A ring round a dark face, with a red disc at rest and a red square while recording, so that
// the state reads at a glance.
std::shared_ptr<engine::Sprite> PaintRecordPicture(const std::string& name, bool recording) {
  constexpr int kSize = 96;
  constexpr float kRadius = kSize / 2.0f, kRingWidth = 6, kMark = 26;
  return engine::Sprite::Paint(name, kSize, kSize, [=](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
    const float distance = std::hypot(dx, dy);
    if (distance > kRadius) return Color::Clear();
    if (distance > kRadius - kRingWidth) return kRing;
    const bool onMark =
        recording ? std::max(std::abs(dx), std::abs(dy)) < kMark * 0.75f : distance < kMark;
    return onMark ? kRecordRed : kFace;
  });
}

// The notice: a box in the middle of the panel area, its child 0 holding an icon and, as child 1,
// the label that the writer fills with the progress and the recording's name.
SceneObject* BuildSaveNotice(SceneObject& panelArea, const std::shared_ptr<engine::Sprite>& icon) {
  UiRect* notice = engine::ui::MakeRect("alert_save", panelArea);
  notice->Stretch();
  engine::Image* box = engine::ui::MakeImage(
      "box", notice->sceneObject(), Color::White(),
      engine::Sprite::RoundedBox("notice", 24, Color::Rgb(48, 54, 66), kRing, 2));
  box->type = engine::Image::Type::Sliced;
  static_cast<UiRect&>(box->transform()).Place({0.5f, 0.5f}, {760, 150});
  engine::Image* mark = engine::ui::MakeImage("icon", box->sceneObject(), Color::White(), icon);
  static_cast<UiRect&>(mark->transform()).Place({0, 0.5f}, {kButtonSize, kButtonSize}, {32, 0});
  engine::Text* label = engine::ui::MakeText("label", box->sceneObject(), "", 40);
  static_cast<UiRect&>(label->transform())
      .SetAnchors({0, 0}, {1, 1}, {32 + kButtonSize + kSpacing, 0}, {-32, 0});
  label->alignment = engine::TextAnchor::MiddleLeft;
  notice->sceneObject().SetActive(false);
  return &notice->sceneObject();
}

}  // namespace

void BuildRecorderView(const InstrumentScreen& screen) {
  const std::array<std::shared_ptr<engine::Sprite>, 2> pictures{
      PaintRecordPicture("record_idle", false), PaintRecordPicture("record_on", true)};
  engine::Button* record =
      engine::ui::MakeButton("btn_record", *screen.topBar, "", Color::White(), pictures[0]);
  static_cast<UiRect&>(record->transform())
      .Place({0, 0.5f}, {kButtonSize, kButtonSize}, {kRecordLeft, 0});
  BuildSpinner(*record);
  engine::Text* time = engine::ui::MakeText("rec_time", *screen.topBar, "00:00", 40);
  static_cast<UiRect&>(time->transform())
      .Place({0, 0.5f}, {130, kButtonSize}, {kRecordLeft + kButtonSize + 2 * kSpacing, 0});
  time->alignment = engine::TextAnchor::MiddleLeft;
  time->sceneObject().AddComponent<FontHeightController>()->percentOfHeight = kTimePercent;

  SceneObject* holder = SceneObject::Create("recorder");
  auto* recorder = holder->AddComponent<AudioListenerRecorder>();
  recorder->duration = kLongestRecording;
  recorder->recTime = time;
  recorder->btnRecord = record;
  recorder->_stateBtnSprites = pictures;
  recorder->alertSavePanel = BuildSaveNotice(*screen.panelArea, pictures[0]);
  holder->AddComponent<SaveWav>();
}

}  // namespace pianino
