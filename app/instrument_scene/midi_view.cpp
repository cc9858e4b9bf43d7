// The MIDI devices window: a "MIDI" button in the top bar opens it over the whole screen. It
// lists the input ports with a light that shows their activity, and chooses the velocity curve,
// the output port and whether a training song's notes go out too; below them, the sound output
// (kept in the settings, "default" following the system's) and the buffer size it plays with.
// It follows the port list while it is open; closed, it covers nothing.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "app/instrument_scene/window_parts.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/storage/settings_store.h"
#include "instrument/escape_key.h"
#include "instrument/midi_devices.h"
#include "localization/text_for.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;

// The widest row is a stepper: 460 to its left, then arrow, caption and arrow, 64 + 460 + 64,
// which ends at 1048 and so stays inside kWidth less kMargin, 1060.
constexpr float kWidth = 1100, kHeight = 1040;
constexpr float kMargin = 40;
constexpr int kRows = 5;  // inputs listed; more are counted on the last row
// Five rows of 56 from 200 end at 480, above the velocity curve's row at 520; a sixth would end at
// 536 and run into it.
constexpr float kRowTop = 200, kRowHeight = 56;
constexpr float kChoiceLeft = 460, kArrow = 64, kChoiceCaption = 460;
constexpr double kActivitySeconds = 0.25;  // a port's light stays on this long after a message

std::string CurveName(VelocityCurve curve) {
  // Indexed by the enumerator's value, so kVelocityCurveNames has to keep the enum's order. The
  // name is also part of the text key: renaming a curve there changes which text is looked up.
  const std::string name(kVelocityCurveNames[static_cast<int>(curve)]);
  return TextFor("midi_curve_" + name, name);
}

// The choice after `current` in `choices`, going `step` (±1) round; the first when it is none.
template <typename T>
T Step(const std::vector<T>& choices, const T& current, int step) {
  const auto at = std::find(choices.begin(), choices.end(), current);
  // A current choice that is not listed, such as an output since unplugged, goes to the first one
  // whichever arrow was pressed. `choices` must not be empty; the callers here pass at least one
  // entry.
  if (at == choices.end()) return choices.front();
  const int count = static_cast<int>(choices.size());
  // Adding count keeps the left side from going negative: of three choices, back from 0 gives (0 -
  // 1 + 3) % 3 = 2, and on from 2 gives (2 + 1 + 3) % 3 = 0.
  return choices[((at - choices.begin()) + step + count) % count];
}

// Holds no choice of its own: the arrows change the MIDI and audio systems, and Update reads the
// result back from them into the texts. BuildWindow has to set every pointer before the first
// Update, which writes through them unchecked.
class MidiDevicesWindow : public engine::Component {
 public:
  struct Row {
    engine::Image* light = nullptr;
    engine::Text* name = nullptr;
  };
  std::array<Row, kRows> rows;
  engine::Text* status = nullptr;
  engine::Text* curve = nullptr;
  engine::Text* output = nullptr;
  engine::Text* songs = nullptr;
  engine::Text* sound = nullptr;
  engine::Text* buffer = nullptr;

  void Update() override {
    // The sound card may still be opening while the screen is built: it is not waited for.
    if (!engine::AudioSystem::opening()) {
      if (engine::AudioSystem* system = engine::AudioSystem::current()) ShowSound(*system);
    }
    MidiDevices* devices = MidiDevices::current();
    // Checked after the sound part, so the sound output and buffer are still shown when there is
    // no MidiDevices.
    if (devices == nullptr) return;
    devices->Watch();
    ShowInputs(*devices);
    curve->text = CurveName(devices->curve());
    // An empty name means no output. A chosen port keeps its name while it is not open, with
    // "(unplugged)" after it, so the choice stays readable.
    output->text =
        devices->output().empty()
            ? TextFor("midi_output_none", "none")
            : devices->output() +
                  (devices->outputOpen() ? "" : " " + TextFor("midi_unplugged", "(unplugged)"));
    songs->text = devices->songsToOutput() ? TextFor("midi_songs_on", "sent out too")
                                           : TextFor("midi_songs_off", "not sent");
  }

 private:
  void ShowSound(engine::AudioSystem& system) {
    const std::string& chosen = system.chosenOutput();
    sound->text = chosen.empty() ? TextFor("audio_output_default", "default") : chosen;
    // Tested before the outputs are compared, so an output being reconnected reads
    // "(reconnecting)" and never "(unplugged)" as well. The second mark means the device's output
    // differs from the chosen one.
    if (system.reconnecting()) {
      sound->text += " " + TextFor("audio_reconnecting", "(reconnecting)");
    } else if (system.device().output() != chosen) {
      sound->text += " " + TextFor("midi_unplugged", "(unplugged)");
    }
    const engine::AudioDevice& device = system.device();
    char figures[96];
    // 480 frames at 48000 a second with 256 asked for gives "480 (10.0 ms), 256 ", and the
    // translated word follows the last space. The 1000.0 makes the division a floating-point one.
    std::snprintf(figures, sizeof figures, "%d (%.1f ms), %d ", device.bufferFrames(),
                  1000.0 * device.bufferFrames() / device.sampleRate(), system.askedBufferFrames());
    buffer->text = figures + TextFor("audio_buffer_asked", "asked");
  }

