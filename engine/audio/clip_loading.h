#pragma once
// Decoding audio files (WAV, FLAC, Ogg, anything libsndfile reads) into clips.
//
// A file that is missing, empty, not audio or cut short gives null and one error in the log
// that names it; nothing here throws. Any thread: decoding touches no shared state, so a bank
// of files may be decoded in parallel (LoadAudioClips does).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace engine {

// The clip is named after the file's stem ("c#2" for Notes/classic/c#2.wav).
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& path);

// `name` names the clip and the source in error messages (a resource path, a URL).
std::shared_ptr<AudioClip> DecodeAudioClip(const std::string& name,
                                           std::span<const std::byte> bytes);

// Decodes all files at once on a few threads; slot i holds the clip of paths[i] or null.
std::vector<std::shared_ptr<AudioClip>> LoadAudioClips(
    std::span<const std::filesystem::path> paths);

}  // namespace engine
