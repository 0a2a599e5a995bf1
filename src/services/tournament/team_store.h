#pragma once

#include <vector>

#include "core/error.h"
#include "database/sqlite.h"
#include "models/team.h"
#include "state/app_state.h"

namespace kd {

// Every stored team, ordered by group text and then by code.
Result<std::vector<Team>> load_all_teams(AppState& state);
// One row of (code, name_zh, name_en, group_name), each read as a text.
Result<Team> map_team_row(const db::Statement& row);
// Inserts or replaces the rows by code in one transaction; the first failure rolls all back.
Result<void> upsert_teams(AppState& state, const std::vector<Team>& teams);

}  // namespace kd
