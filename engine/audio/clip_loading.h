#pragma once
// Decoding audio files (WAV, FLAC, Ogg, anything libsndfile reads) into clips.
//
// A file that is missing, empty, not audio, cut short or absurdly long gives an error that names
// it (Io: it cannot be read; Format: it is not usable audio); the caller logs it. Nothing here
// logs or throws. A file that does not tell its length (a streamed FLAC) is read to its end. Any
// thread: decoding touches no shared state, so a bank of files may be decoded in parallel
// (LoadAudioClips does).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/base/result.h"

namespace engine {

using ClipResult = Result<std::shared_ptr<AudioClip>>;  // a clip is never null

// More samples than this (a gibibyte of them) are refused rather than allocated.
inline constexpr std::int64_t kMaxClipSamples = std::int64_t(1) << 28;

// The clip is named after the file's stem ("c#2" for Notes/classic/c#2.wav).
ClipResult LoadAudioClip(const std::filesystem::path& path);

// For a caller about to read a whole file some other way: the error LoadAudioClip would give
// from the header alone (no samples, more frames declared than a clip may hold), found without
// reading the samples. None when the header is fine, or when the file does not open at all.
std::optional<Error> CheckClipSize(const std::filesystem::path& path);

// `name` names the clip and the source in error messages (a resource path, a URL).
ClipResult DecodeAudioClip(const std::string& name, std::span<const std::byte> bytes);

// Decodes all files at once on a few threads; slot i holds the outcome for paths[i].
std::vector<ClipResult> LoadAudioClips(std::span<const std::filesystem::path> paths);

// Keeps the memory of freed clips in the process's heap rather than giving it back to the system,
// so that a bank decoded after another (an effect switch) is written into pages already mapped
// instead of faulting a fresh page in every 4 KiB. Process-wide, for a program that decodes banks
// over and over; the heap then holds up to kRetainedClipBytes it does not use.
inline constexpr std::size_t kRetainedClipBytes = std::size_t(128) << 20;
void RetainFreedClipMemory();

}  // namespace engine
