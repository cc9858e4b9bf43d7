/*
 * Loads a row's recording on demand, plays it on an audio source shared with the other rows, and
 * shows the result. A click enters play(), which starts LoadAudioFile while there is no clip; once
 * decoded, the clip is stored and play() is called again to start it. FixedStep does not follow
 * the clicks but compares the shared player's clip with the row's own, so a row notices by itself
 * when another has taken the player. Files that cannot be read or decoded end in Remove.
 */
#include "recording/record_state.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/audio/clip_loading.h"
#include "engine/core/scene_object.h"
#include "engine/net/file_url.h"
#include "engine/net/web_request.h"
#include "engine/platform/log.h"
#include "engine/ui/color.h"
#include "recording/core_record.h"

namespace pianino {

namespace {

using engine::Log;

constexpr engine::Color kHighlighted = engine::Color::Rgb(255, 255, 255, 255);
constexpr engine::Color kPlain = engine::Color::Rgb(255, 255, 255, 0);
constexpr int kPlayPicture = 0;
constexpr int kStopPicture = 1;

// Gives null both when the child is missing and when it lacks the component, so Start needs just
// one test for each.
template <typename T>
T* ChildComponent(const engine::Node& row, const char* child) {
  engine::Node* found = row.Find(child);
  return found != nullptr ? found->sceneObject().GetComponent<T>() : nullptr;
}

}  // namespace

void record_state::Start() {
  _btnPlay = ChildComponent<engine::Image>(node(), PLAY_BUTTON);
  _timeText = ChildComponent<engine::Text>(node(), TIME_LABEL);
  _selected = GetComponent<engine::Image>();
  if (!_btnPlay || !_timeText || !_selected) {
    Log::Error("The recordings row " + sceneObject().name() +
               " cannot show its state: give the row template an Image, a child " + PLAY_BUTTON +
               " with an Image and a child " + TIME_LABEL + " with a Text");
  }
}

void record_state::FixedStep() {
  // A row never played keeps what it showed when it was made.
  if (!clip) return;
  const engine::AudioSource* player = aSource.get();
  // Compares pointers, not sound, so two rows with equal recordings stay apart. The return above
  // keeps an empty `clip` from matching an empty player.
  const bool holds = player != nullptr && player->clip == clip;
  const bool playing = holds && player->isPlaying();
  if (engine::Image* picture = _btnPlay.get()) {
    picture->sprite = _statePlayBtn[playing ? kStopPicture : kPlayPicture];
  }
  if (engine::Text* label = _timeText.get()) {
    label->text = playing ? _fixTime(player->time()) : time;
  }
  // Holding the clip is enough: a stopped row stays highlighted until the player is given another
  // clip.
  if (engine::Image* highlight = _selected.get()) highlight->color = holds ? kHighlighted : kPlain;
}

// Goes one of three ways: stops this clip if it is playing, starts a load if there is none yet, or
// puts the clip into the shared player and starts it, which takes the player from any other row.
void record_state::play() {
  engine::AudioSource* player = aSource.get();
  if (player == nullptr) {
    Log::Error("The recordings row " + sceneObject().name() +
               " has no player: the list gives it the AudioSource of records_panel");
    return;
  }
  if (clip && player->clip == clip && player->isPlaying()) {
    player->Stop();
    return;
  }
  if (!clip) {
    // A second click while the file loads would only load it twice.
    if (!loading_) StartRoutine(LoadAudioFile(path));
    return;
  }
  player->clip = clip;
  player->Play();
}

// `_path` is taken by value so that the coroutine owns it across the wait. Each way out clears
// `loading_`, since a row left with it set and no clip would ignore later clicks.
engine::Routine record_state::LoadAudioFile(std::string _path) {
  loading_ = true;
  const std::filesystem::path file(_path);
  const std::string extension = file.extension().string();
  const std::string address = engine::FileUrl(file);
  // A file too large for a clip is refused from its header, before the reading below holds all
  // of it in memory.
  if (extension == WAV_EXTENSION) {
    // A file that is gone is not refused here; it goes on to fail the reads below.
    if (const std::optional<engine::Error> refused = engine::CheckClipSize(file)) {
      loading_ = false;
      RefuseAudio(*refused);
      co_return;
    }
  }
  std::shared_ptr<engine::WebRequest> request;
  // The loop has no condition of its own: success breaks out and the third failure returns, so
  // after it `request` holds a successful read.
  for (int attempt = 1;; ++attempt) {
    request = engine::WebRequest::GetLocalFile(address);
    request->Send();
    co_await *request;
    if (request->result() == engine::WebRequest::Result::Success) break;
    Log::Warning("Cannot read the recording " + _path + " (attempt " + std::to_string(attempt) +
                 " of " + std::to_string(kLoadAttempts) + "): " + request->error());
    if (attempt == kLoadAttempts) {
      Log::Error("The recording " + name + " is taken off the list: its file " + _path +
                 " could not be read");
      loading_ = false;
      Remove();
      co_return;
    }
  }
  loading_ = false;
  // Tested only after the read. The row stays without a clip, so another click reads the file
  // again.
  if (extension != WAV_EXTENSION) {
    Log::Info("neewav");
    co_return;
  }
  // Refers to the request's own text, which `request` keeps alive while it is decoded.
  const std::string& bytes = request->text();
  engine::ClipResult decoded =
      engine::DecodeAudioClip(_path, std::as_bytes(std::span(bytes.data(), bytes.size())));
  if (!decoded) {
    RefuseAudio(decoded.error());
    co_return;
  }
  clip = std::move(decoded).value();
  Log::Info("Audio file yes");
  // Needs `clip` set first, or play() would start another load. The player does not hold the new
  // clip yet, so this call starts it and does not stop it.
  play();
}

// Shares the formatter of core_record, so the running position reads like the lengths it makes.
std::string record_state::_fixTime(float _t) {
  return core_record::_lenghtTrack(_t);
}

void record_state::RefuseAudio(const engine::Error& why) {
  Log::Error(why.message);
  Log::Info("Audio not file");
  Remove();
}

// Takes away the row alone and leaves its stored entries as they are. The list then refreshes its
// notice, which shows when no recording is listed any more.
void record_state::Remove() {
  engine::Object::Destroy(&sceneObject());
  if (core_record* owner = list.get()) owner->RefreshNotice();
}

}  // namespace pianino
