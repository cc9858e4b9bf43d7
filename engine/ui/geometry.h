#pragma once
// Plain value types of the user interface: points and sizes, scales and rectangles, in canvas
// units (y up) or screen pixels (y down) as each use says.

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  float x = 0.0f;
  float y = 0.0f;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
  // Component-wise, as scales and anchors combine.
  friend Point operator*(Point a, Point b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Point a, Point b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static Point Lerp(Point a, Point b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(Vector3 a, Vector3 b) = default;
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
};

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom in canvas units, top in screen pixels
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Point size() const { return {width, height}; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Point point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.xMax(), b.xMax()), bottom = std::min(a.yMax(), b.yMax());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  // The smallest rectangle holding both; an empty one (no width or no height) adds nothing.
  static Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.xMax(), b.xMax()) - left, std::max(a.yMax(), b.yMax()) - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
