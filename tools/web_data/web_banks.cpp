/*
 * Lists the notes of all banks first, then encodes them in parallel as one flat list, so that a
 * small bank does not hold up the CPUs. Each Note carries the index of its bank, through which the
 * encoded sizes are added up at the end.
 */
#include "tools/web_data/web_banks.h"

#include <algorithm>
#include <stdexcept>

#include "tools/banks/parallel_for.h"
#include "tools/web_data/ogg_vorbis.h"

namespace web_data {
namespace {

namespace fs = std::filesystem;

struct Note {
  std::size_t bank;
  fs::path wav;
  fs::path ogg;
};

// Directory iteration has no specified order; sorting makes the order of banks and work
// repeatable.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    entries.push_back(entry.path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

std::vector<BankSize> WriteWebBanks(const fs::path& notes, const fs::path& out, double quality) {
  std::vector<BankSize> banks;
  std::vector<Note> work;
  for (const fs::path& folder : SortedEntries(notes)) {
    if (!fs::is_directory(folder)) continue;
    BankSize bank{folder.filename().string()};
    for (const fs::path& file : SortedEntries(folder)) {
      if (file.extension() != ".wav") continue;
      // The bank is pushed only after this loop, so banks.size() is already the index it will get.
      work.push_back(
          {banks.size(), file, out / bank.effect / file.filename().replace_extension(".ogg")});
      bank.wavBytes += fs::file_size(file);
      ++bank.notes;
    }
    banks.push_back(std::move(bank));
  }
  if (work.empty()) throw std::runtime_error(notes.string() + " holds no bank of WAV notes");
  banks::ParallelFor(work.size(), [&] {
    return [&](std::size_t i) { EncodeOggVorbis(work[i].wav, work[i].ogg, quality); };
  });
  // Runs after the encoding because the files must be complete, and on one thread because several
  // notes add to the same bank.
  for (const Note& note : work) banks[note.bank].oggBytes += fs::file_size(note.ogg);
  return banks;
}

}  // namespace web_data
