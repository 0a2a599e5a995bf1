#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "state/app_state.h"

namespace kd {

struct MatchPickHint {
  std::int64_t match_id = 0;
  std::int64_t home_win_prob = 0;
  std::int64_t draw_prob = 0;
  std::int64_t away_win_prob = 0;
};

// One hint per match, in list order, whatever its state, from the ratings after every counted
// match.
std::vector<MatchPickHint> compute_pick_hints(const std::vector<Match>& matches);
Result<std::vector<MatchPickHint>> get_pick_hints(AppState& state);

nlohmann::ordered_json write_pick_hints(const std::vector<MatchPickHint>& hints);

}  // namespace kd
