#pragma once

namespace kd {

// The page's background in the dark theme as a CSS colour, from the front end's theme
// (frontend/src/theme/darkBackground.json): every window starts in that theme and shows it from
// its first frame until its page draws.
extern const char DARK_BACKGROUND[];

}  // namespace kd
