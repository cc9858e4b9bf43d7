/*
 * Keeps one screen state for the whole process, created on first use; a front end must set a
 * special safe area after the size.
 */
#include "engine/ui/screen.h"

#include "engine/core/main_thread.h"

namespace engine {

Screen::State& Screen::state() {
  static State state;
  return state;
}

Rect Screen::safeArea() {
  return state().safeArea;
}

void Screen::SetSize(int width, int height) {
  PIANINO_ASSERT_MAIN_THREAD();
  state().width = width;
  state().height = height;
  state().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
