#include "instrument/smf_to_training.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace pianino {

namespace {

constexpr int kTicksPerQuarter = 1000;  // with kQuartersPerMinute: one tick a millisecond
constexpr int kQuartersPerMinute = 60;
constexpr int kHeaderDelta = 0;                      // stored only
constexpr int kHeaderAcc = 4;                        // stored only; the built-in songs carry 4
constexpr int kDrumChannel = 9;                      // channel 10 as players count
constexpr double kDefaultTempo = 500000;             // microseconds a quarter until a file sets one
constexpr double kDropFrameRate = 30000.0 / 1001.0;  // what an SMPTE rate of "29" means

// Milliseconds from the start of the song at any tick, through the file's tempo changes.
class TempoMap {
 public:
  explicit TempoMap(const SmfFile& file) : file_(file) {
    std::vector<SmfTempo> tempos = file.tempos;
    // Tracks after the first may carry tempo events too; they all act on the one song clock.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const SmfTempo& a, const SmfTempo& b) { return a.tick < b.tick; });
    double microseconds = 0, tempo = kDefaultTempo;
    std::int64_t from = 0;
    segments_.push_back({0, 0, kDefaultTempo});
    for (const SmfTempo& change : tempos) {
      microseconds += static_cast<double>(change.tick - from) * tempo / file.ticksPerQuarter;
      from = change.tick;
      tempo = static_cast<double>(change.microsecondsPerQuarter);
      segments_.push_back({from, microseconds, tempo});
    }
  }

  double Milliseconds(std::int64_t tick) const {
    if (file_.framesPerSecond != 0) {
      const double rate = file_.framesPerSecond == 29 ? kDropFrameRate : file_.framesPerSecond;
      return static_cast<double>(tick) * 1000.0 / (rate * file_.ticksPerQuarter);
    }
    // The last change at or before the tick; a later change at the same tick wins.
    auto segment = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                    [](std::int64_t t, const Segment& s) { return t < s.tick; });
    --segment;
    const double microseconds = segment->microseconds + static_cast<double>(tick - segment->tick) *
                                                            segment->tempo / file_.ticksPerQuarter;
    return microseconds / 1000.0;
  }

 private:
  struct Segment {
    std::int64_t tick;
    double microseconds;  // from the start of the song to `tick`
    double tempo;         // microseconds a quarter from `tick` on
  };
  const SmfFile& file_;
  std::vector<Segment> segments_;
};

struct Line {
  double milliseconds;
  bool on;
  int channel;
  int note;
  int velocity;
};

// The lines of track `t`: its notes on the channels of their hands, and an end for each note
// still sounding when it ends.
void AddTrack(const SmfFile& file, int t, const std::vector<SmfPart>& parts, const HandParts& hands,
              const TempoMap& clock, std::vector<Line>& lines) {
  const SmfTrack& track = file.tracks[t];
  const auto partOf = [&](int channel) {
    const auto part = std::find_if(parts.begin(), parts.end(), [&](const SmfPart& p) {
      return p.track == t && p.channel == channel;
    });
    return static_cast<int>(part - parts.begin());
  };
  std::map<std::pair<int, int>, int> sounding;  // (channel, note) → note-ons not yet ended
  for (const SmfNote& note : track.notes) {
    if (note.channel == kDrumChannel) continue;
    int& count = sounding[{note.channel, note.note}];
    if (note.on) {
      ++count;
    } else if (count > 0) {
      --count;
    } else {
      continue;  // ends nothing
    }
    lines.push_back({clock.Milliseconds(note.tick), note.on,
                     HandChannelOf(hands, partOf(note.channel), note.note), note.note,
                     note.velocity});
  }
  const double end = clock.Milliseconds(track.endTick);
  for (const auto& [key, count] : sounding) {
    const int channel = HandChannelOf(hands, partOf(key.first), key.second);
    for (int i = 0; i < count; ++i) lines.push_back({end, false, channel, key.second, 0});
  }
}

}  // namespace

engine::Result<std::string> SmfToTraining(const SmfFile& file) {
  return SmfToTraining(file, ChooseHands(PartsOf(file)));
}

engine::Result<std::string> SmfToTraining(const SmfFile& file, const HandParts& hands) {
  const TempoMap clock(file);
  const std::vector<SmfPart> parts = PartsOf(file);
  std::vector<Line> lines;
  for (int t = 0; t < static_cast<int>(file.tracks.size()); ++t) {
    AddTrack(file, t, parts, hands, clock, lines);
  }
  if (std::none_of(lines.begin(), lines.end(), [](const Line& line) { return line.on; })) {
    return engine::Error{engine::Error::Category::Format,
                         "no notes to train: the file has none outside the drums of channel 10"};
  }
  for (Line& line : lines) line.milliseconds = std::round(line.milliseconds);
  // An end and a new start of one note at the same moment must keep that order, or the new
  // note would end where it starts.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.milliseconds != b.milliseconds ? a.milliseconds < b.milliseconds : !a.on && b.on;
  });
  if (lines.back().milliseconds > INT_MAX) {
    return engine::Error{engine::Error::Category::Format,
                         "the song lasts " + std::to_string(lines.back().milliseconds / 3.6e6) +
                             " hours, longer than a training song can"};
  }

  std::string text = std::to_string(kTicksPerQuarter) + " " + std::to_string(kHeaderDelta) + " " +
                     std::to_string(kQuartersPerMinute) + " " + std::to_string(kHeaderAcc) + "\n";
  for (const Line& line : lines) {
    text += std::to_string(static_cast<long long>(line.milliseconds));
    text += line.on ? " On" : " Off";
    text += " ch=" + std::to_string(line.channel) + " n=" + std::to_string(line.note) +
            " v=" + std::to_string(line.velocity) + "\n";
  }
  return text;
}

}  // namespace pianino
