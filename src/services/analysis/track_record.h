#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "state/app_state.h"

namespace kd {

// How often the model's favourite was the result, each match judged with the ratings from before
// it.
struct AiTrackRecord {
  std::int64_t revealed = 0;  // counted matches, each judged
  std::int64_t hits = 0;
  std::int64_t hit_rate = 0;  // whole percentage truncated toward zero; 0 when nothing is revealed

  bool operator==(const AiTrackRecord&) const = default;
};

AiTrackRecord compute_track_record(const std::vector<Match>& matches);
Result<AiTrackRecord> get_ai_track_record(AppState& state);

nlohmann::ordered_json write_track_record(const AiTrackRecord& record);

}  // namespace kd
