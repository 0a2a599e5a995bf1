/*
 * Builds group tables from the stored teams and the counted matches. Each team with a group first
 * gets a row. Each counted match then adds its result to both sides' rows, creating rows for codes
 * not yet seen. Each group's rows are finally sorted by compare_standing_rows. The text-keyed maps
 * give groups in ascending order and rows in code order before the sort.
 */
#include "services/tournament/standings.h"

#include <algorithm>
#include <map>

#include "services/tournament/match_store.h"
#include "services/tournament/team_store.h"

namespace kd {

namespace {

using GroupRows = std::map<std::string, Standing, std::less<>>;

// try_emplace inserts only for a new code, so new_standing_row runs once per code, and a code met
// again keeps its tallies.
Standing& row_for(GroupRows& rows, const std::string& code) {
  auto [it, inserted] = rows.try_emplace(code);
  if (inserted) it->second = new_standing_row(code);
  return it->second;
}

// A match with an empty group, a missing score or any state but FINISHED never reaches a table.
bool is_counted(const Match& match) {
  return !match.group.empty() && match.status == MatchStatus::Finished && match.home_score &&
         match.away_score;
}

}  // namespace

std::vector<GroupStanding> tally_standings(const std::vector<Team>& teams,
                                           const std::vector<Match>& matches) {
  std::map<std::string, GroupRows, std::less<>> groups;
  for (const Team& team : teams) {
    // Seeding gives a team with no counted match a row with no results applied.
    if (!team.group.empty()) row_for(groups[team.group], team.code);
  }
  for (const Match& match : matches) {
    if (!is_counted(match)) continue;
    GroupRows& rows = groups[match.group];
    Standing& home = row_for(rows, match.home);
    Standing& away = row_for(rows, match.away);
    // Each side gets its own goals first: a 2–1 home win applies (2, 1) to home and (1, 2) to
    // away.
    apply_result_to_standing(home, *match.home_score, *match.away_score);
    apply_result_to_standing(away, *match.away_score, *match.home_score);
  }
  std::vector<GroupStanding> standings;
  standings.reserve(groups.size());
  for (auto& [group, rows] : groups) {
    GroupStanding table{.group = group};
    table.rows.reserve(rows.size());
    // Rows are moved out of the map, which is not read again.
    for (auto& [code, row] : rows) table.rows.push_back(std::move(row));
    std::ranges::sort(table.rows, compare_standing_rows);
    standings.push_back(std::move(table));
  }
  return standings;
}

Result<std::vector<GroupStanding>> build_standings(AppState& state) {
  auto teams = TRY(load_all_teams(state));
  auto matches = TRY(load_all_matches(state));
  return tally_standings(teams, matches);
}

}  // namespace kd