  void ShowInputs(const MidiDevices& devices) {
    const auto& inputs = devices.inputs();
    if (!devices.available()) {
      status->text = TextFor("midi_unavailable", "This machine has no MIDI system.");
    } else if (inputs.empty()) {
      status->text = TextFor("midi_no_input", "No MIDI keyboard is plugged in.");
    } else {
      // The status line lies at kRowTop like the first input's row, so it has to be empty once
      // there are names to show.
      status->text = "";
    }
    // Read once for all rows. Each lastMessage is subtracted from it, so those must be times of
    // this same clock.
    const double now = engine::Time::realTimeAsDouble();
    for (int i = 0; i < kRows; ++i) {
      const bool shown = i < static_cast<int>(inputs.size());
      rows[i].light->sceneObject().SetActiveOwn(shown);
      rows[i].name->sceneObject().SetActiveOwn(shown);
      // Has to come before inputs[i], since i may be past the end of the list here.
      if (!shown) continue;
      const MidiDevices::Input& input = *inputs[i];
      // A negative lastMessage leaves the light off whatever the time. After a message at 10.0 the
      // light is on at 10.2 and off from 10.25.
      const bool active = input.lastMessage >= 0 && now - input.lastMessage < kActivitySeconds;
      rows[i].light->color = active ? kAccent : kControlFace;
      rows[i].name->text = input.name;
      const int more = static_cast<int>(inputs.size()) - kRows;
      // With seven inputs the fifth row shows its own name and "  (+2)". The name is assigned
      // afresh just above, so the count does not pile up from one update to the next.
      if (i == kRows - 1 && more > 0) rows[i].name->text += "  (+" + std::to_string(more) + ")";
    }
  }
};

// "[<] caption [>]" at `top`, each arrow stepping through the choices.
engine::Text& Stepper(SceneObject& box, const std::string& name, const std::string& label,
                      float top, void (*step)(int)) {
  TextAt(box, name + "_label", label, 30, kLightInk, kMargin, top, kChoiceLeft - kMargin, kArrow,
         TextAnchor::MiddleLeft);
  float x = kChoiceLeft;
  // The arrows land at 460 and 460 + 64 + 460 = 984, leaving 524 to 984 for the caption.
  for (const auto& [glyph, direction] : {std::pair{"◀", -1}, std::pair{"▶", 1}}) {
    const auto arrow = WindowButton(box, name + (direction < 0 ? "_back" : "_next"), glyph,
                                    kControlFace, kLightInk);
    PlaceFromTop(arrow.rect(), x, top, kArrow, kArrow);
    // Both are captured by value because the handler outlives this call. The direction gets a name
    // of its own since a structured binding cannot be captured directly before C++20.
    arrow->onClick.Add([step, direction = direction] { step(direction); });
    x += kArrow + kChoiceCaption;
  }
  // Made empty; the caller keeps the reference in the window component, whose Update fills it.
  return TextAt(box, name, "", 30, kLightInk, kChoiceLeft + kArrow, top, kChoiceCaption, kArrow,
                TextAnchor::MiddleCenter);
}

void StepCurve(int direction) {
  if (MidiDevices* devices = MidiDevices::current()) {
    // The order written here is the order the arrows go through.
    devices->ChooseCurve(
        Step(std::vector<VelocityCurve>{VelocityCurve::kLinear, VelocityCurve::kSoft,
                                        VelocityCurve::kHard},
             devices->curve(), direction));
  }
}

// Through "none" and the outputs there are.
void StepOutput(int direction) {
  MidiDevices* devices = MidiDevices::current();
  if (devices == nullptr) return;
  // The empty string stands for "none" and comes first, so either arrow leads to "none" when the
  // current output is no longer listed.
  std::vector<std::string> choices = {""};
  choices.insert(choices.end(), devices->outputs().begin(), devices->outputs().end());
  devices->ChooseOutput(Step(choices, devices->output(), direction));
}

// Through "default" and the outputs the sound card's driver lists; the choice is kept.
void StepSound(int direction) {
  engine::AudioSystem* system = engine::AudioSystem::current();
  if (system == nullptr) return;
  std::vector<std::string> choices = {""};
  // Kept in a local so that begin and end below belong to one and the same list.
  const std::vector<std::string> listed = system->device().outputs();
  choices.insert(choices.end(), listed.begin(), listed.end());
  const std::string chosen = Step(choices, system->chosenOutput(), direction);
  system->ChooseOutput(chosen);
  // "default" is stored as the empty string, not as its translated caption.
  engine::SettingsStore::SetString(kAudioOutputKey, chosen);
}

