#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kd {

inline constexpr std::int64_t WIN_POINTS = 3;
inline constexpr std::int64_t DRAW_POINTS = 1;

// One row of a group table.
struct Standing {
  std::string team_code;
  std::int64_t played = 0;
  std::int64_t win = 0;
  std::int64_t draw = 0;
  std::int64_t loss = 0;
  std::int64_t gf = 0;
  std::int64_t ga = 0;
  std::int64_t gd = 0;
  std::int64_t points = 0;

  bool operator==(const Standing&) const = default;
};

struct GroupStanding {
  std::string group;
  std::vector<Standing> rows;  // in table order

  bool operator==(const GroupStanding&) const = default;
};

Standing new_standing_row(std::string code);
// Adds one result seen from the row's side.
void apply_result_to_standing(Standing& row, std::int64_t goals_for, std::int64_t goals_against);
// Table order: more points, then greater goal difference, then more goals, then the smaller
// code in byte order.
bool compare_standing_rows(const Standing& a, const Standing& b);

// {"teamCode", "played", "win", "draw", "loss", "gf", "ga", "gd", "points"}
nlohmann::ordered_json write_standing(const Standing& row);
// A list of {"group", "rows"}.
nlohmann::ordered_json write_group_standings(const std::vector<GroupStanding>& groups);

}  // namespace kd
