#pragma once

#include <cstdint>
#include <span>

namespace kd {

// An image of 8-bit red, green, blue and alpha, row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};

}  // namespace kd
