#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "models/pick_outcome.h"

namespace kd {

// One of the user's picks with its evaluation: revealed once its match is FINISHED with both
// scores; actual and correct stay empty until then.
struct Prediction {
  std::int64_t match_id = 0;
  PickOutcome pick = PickOutcome::Draw;
  bool revealed = false;
  std::optional<PickOutcome> actual;
  std::optional<bool> correct;

  bool operator==(const Prediction&) const = default;
};

// The record of the user's picks.
struct PredictionStats {
  std::int64_t revealed = 0;
  std::int64_t hits = 0;
  std::int64_t hit_rate = 0;  // whole percent, truncated; 0 when nothing is revealed
  std::int64_t current_streak = 0;
  std::int64_t best_streak = 0;
  std::int64_t pending = 0;

  bool operator==(const PredictionStats&) const = default;
};

// {"matchId", "pick", "revealed", "actual", "correct"}
nlohmann::ordered_json write_prediction(const Prediction& prediction);
nlohmann::ordered_json write_predictions(const std::vector<Prediction>& predictions);
// {"revealed", "hits", "hitRate", "currentStreak", "bestStreak", "pending"}
nlohmann::ordered_json write_prediction_stats(const PredictionStats& stats);

}  // namespace kd
