/*
 * Parses the bytes of a Standard MIDI File into tracks of notes and program changes and one list
 * of tempos, all stamped with ticks from the start. ReadSmf checks the header, then steps from
 * chunk to chunk by their lengths and gives each track chunk to a TrackReader, which moves one
 * position through its range. Lengths are compared with the bytes left before they are used, and
 * the first fault ends the reading with an error that names its place.
 */
#include "instrument/smf_reader.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace pianino {

namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::string_view kHeaderType = "MThd";
constexpr std::string_view kTrackType = "MTrk";
constexpr std::size_t kChunkHeaderSize = 8;    // four letters, then a 32-bit big-endian length
constexpr std::uint32_t kHeaderMinLength = 6;  // format, track count, division: 16 bits each
constexpr int kMaxNumberBytes = 4;             // a variable-length number holds 28 bits at most

// The first four hold the channel in their low four bits, so a status is masked with 0xF0 before
// it is compared with them.
constexpr unsigned kNoteOff = 0x80, kNoteOn = 0x90, kProgram = 0xC0, kPressure = 0xD0;
constexpr unsigned kSysEx = 0xF0, kSysExContinued = 0xF7, kMeta = 0xFF;
constexpr unsigned kMetaTrackName = 0x03, kMetaEndOfTrack = 0x2F, kMetaTempo = 0x51;
constexpr std::uint32_t kTempoLength = 3;  // microseconds per quarter in 24 bits

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string At(std::size_t offset) {
  return "byte " + std::to_string(offset);
}

engine::Error Fault(const std::string& where, const std::string& what) {
  return {engine::Error::Category::Format, where + ": " + what};
}

// The caller must have checked that the bytes are there, and count may be 4 at most. Example: 01
// E0 gives 480.
std::uint32_t BigEndian(Bytes bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
  return value;
}

// Four letters of a chunk type as text a message can show.
std::string Printable(Bytes bytes, std::size_t at, std::size_t count) {
  std::string text;
  for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) {
    const unsigned char c = bytes[i];
    // Quotes and backslashes are escaped too, so that the quoted text in a message stays
    // unambiguous.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return text;
}

// The events of one MTrk chunk, bytes [begin, end) of the file.
class TrackReader {
 public:
  // The offsets count from the start of the file and not of the chunk, so messages can name
  // positions in the file.
  TrackReader(Bytes bytes, std::size_t begin, std::size_t end, std::string where)
      : bytes_(bytes), at_(begin), end_(end), where_(std::move(where)) {}

  std::optional<engine::Error> Read(SmfTrack& track, std::vector<SmfTempo>& tempos) {
    std::int64_t tick = 0;
    unsigned running = 0;  // the status that data bytes continue; 0 for none
    while (at_ < end_) {
      std::uint32_t delta = 0;
      if (auto error = Number(delta)) return error;
      tick += delta;
      // Set at every delta time, the one before the end-of-track event included, so silence after
      // the last note counts towards the length.
      track.endTick = tick;
      if (at_ == end_) {
        return Fault(where_,
                     "the track ends at " + At(end_) + " after a delta time, with no event");
      }
      const std::size_t eventAt = at_;
      unsigned status = bytes_[at_];
      // A byte without the top bit is data and reuses the last channel status. The position stays
      // on it, since it is the first data byte: after 90 30 5A and a delta time, 32 5A starts note
      // 50.
      if (status < 0x80) {
        if (running == 0) {
          return Fault(where_, "data byte " + Hex(status) + " at " + At(eventAt) +
                                   " with no status before it to run on");
        }
        status = running;
      } else {
        ++at_;
      }
      if (status < kSysEx) {
        running = status;
        if (auto error = ChannelEvent(status, eventAt, tick, track)) return error;
      } else if (status == kMeta) {
        running = 0;
        bool ended = false;
        if (auto error = MetaEvent(eventAt, tick, tempos, track.name, ended)) return error;
        if (ended) return std::nullopt;  // whatever follows the end of the track is not read
      } else if (status == kSysEx || status == kSysExContinued) {
        // System exclusive and meta events end the running status, so the next channel event must
        // bring its own. The content of this event is skipped.
        running = 0;
        std::uint32_t length = 0;
        if (auto error = Number(length)) return error;
        if (auto error = Need(length, eventAt)) return error;
        at_ += length;
      } else {
        return Fault(where_, "status byte " + Hex(status) + " at " + At(eventAt) +
                                 " is a live message that has no place in a file");
      }
    }
    return std::nullopt;
  }

