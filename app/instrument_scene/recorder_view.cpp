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
#include "layout/sample_rotation.h"
#include "recording/audio_listener_recorder.h"
#include "recording/save_wav.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kButtonSize = 84;
constexpr float kSpacing = 12;
constexpr float kLongestRecording = 600.0f;  // seconds: ten minutes
constexpr float kSpinDegrees = -240;         // per second, clockwise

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
  const auto arc = engine::ui::MakeImage("rec_spinner", record.sceneObject(), Color::White(),
                                         PaintSpinnerPicture());
  constexpr float kArcSize = kButtonSize * 1.25f;
  arc.rect().Place({0.5f, 0.5f}, {kArcSize, kArcSize});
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
    return onMark ? kRecordRed : kInk;
  });
}

// The notice: a box in the middle of the panel area, its child 0 holding an icon and, as child 1,
// the label that the writer fills with the progress and the recording's name.
SceneObject* BuildSaveNotice(UiRect& panelArea, const std::shared_ptr<engine::Sprite>& icon) {
  UiRect* notice = engine::ui::MakeRect("alert_save", panelArea.sceneObject());
  notice->Stretch();
  const auto box =
      engine::ui::MakeImage("box", notice->sceneObject(), Color::White(),
                            engine::Sprite::RoundedBox("notice", 24, kWindowFace, kRing, 2));
  box.rect().Place({0.5f, 0.5f}, {760, 150});
  engine::ui::MakeImage("icon", box.object(), Color::White(), icon)
      .rect()
      .Place({0, 0.5f}, {kButtonSize, kButtonSize}, {32, 0});
  const auto label = engine::ui::MakeText("label", box.object(), "", 40);
  label.rect().SetAnchors({0, 0}, {1, 1}, {32 + kButtonSize + kSpacing, 0}, {-32, 0});
  label->alignment = engine::TextAnchor::MiddleLeft;
  notice->sceneObject().SetActiveOwn(false);
  return &notice->sceneObject();
}

}  // namespace

RecorderView BuildRecorderView(const InstrumentScreen& screen) {
  const std::array<std::shared_ptr<engine::Sprite>, 2> pictures{
      PaintRecordPicture("record_idle", false), PaintRecordPicture("record_on", true)};
  SceneObject& topBar = screen.topBar->sceneObject();
  const engine::ui::MadeButton record =
      engine::ui::MakeButton("btn_record", topBar, "", Color::White(), pictures[0]);
  record.rect().Place({0, 0.5f}, {kButtonSize, kButtonSize});
  BuildSpinner(*record);
  const auto time = engine::ui::MakeText("rec_time", topBar, "00:00", 40);
  time.rect().Place({0, 0.5f}, {0, kButtonSize});
  time->alignment = engine::TextAnchor::MiddleLeft;
  time->wrap = false;

  SceneObject* holder = SceneObject::Create("recorder");
  auto* recorder = holder->AddComponent<AudioListenerRecorder>();
  recorder->duration = kLongestRecording;
  recorder->recTime = time;
  recorder->btnRecord = record;
  recorder->_stateBtnSprites = pictures;
  recorder->alertSavePanel = BuildSaveNotice(*screen.panelArea, pictures[0]);
  holder->AddComponent<SaveWav>();
  return {{&record.rect(), nullptr}, {&time.rect(), time}};
}

}  // namespace pianino
