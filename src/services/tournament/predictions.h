#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "models/prediction.h"
#include "state/app_state.h"
#include "util/kickoff_time.h"

namespace kd {

inline constexpr std::string_view INVALID_PICK_TEXT = "无效的预测选项";
inline constexpr std::string_view MATCH_NOT_FOUND_TEXT = "比赛 {} 不存在";
inline constexpr std::string_view MATCH_STARTED_TEXT = "比赛已开始，无法竞猜";

// Stores or replaces the pick of a SCHEDULED match that has not kicked off yet (a kick-off text
// that does not parse does not stop it). The pick text is checked before anything is read.
Result<void> save_prediction(AppState& state, std::int64_t match_id, std::string_view pick,
                             const UtcClock& clock = utc_now);

// Every stored pick whose text is valid and whose match is stored, evaluated against its match,
// in kick-off text order (ties in match id order).
Result<std::vector<Prediction>> load_predictions(AppState& state);

// Walks the picks in their order: hits, hit rate, streaks and pending picks.
PredictionStats compute_prediction_stats(const std::vector<Prediction>& predictions);
// The statistics of the stored picks.
Result<PredictionStats> get_prediction_stats(AppState& state);

}  // namespace kd
