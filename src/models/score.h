#pragma once

#include <cstdint>
#include <optional>

namespace kd {

// The goals of one side as the program takes them: no match comes near 999, and a value outside
// 0..999 from a feed or from older data is read as no score, so that sums of goals in the tables
// and ratings stay far from overflowing.
inline constexpr std::int64_t MAX_SCORE = 999;

inline bool is_plausible_score(std::int64_t goals) { return goals >= 0 && goals <= MAX_SCORE; }

inline std::optional<std::int64_t> plausible_score(std::optional<std::int64_t> goals) {
  if (goals && !is_plausible_score(*goals)) return std::nullopt;
  return goals;
}

}  // namespace kd
