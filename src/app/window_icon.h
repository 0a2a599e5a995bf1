#pragma once

#include <array>
#include <cstdint>

namespace kd {

inline constexpr int WINDOW_ICON_SIZE = 32;

// The default window icon compiled into the program (from icons/32x32.png): 32 x 32 pixels of
// 8-bit red, green, blue and alpha, row by row from the top.
extern const std::array<std::uint8_t, 4096> WINDOW_ICON_RGBA;

}  // namespace kd
