#pragma once

#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "models/standing.h"
#include "models/team.h"
#include "state/app_state.h"

namespace kd {

// One table per group, ascending by group text: every stored team with a group, plus every
// code that a counted match (non-empty group, FINISHED, both scores) names in its group.
std::vector<GroupStanding> tally_standings(const std::vector<Team>& teams,
                                           const std::vector<Match>& matches);

// The same over the stored teams and then the stored matches, each read under its own hold
// of the lock.
Result<std::vector<GroupStanding>> build_standings(AppState& state);

}  // namespace kd