 private:
  // A variable-length number: seven bits a byte, the top bit set on every byte but the last.
  std::optional<engine::Error> Number(std::uint32_t& value) {
    // Example: 83 60 is 3 * 128 + 96 = 480. If the fourth byte still has its top bit set, the
    // number is refused, so the value always fits in 32 bits.
    const std::size_t start = at_;
    value = 0;
    for (int count = 0; count < kMaxNumberBytes; ++count) {
      if (at_ == end_) {
        return Fault(where_, "bad variable-length number at " + At(start) +
                                 ": it runs past the end of the track at " + At(end_));
      }
      const unsigned char byte = bytes_[at_++];
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return std::nullopt;
    }
    return Fault(where_, "bad variable-length number at " + At(start) + ": longer than " +
                             std::to_string(kMaxNumberBytes) + " bytes");
  }

  std::optional<engine::Error> Need(std::uint64_t count, std::size_t eventAt) const {
    // The position never passes the end, so the subtraction cannot wrap, and a huge count is
    // compared without being added to an offset.
    if (count <= end_ - at_) return std::nullopt;
    return Fault(where_,
                 "the event at " + At(eventAt) + " runs past the end of the track at " + At(end_));
  }

  std::optional<engine::Error> ChannelEvent(unsigned status, std::size_t eventAt, std::int64_t tick,
                                            SmfTrack& track) {
    const unsigned kind = status & 0xF0;
    // Program changes and channel pressure carry one data byte, the other channel events two.
    const int length = kind == kProgram || kind == kPressure ? 1 : 2;
    if (auto error = Need(length, eventAt)) return error;
    // Checked before anything is stored: in 90 30 80 the last byte is a status, and it must not be
    // taken for a velocity.
    for (int i = 0; i < length; ++i) {
      if (bytes_[at_ + i] >= 0x80) {
        return Fault(where_, "the event at " + At(eventAt) + " (status " + Hex(status) +
                                 ") lacks a data byte: " + Hex(bytes_[at_ + i]) + " at " +
                                 At(at_ + i) + " is a status");
      }
    }
    if (kind == kNoteOn || kind == kNoteOff) {
      // A note-on with velocity 0 is a release by the standard, so it ends up the same as a
      // note-off: velocity 0 and a false flag. The release velocity of a note-off is dropped.
      const int velocity = kind == kNoteOn ? bytes_[at_ + 1] : 0;
      track.notes.push_back(
          {tick, static_cast<int>(status & 0x0F), bytes_[at_], velocity, velocity > 0});
    } else if (kind == kProgram) {
      track.programs.push_back({tick, static_cast<int>(status & 0x0F), bytes_[at_]});
    }
    // Controllers, pressure and pitch bend leave nothing in the track, but their bytes still have
    // to be passed.
    at_ += length;
    return std::nullopt;
  }

  std::optional<engine::Error> MetaEvent(std::size_t eventAt, std::int64_t tick,
                                         std::vector<SmfTempo>& tempos, std::string& name,
                                         bool& ended) {
    if (auto error = Need(1, eventAt)) return error;
    const unsigned type = bytes_[at_++];
    std::uint32_t length = 0;
    if (auto error = Number(length)) return error;
    if (auto error = Need(length, eventAt)) return error;
    if (type == kMetaTempo) {
      if (length != kTempoLength) {
        return Fault(where_, "the tempo event at " + At(eventAt) + " has " +
                                 std::to_string(length) + " data bytes, not 3");
      }
      // Example: 07 A1 20 is 500000 microseconds a quarter, which is 120 quarters a minute.
      const std::uint32_t microseconds = BigEndian(bytes_, at_, kTempoLength);
      if (microseconds == 0) {
        return Fault(where_,
                     "the tempo event at " + At(eventAt) + " sets 0 microseconds a quarter");
      }
      // Tempos of all tracks go into one list in the order of reading, so with several tracks
      // their ticks need not ascend.
      tempos.push_back({tick, microseconds});
    } else if (type == kMetaTrackName && name.empty()) {
      name.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    } else if (type == kMetaEndOfTrack) {
      ended = true;
    }
    at_ += length;
    return std::nullopt;
  }

  // A view only: the caller's bytes must outlive the reader.
  Bytes bytes_;
  std::size_t at_;
  const std::size_t end_;
  const std::string where_;
};

