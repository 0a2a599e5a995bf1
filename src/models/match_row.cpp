/*
 * Builds a Match from one result row by fixed column positions, so the statement's select list
 * must keep exactly that column order.
 */
#include "models/match_row.h"

#include "models/match_status.h"
#include "models/score.h"
#include "util/kickoff_time.h"

namespace kd {

Result<Match> map_match_row(const db::Statement& row) {
  Match match;
  match.id = TRY(row.column_int(0));
  match.utc_kickoff = TRY(row.column_text(1));
  match.stage = TRY(row.column_text(2));
  match.group = TRY(row.column_text(3));
  match.home = TRY(row.column_text(4));
  match.away = TRY(row.column_text(5));
  match.home_score = plausible_score(TRY(row.column_optional_int(6)));
  match.away_score = plausible_score(TRY(row.column_optional_int(7)));
  match.status = parse_match_status(TRY(row.column_text(8)));
  match.venue = TRY(row.column_text(9));
  // Derived last from the UTC text already read; no Beijing column exists in the row.
  match.beijing_kickoff = to_beijing_text(match.utc_kickoff);
  return match;
}

}  // namespace kd
