#pragma once
// Animator: boolean parameters, each driving a tween of rect properties between a pose for
// false and a pose for true (a panel sliding in while "boolRec" is true and out when it is
// false). Setting a parameter starts the tween from wherever the properties are, so reversing
// half-way glides back without a jump. Parameters start false and the poses for false are
// applied when the animator is first enabled. Game time.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// The properties a pose sets; the ones left empty are not animated.
struct RectPose {
  std::optional<Point> offset;
  std::optional<Point> size;
  std::optional<Vector3> localScale;
};

class Animator : public Component {
 public:
  struct BoolTrack {
    std::string parameter;
    Ref<UiRect> target;  // null: the animator's own object
    RectPose whenFalse;
    RectPose whenTrue;
    float duration = 0.3f;  // seconds from one pose to the other
  };

  void AddBool(BoolTrack track);
  // Logs a warning naming the object when it has no such parameter.
  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;
  // Whether a tween is still under way.
  bool isAnimating() const;

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CopyMap& copies) override;

 private:
  struct Track {
    BoolTrack spec;
    bool value = false;
    float progress = 0.0f;  // 0 at the pose for false, 1 at the pose for true
  };
  void Apply(Track& track);

  std::vector<Track> tracks_;
};

}  // namespace engine
