#pragma once

#include <string_view>

namespace kd::stage {

// The only values written into a match's `stage`.
inline constexpr std::string_view GROUP = "group";
inline constexpr std::string_view ROUND_OF_32 = "round_of_32";
inline constexpr std::string_view ROUND_OF_16 = "round_of_16";
inline constexpr std::string_view QUARTER = "quarter";
inline constexpr std::string_view SEMI = "semi";
inline constexpr std::string_view THIRD_PLACE = "third_place";
inline constexpr std::string_view FINAL = "final";

}  // namespace kd::stage
