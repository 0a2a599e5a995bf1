#pragma once

#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "state/app_state.h"

namespace kd {

// Every stored match, ordered by the kick-off text (byte order) and then by id; read under one
// hold of the lock. A row that cannot be read fails the whole read.
Result<std::vector<Match>> load_all_matches(AppState& state);

// Inserts or wholly replaces each match by id, in list order, in one transaction: the first
// failure rolls everything back, so the table is as it was before the call.
Result<void> upsert_matches(AppState& state, const std::vector<Match>& matches);

}  // namespace kd
