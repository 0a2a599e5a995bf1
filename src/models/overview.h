#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "models/match.h"

namespace kd {

// What is on now and next: the live matches, today's matches in Beijing and the next match to
// kick off. Each list keeps the order of the match list.
struct Overview {
  std::vector<Match> live;
  std::vector<Match> today;
  std::optional<Match> next_match;
};

// {"live", "today", "nextMatch"}; nextMatch is null when there is none.
nlohmann::ordered_json write_overview(const Overview& overview);

}  // namespace kd
