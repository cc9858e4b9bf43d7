#pragma once
// The keyboard's samples swapped for a click, so that each voice ends before the next press and
// the first sounding sample is the press's own, with no attack to blur it. Main thread, once the
// instrument screen's bank has loaded.

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/scene_object.h"
#include "instrument/core_audio.h"

namespace pianino::bench {

inline CoreAudio& ClickKeys(int frames, int rate) {
  auto* keyboard = engine::SceneObject::Find("keyboard")->GetComponent<CoreAudio>();
  const std::vector<float> click(frames, 0.5f);
  const auto clip = engine::AudioClip::Create("click", frames, 1, rate, false);
  clip->SetData(click, 0);
  for (auto& slot : keyboard->pianoClips) slot = clip;
  return *keyboard;
}

}  // namespace pianino::bench
