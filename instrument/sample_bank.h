#pragma once
// The samples of one effect, as the keyboard's bank: found among the resources on the main
// thread, decoded on any. The window's start decodes the first bank on a worker thread while
// the window opens (SampleBankPrefetch), so that the keyboard finds it ready.

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace pianino {

struct SampleBank {
  std::string effect;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;  // by slot; null where none decoded
  std::vector<std::string> missing;                       // resources not found, in slot order
};

// Main thread: the bank's files, located; its clips not decoded yet.
class SampleBankFiles {
 public:
  explicit SampleBankFiles(std::string_view effect);
  // Any thread.
  SampleBank Decode() const;

 private:
  std::string effect_;
  std::vector<std::filesystem::path> paths_;
  std::vector<int> slots_;
  std::vector<std::string> missing_;
};

// Main thread: the sound at resource path `resource` decoded now, or null with the reason in the
// log, `what` naming the sound there ("no sample Notes/...: it stays silent").
std::shared_ptr<engine::AudioClip> LoadSoundResource(const std::string& resource,
                                                     std::string_view what);

// The one bank decoding in the background. Main thread.
class SampleBankPrefetch {
 public:
  static void Start(std::string_view effect);
  // Asks for the bank's files (BankFetcher) and starts decoding it if they are there; files
  // still on their way are decoded by the keyboard when they come.
  static void FetchAndStart(std::string_view effect);
  // Whether a bank of `effect` was started and not taken yet.
  static bool Holds(std::string_view effect);
  static bool Ready();
  // The bank started, waiting for it if it is not decoded yet; null if none was started.
  static std::optional<SampleBank> Take();
};

}  // namespace pianino
