#include "engine/ui/internal/damage.h"

#include <unordered_map>

namespace engine::internal {

namespace {

// Beyond this many separate rectangles, one around them all paints fewer pixels twice.
constexpr std::size_t kMostRectangles = 8;
// A damaged share of the screen past which one full paint is cheaper than clipped ones.
constexpr double kMostShare = 0.6;

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Adds `rect` to non-overlapping `rects`, joining it with every one it touches.
void Join(std::vector<SDL_Rect>& rects, SDL_Rect rect) {
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = rects.begin(); it != rects.end(); ++it) {
      if (!Touch(*it, rect)) continue;
      SDL_UnionRect(&*it, &rect, &rect);
      rects.erase(it);
      grew = true;
      break;
    }
  }
  rects.push_back(rect);
}

}  // namespace

std::optional<std::vector<SDL_Rect>> Damage(const std::vector<PaintedNode>& last,
                                            const std::vector<PaintedNode>& next,
                                            const SDL_Rect& screen) {
  std::unordered_map<const void*, std::size_t> lastIndex;
  lastIndex.reserve(last.size());
  for (std::size_t i = 0; i < last.size(); ++i) lastIndex.emplace(last[i].key, i);

  std::vector<SDL_Rect> rects;
  const auto damage = [&](const SDL_Rect& bounds) {
    SDL_Rect onScreen{};
    if (SDL_IntersectRect(&bounds, &screen, &onScreen)) Join(rects, onScreen);
  };
  std::vector<bool> kept(last.size(), false);
  std::size_t lastSeen = 0;  // the old position of the last object found in both frames
  bool anySeen = false;
  for (const PaintedNode& node : next) {
    const auto found = lastIndex.find(node.key);
    if (found == lastIndex.end()) {
      damage(node.bounds);
      continue;
    }
    const std::size_t at = found->second;
    if (anySeen && at < lastSeen) return std::nullopt;  // drawn in another order
    anySeen = true;
    lastSeen = at;
    kept[at] = true;
    const PaintedNode& before = last[at];
    if (before.look == node.look && SDL_RectEquals(&before.bounds, &node.bounds)) continue;
    damage(before.bounds);
    damage(node.bounds);
  }
  for (std::size_t i = 0; i < last.size(); ++i) {
    if (!kept[i]) damage(last[i].bounds);
  }

  if (rects.size() > kMostRectangles) {
    SDL_Rect around = rects.front();
    for (const SDL_Rect& rect : rects) SDL_UnionRect(&around, &rect, &around);
    rects.assign(1, around);
  }
  double area = 0;
  for (const SDL_Rect& rect : rects) area += static_cast<double>(rect.w) * rect.h;
  if (area > kMostShare * screen.w * screen.h) return std::nullopt;
  return rects;
}

}  // namespace engine::internal
