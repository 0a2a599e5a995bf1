#pragma once

#include <cstdint>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "state/app_state.h"
#include "util/kickoff_time.h"

namespace kd {

// A match's live window: from this long before its kick-off to this long after, both ends in.
inline constexpr std::int64_t LIVE_WINDOW_BEFORE_MINUTES = 30;
inline constexpr std::int64_t LIVE_WINDOW_AFTER_MINUTES = 135;

// Whether some match, whatever its state, has `now` inside its live window; matches whose
// kick-off does not parse have none.
bool any_live_window_open(const std::vector<Match>& matches, UtcInstant now);

// The football-data refresh, but only while a live window is open at `now`.
Result<std::uint64_t> refresh_scores(AppState& state, UtcInstant now);
// The football-data refresh, always.
Result<std::uint64_t> backfill_scores(AppState& state);

}  // namespace kd
