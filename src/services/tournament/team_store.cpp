/*
 * Reads and writes the teams table through the shared connection. Each function holds the database
 * lock through DbGuard for its whole run. upsert_teams also puts all its rows in one transaction,
 * so an error returns before the commit is reached.
 */
#include "services/tournament/team_store.h"

namespace kd {

namespace {

constexpr std::string_view SELECT_TEAMS =
    "SELECT code, name_zh, name_en, group_name FROM teams ORDER BY group_name, code";

// For a code that already exists, the names, group and time stamp are overwritten with the
// incoming values; ?1 to ?4 are bound for each team.
constexpr std::string_view UPSERT_TEAM =
    "INSERT INTO teams (code, name_zh, name_en, group_name, updated_at)\n"
    "VALUES (?1, ?2, ?3, ?4, datetime('now'))\n"
    "ON CONFLICT(code) DO UPDATE SET\n"
    "name_zh = excluded.name_zh,\n"
    "name_en = excluded.name_en,\n"
    "group_name = excluded.group_name,\n"
    "updated_at = excluded.updated_at";

}  // namespace

Result<Team> map_team_row(const db::Statement& row) {
  Team team;
  // Column indices follow the SELECT_TEAMS column order; any failed column read fails the whole
  // row.
  team.code = TRY(row.column_text(0));
  team.name_zh = TRY(row.column_text(1));
  team.name_en = TRY(row.column_text(2));
  team.group = TRY(row.column_text(3));
  return team;
}

Result<std::vector<Team>> load_all_teams(AppState& state) {
  DbGuard db = TRY(state.lock_db());
  db::Statement query = TRY(db->prepare(SELECT_TEAMS));
  std::vector<Team> teams;
  while (TRY(query.step())) teams.push_back(TRY(map_team_row(query)));
  return teams;
}

Result<void> upsert_teams(AppState& state, const std::vector<Team>& teams) {
  DbGuard db = TRY(state.lock_db());
  db::Transaction transaction = TRY(db::Transaction::begin(*db));
  {
    db::Statement upsert = TRY(db->prepare(UPSERT_TEAM));
    for (const Team& team : teams) {
      TRY(upsert.bind(1, team.code));
      TRY(upsert.bind(2, team.name_zh));
      TRY(upsert.bind(3, team.name_en));
      TRY(upsert.bind(4, team.group));
      TRY(upsert.run());
    }
  }
  // Only this line commits; any TRY return above leaves the transaction uncommitted.
  return transaction.commit();
}

}  // namespace kd
