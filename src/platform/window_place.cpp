/*
 * Checks whether a window overlaps any screen and picks where a hidden window reappears: its kept
 * place, else its first place, else the first screen's corner.
 */
#include "platform/window_place.h"

#include <algorithm>

namespace kd {

namespace {

// Strict comparisons: rectangles that only share an edge, such as one at x 0 width 1920 and one at
// x 1920, do not overlap.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

bool is_on_a_screen(const ScreenRect& window, std::span<const ScreenRect> screens) {
  return std::ranges::any_of(
      screens, [&window](const ScreenRect& screen) { return overlap(window, screen); });
}

ScreenRect place_shown_again(const ScreenRect& kept, const ScreenRect& first,
                             std::span<const ScreenRect> screens) {
  if (is_on_a_screen(kept, screens)) return kept;
  if (is_on_a_screen(first, screens)) return first;
  if (screens.empty()) return first;
  return {screens.front().x, screens.front().y, kept.width, kept.height};
}

}  // namespace kd
