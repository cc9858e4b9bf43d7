/*
 * Each track holds a boolean goal and a linear progress from 0 to 1. SetBool changes only the
 * goal; Update then moves progress towards it by game time, and Apply eases that progress and
 * writes the resulting pose to the target rect. OnEnable skips the tween and puts each track
 * straight at its goal. Since progress is kept when the goal flips, a reversed tween retraces the
 * same curve.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/frames.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Eases in and out, so that a panel does not start or stop with a jolt.
float Smooth(float t) {
  // The slope is zero at both ends, and 0 and 1 map exactly to themselves, which Blend's end tests
  // rely on. A quarter of the way in, 0.25 gives 0.0625 * 2.5, about 0.16.
  return t * t * (3.0f - 2.0f * t);
}

template <typename T, typename Lerp>
void Blend(const std::optional<T>& from, const std::optional<T>& to, float t, T& property,
           Lerp lerp) {
  // A property set in just one pose has nothing to blend with, so it is written only at that
  // pose's end and left alone in between.
  if (from && to) {
    property = lerp(*from, *to, t);
  } else if (to && t >= 1.0f) {
    property = *to;
  } else if (from && t <= 0.0f) {
    property = *from;
  }
}

}  // namespace

void Animator::AddBool(BoolTrack track) {
  tracks_.push_back(Track{std::move(track)});
}

void Animator::SetBool(const std::string& parameter, bool value) {
  bool found = false;
  // The loop goes on after a match, so one parameter can drive several tracks.
  for (Track& track : tracks_) {
    if (track.spec.parameter == parameter) {
      track.value = value;
      found = true;
    }
  }
  if (!found) {
    Log::Warning("the animator on " + sceneObject().name() + " has no parameter named " +
                 parameter);
  }
}

bool Animator::GetBool(const std::string& parameter) const {
  for (const Track& track : tracks_) {
    if (track.spec.parameter == parameter) return track.value;
  }
  return false;
}

bool Animator::isAnimating() const {
  return std::any_of(tracks_.begin(), tracks_.end(), [](const Track& track) {
    return track.progress != (track.value ? 1.0f : 0.0f);
  });
}

void Animator::OnEnable() {
  for (Track& track : tracks_) {
    track.progress = track.value ? 1.0f : 0.0f;
    Apply(track);
  }
}

void Animator::Update() {
  for (Track& track : tracks_) {
    const float goal = track.value ? 1.0f : 0.0f;
    // A settled track writes nothing, so other code may then change the rect without being
    // overridden each frame.
    if (track.progress == goal) continue;
    // A duration of zero or less finishes the tween in one update and avoids the division.
    const float step = track.spec.duration > 0 ? Time::deltaTime() / track.spec.duration : 1.0f;
    // Clamping lands progress exactly on the goal, so the exact float comparisons here and in
    // isAnimating do come to an end.
    track.progress = goal > track.progress ? std::min(goal, track.progress + step)
                                           : std::max(goal, track.progress - step);
    Apply(track);
    if (track.progress != goal) Frames::RequestNext();
  }
}

void Animator::Apply(Track& track) {
  UiRect* target = track.spec.target.get();
  if (target == nullptr) target = dynamic_cast<UiRect*>(&node());
  if (target == nullptr) return;
  const float t = Smooth(track.progress);
  const RectPose& from = track.spec.whenFalse;
  const RectPose& to = track.spec.whenTrue;
  Blend(from.offset, to.offset, t, target->offset, Point::Lerp);
  Blend(from.size, to.size, t, target->size, Point::Lerp);
  Blend(from.localScale, to.localScale, t, target->localScale, Vector3::Lerp);
}

void Animator::RemapReferences(const CopyMap& copies) {
  for (Track& track : tracks_) track.spec.target = copies.Map(track.spec.target.get());
}

}  // namespace engine
