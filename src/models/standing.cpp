/*
 * Builds group tables. Rows start empty, each result is folded in from one team's side, and rows
 * are ranked with compare_standing_rows before being written as JSON. A match counts for both
 * teams only when it is applied to each row from that row's own side.
 */
#include "models/standing.h"

#include <tuple>

namespace kd {

Standing new_standing_row(std::string code) { return Standing{.team_code = std::move(code)}; }

void apply_result_to_standing(Standing& row, std::int64_t goals_for, std::int64_t goals_against) {
  row.played += 1;
  row.gf += goals_for;
  row.ga += goals_against;
  // Recomputed from the totals rather than adjusted, so it always equals gf minus ga.
  row.gd = row.gf - row.ga;
  if (goals_for > goals_against) {
    row.win += 1;
    row.points += WIN_POINTS;
  } else if (goals_for == goals_against) {
    row.draw += 1;
    row.points += DRAW_POINTS;
  } else {
    row.loss += 1;
  }
}

bool compare_standing_rows(const Standing& a, const Standing& b) {
  // Tuples compare left to right, so goal difference only counts on equal points: 6 points with gd
  // 0 rank above 4 points with gd 5.
  if (std::tie(a.points, a.gd, a.gf) != std::tie(b.points, b.gd, b.gf)) {
    return std::tie(a.points, a.gd, a.gf) > std::tie(b.points, b.gd, b.gf);
  }
  return a.team_code < b.team_code;
}

nlohmann::ordered_json write_standing(const Standing& row) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["teamCode"] = row.team_code;
  out["played"] = row.played;
  out["win"] = row.win;
  out["draw"] = row.draw;
  out["loss"] = row.loss;
  out["gf"] = row.gf;
  out["ga"] = row.ga;
  out["gd"] = row.gd;
  out["points"] = row.points;
  return out;
}

nlohmann::ordered_json write_group_standings(const std::vector<GroupStanding>& groups) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const GroupStanding& group : groups) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Standing& row : group.rows) rows.push_back(write_standing(row));
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["group"] = group.group;
    entry["rows"] = std::move(rows);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace kd
