#pragma once

#include <span>

namespace kd {

// A rectangle of the desktop in its pixels, from its top-left corner: a window's or a monitor's.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Whether some part of the window lies on one of the screens.
bool is_on_a_screen(const ScreenRect& window, std::span<const ScreenRect> screens);

// Where a window that was hidden at `kept` shows again: there while any part of it is on a
// screen; else where the system put it when it first opened, while that is on a screen; else at
// the corner of the first screen. A window is never put back on no screen.
ScreenRect place_shown_again(const ScreenRect& kept, const ScreenRect& first,
                             std::span<const ScreenRect> screens);

}  // namespace kd
