/*
 * Writes predictions and their statistics as ordered JSON objects. An absent actual outcome or
 * correctness becomes null instead of disappearing, so every object carries all of its keys.
 */
#include "models/prediction.h"

#include <string>

namespace kd {

nlohmann::ordered_json write_prediction(const Prediction& prediction) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["matchId"] = prediction.match_id;
  // Uses the same spelling parse_pick_outcome accepts, so a written pick reads back to the same
  // value.
  out["pick"] = std::string(write_pick_outcome(prediction.pick));
  out["revealed"] = prediction.revealed;
  out["actual"] = prediction.actual
                      ? nlohmann::ordered_json(std::string(write_pick_outcome(*prediction.actual)))
                      : nlohmann::ordered_json(nullptr);
  // A missing correctness is null, which stays distinct from false, a revealed pick that missed.
  out["correct"] = prediction.correct ? nlohmann::ordered_json(*prediction.correct)
                                      : nlohmann::ordered_json(nullptr);
  return out;
}

nlohmann::ordered_json write_predictions(const std::vector<Prediction>& predictions) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Prediction& prediction : predictions) out.push_back(write_prediction(prediction));
  return out;
}

nlohmann::ordered_json write_prediction_stats(const PredictionStats& stats) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["revealed"] = stats.revealed;
  out["hits"] = stats.hits;
  out["hitRate"] = stats.hit_rate;
  out["currentStreak"] = stats.current_streak;
  out["bestStreak"] = stats.best_streak;
  out["pending"] = stats.pending;
  return out;
}

}  // namespace kd