// The 16-bit division field: ticks per quarter, or (top bit set) minus the SMPTE frame rate
// in the high byte and ticks per frame in the low one.
std::optional<engine::Error> ReadDivision(std::uint32_t division, SmfFile& file,
                                          const std::string& where) {
  if ((division & 0x8000) == 0) {
    if (division == 0) return Fault(where, "the division is 0 ticks per quarter note");
    file.ticksPerQuarter = static_cast<int>(division);
    return std::nullopt;
  }
  // Example: 0xE728 has the high byte E7, which is -25 as a signed byte, so 25 frames a second,
  // and the low byte 28, which is 40 ticks a frame: 1000 ticks a second.
  const int rate = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
  const int ticks = static_cast<int>(division & 0xFF);
  if ((rate != 24 && rate != 25 && rate != 29 && rate != 30) || ticks == 0) {
    return Fault(where, "the SMPTE division " + Hex(division) +
                            " needs 24, 25, 29 or 30 frames a second and ticks per frame");
  }
  // With a frame rate set, ticksPerQuarter holds ticks per frame, so a user of the file has to
  // look at framesPerSecond first.
  file.framesPerSecond = rate;
  file.ticksPerQuarter = ticks;
  return std::nullopt;
}

}  // namespace

engine::Result<SmfFile> ReadSmf(Bytes bytes) {
  const std::string header =
      std::string("header chunk ") + std::string(kHeaderType) + " at " + At(0);
  // The size is tested first, so that an empty or very short input is never read past its end.
  if (bytes.size() < kHeaderType.size() ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kHeaderType.size()) !=
          kHeaderType) {
    return Fault("not a Standard MIDI File",
                 "it begins with \"" + Printable(bytes, 0, kHeaderType.size()) + "\" at " + At(0) +
                     ", not \"" + std::string(kHeaderType) + "\"");
  }
  if (bytes.size() < kChunkHeaderSize) {
    return Fault(header, "the file ends at " + At(bytes.size()) + ", inside the chunk's length");
  }
  const std::uint32_t headerLength = BigEndian(bytes, 4, 4);
  if (headerLength < kHeaderMinLength) {
    return Fault(header, "its length is " + std::to_string(headerLength) + ", shorter than the " +
                             std::to_string(kHeaderMinLength) +
                             " bytes of format, track count and division");
  }
  if (headerLength > bytes.size() - kChunkHeaderSize) {
    return Fault(header, "its length " + std::to_string(headerLength) +
                             " runs past the end of the file at " + At(bytes.size()));
  }
  SmfFile file;
  file.format = static_cast<int>(BigEndian(bytes, 8, 2));
  const std::uint32_t trackCount = BigEndian(bytes, 10, 2);
  if (file.format > 1) {
    return Fault(header, "format " + std::to_string(file.format) +
                             " cannot be imported; formats 0 and 1 can");
  }
  if (file.format == 0 && trackCount != 1) {
    return Fault(header, "format 0 holds one track, not " + std::to_string(trackCount));
  }
  if (auto error = ReadDivision(BigEndian(bytes, 12, 2), file, header)) return *error;

  // A header longer than six bytes is accepted, and its extra bytes are skipped.
  std::size_t at = kChunkHeaderSize + headerLength;
  // Only track chunks count towards the announced number; chunks of other types are stepped over.
  // Reading stops at the last announced track, whatever follows it.
  while (file.tracks.size() < trackCount) {
    const std::string track = "track " + std::to_string(file.tracks.size() + 1);
    if (bytes.size() - at < kChunkHeaderSize) {
      return Fault(track, "the header announces " + std::to_string(trackCount) +
                              " tracks, but the file ends at " + At(bytes.size()) +
                              (at == bytes.size() ? "" : ", inside a chunk's type and length"));
    }
    const bool isTrack =
        std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == kTrackType;
    const std::string where = isTrack
                                  ? track + " (" + std::string(kTrackType) + " at " + At(at) + ")"
                                  : "chunk \"" + Printable(bytes, at, 4) + "\" at " + At(at);
    const std::uint32_t length = BigEndian(bytes, at + 4, 4);
    const std::size_t begin = at + kChunkHeaderSize;
    if (length > bytes.size() - begin) {
      return Fault(where, "its length " + std::to_string(length) +
                              " runs past the end of the file at " + At(bytes.size()));
    }
    if (isTrack) {
      SmfTrack read;
      if (auto error = TrackReader(bytes, begin, begin + length, where).Read(read, file.tempos)) {
        return *error;
      }
      // The song's name is that of the first track alone, and stays empty if that track has none.
      if (file.tracks.empty()) file.name = read.name;
      file.tracks.push_back(std::move(read));
    }
    // Goes by the chunk's length and not by where the reader stopped, because an end-of-track
    // event may come before the chunk ends.
    at = begin + length;
  }
  return file;
}

}  // namespace pianino