SceneObject& BuildWindow(SceneObject& canvas) {
  const WindowFrame frame = MakeWindow(canvas, "midi", kWidth, kHeight);
  SceneObject& inside = *frame.box;
  auto* window = frame.window->AddComponent<MidiDevicesWindow>();

  TextAt(inside, "midi_title", TextFor("midi_title", "MIDI devices"), 44, kLightInk, kMargin, 28,
         kWidth - 2 * kMargin, 64, TextAnchor::MiddleLeft);
  TextAt(inside, "midi_inputs", TextFor("midi_inputs", "Keyboards"), 30, kAccent, kMargin, 120,
         kWidth - 2 * kMargin, 44, TextAnchor::MiddleLeft);
  window->status = &TextAt(inside, "midi_status", "", 28, kQuietInk, kMargin, kRowTop,
                           kWidth - 2 * kMargin, kRowHeight, TextAnchor::MiddleLeft);
  const auto lightPicture = engine::Sprite::RoundedBox("midi_light", 12, Color::White());
  for (int i = 0; i < kRows; ++i) {
    const float top = kRowTop + kRowHeight * i;
    const auto light = engine::ui::MakeImage("midi_light_" + std::to_string(i), inside,
                                             kControlFace, lightPicture);
    // 16 above, 24 of light and 16 below make up the row's 56, so the light is centred beside its
    // name.
    PlaceFromTop(light.rect(), kMargin, top + 16, 24, 24);
    light->takesPointer = false;
    window->rows[i] = {
        &*light, &TextAt(inside, "midi_input_" + std::to_string(i), "", 28, kLightInk, kMargin + 44,
                         top, kWidth - 2 * kMargin - 44, kRowHeight, TextAnchor::MiddleLeft)};
  }
  // The rows from here on are 84 apart, 64 of arrow and 20 of gap. The last starts at 856 and ends
  // at 920, above the close button's top at 940.
  window->curve =
      &Stepper(inside, "midi_curve", TextFor("midi_curve", "Velocity curve"), 520, &StepCurve);
  window->output =
      &Stepper(inside, "midi_output", TextFor("midi_output", "Output"), 604, &StepOutput);
  TextAt(inside, "midi_songs_label", TextFor("midi_songs", "Training songs' notes"), 30, kLightInk,
         kMargin, 688, kChoiceLeft - kMargin, kArrow, TextAnchor::MiddleLeft);
  const auto songs = WindowButton(inside, "midi_songs", "", kControlFace, kLightInk);
  // As wide as a whole stepper, 2 * 64 + 460 = 588, so its edges line up with the arrows of the
  // other rows.
  PlaceFromTop(songs.rect(), kChoiceLeft, 688, 2 * kArrow + kChoiceCaption, kArrow);
  songs->onClick.Add([] {
    if (MidiDevices* devices = MidiDevices::current()) {
      devices->ChooseSongsToOutput(!devices->songsToOutput());
    }
  });
  // The button's own label shows the state, so it starts empty and Update writes it.
  window->songs = &*songs.label();
  window->sound =
      &Stepper(inside, "audio_output", TextFor("audio_output", "Sound output"), 772, &StepSound);
  TextAt(inside, "audio_buffer_label", TextFor("audio_buffer", "Buffer, frames"), 30, kLightInk,
         kMargin, 856, kChoiceLeft - kMargin, kArrow, TextAnchor::MiddleLeft);
  window->buffer = &TextAt(inside, "audio_buffer", "", 30, kLightInk, kChoiceLeft, 856,
                           2 * kArrow + kChoiceCaption, kArrow, TextAnchor::MiddleCenter);
  // Fills the texts before the window is first opened. It must stay after the last pointer is set,
  // the buffer's just above.
  window->Update();

  const auto close =
      WindowButton(inside, "midi_close", TextFor("help_close", "Close"), kAccent, kInk);
  PlaceFromTop(close.rect(), kWidth - kMargin - 260, kHeight - kMargin - 60, 260, 60);
  SceneObject* shown = frame.window;
  // Closing only hides the window, so the pointer BuildMidiView's open button keeps stays usable
  // and the same window opens again.
  close->onClick.Add([shown] { shown->SetActiveOwn(false); });
  shown->AddComponent<ClosedByEscape>();
  shown->SetActiveOwn(false);
  return *shown;
}

}  // namespace

BarControl BuildMidiView(const InstrumentScreen& screen) {
  SceneObject* window = &BuildWindow(*screen.canvas);
  const engine::ui::MadeButton open =
      engine::ui::MakeButton("midi_open", screen.topBar->sceneObject(), "MIDI", Color::White(),
                             engine::Sprite::RoundedBox("midi_open", 18, kControlFace));
  open.rect().Place({0, 0.5f}, {84, 84});
  open.label()->color = kLightInk;
  open.label()->fontSize = 24;
  open->onClick.Add([window] { window->SetActiveOwn(true); });
  return {&open.rect(), &*open.label()};
}

}  // namespace pianino
