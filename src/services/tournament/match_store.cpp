/*
 * Reads and writes the matches table. load_all_matches selects every row in kick-off, then id,
 * order and maps each row with map_match_row. upsert_matches writes a list through one prepared
 * insert-or-update statement inside a transaction.
 */
#include "services/tournament/match_store.h"

#include "models/match_row.h"
#include "models/match_status.h"

namespace kd {

namespace {

constexpr std::string_view SELECT_MATCHES =
    "SELECT id, utc_kickoff, stage, group_name, home, away, home_score, away_score, status, venue "
    "FROM matches ORDER BY utc_kickoff, id";

// When the id is already present, every column is overwritten, so a match is replaced whole rather
// than merged; updated_at takes the time of the write.
constexpr std::string_view UPSERT_MATCH =
    "INSERT INTO matches (id, utc_kickoff, stage, group_name, home, away, home_score, away_score, "
    "status, venue, updated_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, datetime('now')) "
    "ON CONFLICT(id) DO UPDATE SET utc_kickoff = excluded.utc_kickoff, stage = excluded.stage, "
    "group_name = excluded.group_name, home = excluded.home, away = excluded.away, "
    "home_score = excluded.home_score, away_score = excluded.away_score, "
    "status = excluded.status, venue = excluded.venue, updated_at = excluded.updated_at";

// Parameters are bound by position 1 to 10, matching the ?1 to ?10 order of UPSERT_MATCH; the
// status is stored as its text form.
Result<void> write_match_row(db::Statement& statement, const Match& match) {
  TRY(statement.bind(1, match.id));
  TRY(statement.bind(2, match.utc_kickoff));
  TRY(statement.bind(3, match.stage));
  TRY(statement.bind(4, match.group));
  TRY(statement.bind(5, match.home));
  TRY(statement.bind(6, match.away));
  TRY(statement.bind(7, match.home_score));
  TRY(statement.bind(8, match.away_score));
  TRY(statement.bind(9, match_status_text(match.status)));
  TRY(statement.bind(10, match.venue));
  // Each call rebinds all ten parameters before running, so one prepared statement serves every
  // match of the list.
  return statement.run();
}

}  // namespace

Result<std::vector<Match>> load_all_matches(AppState& state) {
  auto db = TRY(state.lock_db());
  auto statement = TRY(db->prepare(SELECT_MATCHES));
  std::vector<Match> matches;
  while (TRY(statement.step())) matches.push_back(TRY(map_match_row(statement)));
  return matches;
}

Result<void> upsert_matches(AppState& state, const std::vector<Match>& matches) {
  // The database lock is held for the whole transaction.
  auto db = TRY(state.lock_db());
  auto transaction = TRY(db::Transaction::begin(*db));
  auto statement = TRY(db->prepare(UPSERT_MATCH));
  // TRY returns on the first failing row without a commit, which leaves the transaction to roll
  // back.
  for (const Match& match : matches) TRY(write_match_row(statement, match));
  return transaction.commit();
}

}  // namespace kd
