// A page's banks lie beside it (tools/web_data: Notes/<effect>/<note>.ogg) and are fetched when
// their sound is first asked for, each note into the first resource root under its resource
// path, where the keyboard's clip loading finds it as on the desktop. A bank the page loaded
// with the program (the first one, in its package) is there at once. The browser calls back on
// the main thread, which asked.

#include <emscripten/fetch.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/storage/resources.h"
#include "instrument/bank_fetcher.h"
#include "instrument/core_audio.h"

namespace pianino {

namespace {

constexpr const char* kExtension = ".ogg";

// A resource path as a relative address: its note names hold '#'.
std::string AddressOf(const std::string& resource) {
  std::string address;
  for (const char c : resource) {
    if (c == '#') {
      address += "%23";
    } else if (c == ' ') {
      address += "%20";
    } else {
      address += c;
    }
  }
  return address + kExtension;
}

struct Bank {
  std::shared_ptr<BankArrival> arrival = std::make_shared<BankArrival>();
  int outstanding = 0;
};

struct Note {
  std::shared_ptr<Bank> bank;
  std::filesystem::path file;
};

void Settle(Note& note, const std::string& error) {
  BankArrival& arrival = *note.bank->arrival;
  if (!error.empty() && arrival.error.empty()) arrival.error = error;
  if (--note.bank->outstanding > 0) return;
  arrival.state =
      arrival.error.empty() ? BankArrival::State::kPresent : BankArrival::State::kFailed;
}

std::string Written(const Note& note, const emscripten_fetch_t& fetch) {
  std::error_code error;
  std::filesystem::create_directories(note.file.parent_path(), error);
  std::ofstream out(note.file, std::ios::binary | std::ios::trunc);
  out.write(fetch.data, static_cast<std::streamsize>(fetch.numBytes));
  out.close();
  if (!out) return "cannot write " + note.file.string();
  return {};
}

void OnFetched(emscripten_fetch_t* fetch) {
  std::unique_ptr<Note> note(static_cast<Note*>(fetch->userData));
  Settle(*note, Written(*note, *fetch));
  emscripten_fetch_close(fetch);
}

void OnFailed(emscripten_fetch_t* fetch) {
  std::unique_ptr<Note> note(static_cast<Note*>(fetch->userData));
  Settle(*note, std::string(fetch->url) + ": status " + std::to_string(fetch->status) + " " +
                    fetch->statusText);
  emscripten_fetch_close(fetch);
}

bool AllThere(std::string_view effect) {
  for (int slot = 0; slot < CoreAudio::kSlotCount; ++slot) {
    if (!engine::Resources::Locate(CoreAudio::SampleResourcePath(effect, slot))) return false;
  }
  return true;
}

class FetchedBanks final : public BankFetcher {
 public:
  std::shared_ptr<const BankArrival> Fetch(std::string_view effect) override {
    auto known = banks_.find(effect);
    if (known != banks_.end() && known->second->arrival->state != BankArrival::State::kFailed) {
      return known->second->arrival;
    }
    auto bank = std::make_shared<Bank>();
    banks_.insert_or_assign(std::string(effect), bank);
    if (AllThere(effect)) {
      bank->arrival->state = BankArrival::State::kPresent;
      return bank->arrival;
    }
    if (engine::Resources::roots().empty()) {
      *bank->arrival = {BankArrival::State::kFailed, "no resource root to keep the samples in"};
      return bank->arrival;
    }
    const std::filesystem::path root = engine::Resources::roots().front();
    bank->outstanding = CoreAudio::kSlotCount;
    for (int slot = 0; slot < CoreAudio::kSlotCount; ++slot) {
      const std::string resource = CoreAudio::SampleResourcePath(effect, slot);
      emscripten_fetch_attr_t attributes;
      emscripten_fetch_attr_init(&attributes);
      std::strcpy(attributes.requestMethod, "GET");
      attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
      attributes.onsuccess = OnFetched;
      attributes.onerror = OnFailed;
      attributes.userData = new Note{bank, root / (resource + kExtension)};
      emscripten_fetch(&attributes, AddressOf(resource).c_str());
    }
    return bank->arrival;
  }

  bool DecodesBesideFrames() const override { return true; }

 private:
  std::map<std::string, std::shared_ptr<Bank>, std::less<>> banks_;
};

}  // namespace

std::unique_ptr<BankFetcher> MakePlatformBankFetcher() {
  return std::make_unique<FetchedBanks>();
}

}  // namespace pianino
