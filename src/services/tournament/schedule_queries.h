#pragma once

#include <optional>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "models/overview.h"
#include "models/schedule_filter.h"
#include "state/app_state.h"
#include "util/kickoff_time.h"

namespace kd {

// The match list, narrowed by the filter when there is one.
Result<std::vector<Match>> get_schedule(AppState& state,
                                        const std::optional<ScheduleFilter>& filter);

// The matches whose kick-off falls on today's Beijing date, whatever their state.
Result<std::vector<Match>> get_today_matches(AppState& state, const UtcClock& clock = utc_now);

// Live matches, today's matches and the earliest SCHEDULED match kicking off at or after now
// (the first in list order among equal instants).
Result<Overview> build_overview(AppState& state, const UtcClock& clock = utc_now);

}  // namespace kd
