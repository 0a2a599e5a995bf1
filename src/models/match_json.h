#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "models/match.h"

namespace kd {

// Every key, always, in the record's order: id, utcKickoff, beijingKickoff, stage, group, home,
// away, homeScore, awayScore (null until known), status, venue.
nlohmann::ordered_json write_match(const Match& match);
// A JSON array in list order.
nlohmann::ordered_json write_matches(const std::vector<Match>& matches);

}  // namespace kd
