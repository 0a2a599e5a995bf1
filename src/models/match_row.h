#pragma once

#include "core/error.h"
#include "database/sqlite.h"
#include "models/match.h"

namespace kd {

// Reads the current row of a statement whose ten columns are id, utc_kickoff, stage,
// group_name, home, away, home_score, away_score, status, venue. Texts are taken as stored; the
// status is folded into its state and the Beijing text derived. A cell of the wrong storage
// class fails the row with its database error.
Result<Match> map_match_row(const db::Statement& row);

}  // namespace kd
