/*
 * Checks two placement rules on a pair of monitors side by side. is_on_a_screen counts a window as
 * shown when any of its pixels overlaps any screen. place_shown_again returns the kept rectangle
 * while it is on a screen, otherwise the first rectangle while that is on one, otherwise the first
 * rectangle's size at the top-left corner of a listed screen, and the first rectangle when no
 * screen is listed.
 */
#include "platform/window_place.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kd {
namespace {

// A 1920 x 1080 monitor with a 1280 x 1024 one to its right, their tops level.
const std::vector<ScreenRect> TWO_MONITORS = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

struct OnScreenCase {
  std::string_view what;
  ScreenRect window;
  bool on_a_screen;
};

TEST(WindowPlace, AWindowIsOnAScreenWhileAnyPartOfItIs) {
  // Rectangles read x, y, width, height; the case at (-279, -43) covers only pixel (0, 0), while
  // the case at (2000, 1030) spans y 1030 to 1073, under the second monitor's last row 1023, and
  // starts past the first's last column 1919.
  const OnScreenCase cases[] = {
      {"inside the first", {7, 40, 280, 44}, true},
      {"inside the second", {2500, 600, 280, 44}, true},
      {"across both", {1800, 300, 280, 44}, true},
      {"half off the first's left edge", {-140, 300, 280, 44}, true},
      {"one pixel on the first's top left", {-279, -43, 280, 44}, true},
      {"below the second, beside the first's bottom", {2000, 1030, 280, 44}, false},
      {"right of the second", {3200, 100, 280, 44}, false},
      {"just left of the first", {-280, 300, 280, 44}, false},
      {"just above both", {900, -44, 280, 44}, false},
      {"far away", {-30000, 30000, 280, 44}, false},
  };
  for (const OnScreenCase& c : cases) {
    EXPECT_EQ(is_on_a_screen(c.window, TWO_MONITORS), c.on_a_screen) << c.what;
  }
}

struct ShownAgainCase {
  std::string_view what;
  std::vector<ScreenRect> screens;
  ScreenRect kept;
  // first is the fallback used when kept lies off every screen.
  ScreenRect first;
  ScreenRect shown;
};

TEST(WindowPlace, AWindowShowsAgainWhereItWasHiddenWhileThatIsOnAScreen) {
  const ScreenRect first{7, 40, 280, 44};
  const ShownAgainCase cases[] = {
      {"kept on the first monitor", TWO_MONITORS, {900, 600, 280, 44}, first, {900, 600, 280, 44}},
      {"kept on the second monitor",
       TWO_MONITORS,
       {2500, 600, 280, 44},
       first,
       {2500, 600, 280, 44}},
      {"kept partly off the screen",
       TWO_MONITORS,
       {3100, 600, 280, 44},
       first,
       {3100, 600, 280, 44}},
      {"the second monitor went away", {TWO_MONITORS[0]}, {2500, 600, 280, 44}, first, first},
      {"the first monitor went away too",
       {{1920, 0, 1280, 1024}},
       {4000, 600, 280, 44},
       first,
       {1920, 0, 280, 44}},
      {"no screen at all", {}, {2500, 600, 280, 44}, first, first},
  };
  for (const ShownAgainCase& c : cases) {
    EXPECT_EQ(place_shown_again(c.kept, c.first, c.screens), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace kd
