/*
 * Stores one pick outcome per match and scores the picks against the results. save_prediction
 * checks the pick text, and that the match exists and has not started, before upserting the pick.
 * load_predictions joins the stored picks with the stored matches, drops picks whose text does not
 * parse or whose match is gone, and orders the rest by kick-off. compute_prediction_stats counts
 * pending and revealed picks, hits and streaks, and works out a hit rate.
 */
#include "services/tournament/predictions.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

#include "services/tournament/match_store.h"

namespace kd {

namespace {

struct StoredPick {
  std::int64_t match_id = 0;
  std::string pick;
};

Result<std::vector<StoredPick>> read_stored_picks(AppState& state) {
  auto db = TRY(state.lock_db());
  auto query = TRY(db->prepare("SELECT match_id, pick FROM predictions"));
  std::vector<StoredPick> picks;
  while (TRY(query.step())) {
    // The two columns are read as integer and text; any failing read fails the whole list.
    picks.push_back({.match_id = TRY(query.column_int(0)), .pick = TRY(query.column_text(1))});
  }
  return picks;
}

Prediction evaluate(std::int64_t match_id, PickOutcome pick, const Match& match) {
  Prediction prediction{.match_id = match_id, .pick = pick};
  // A pick is revealed only for a finished match with both scores present; otherwise revealed
  // stays false and actual and correct stay unset.
  if (match.status == MatchStatus::Finished && match.home_score && match.away_score) {
    prediction.revealed = true;
    prediction.actual = outcome_of_score(*match.home_score, *match.away_score);
    prediction.correct = *prediction.actual == pick;
  }
  return prediction;
}

}  // namespace

Result<void> save_prediction(AppState& state, std::int64_t match_id, std::string_view pick,
                             const UtcClock& clock) {
  auto outcome = parse_pick_outcome(pick);
  if (!outcome) return fail(AppError::invalid_input(std::string(INVALID_PICK_TEXT)));
  auto matches = TRY(load_all_matches(state));
  // The matches are loaded in full and searched by id, rather than queried one at a time.
  auto match = std::ranges::find(matches, match_id, &Match::id);
  if (match == matches.end()) {
    return fail(AppError::not_found(fmt::format(fmt::runtime(MATCH_NOT_FOUND_TEXT), match_id)));
  }
  auto kickoff = parse_kickoff(match->utc_kickoff);
  // A kick-off that does not parse does not block the save; the status alone then decides.
  if (match->status != MatchStatus::Scheduled || (kickoff && *kickoff <= clock())) {
    return fail(AppError::invalid_input(std::string(MATCH_STARTED_TEXT)));
  }
  auto db = TRY(state.lock_db());
  // The upsert replaces any earlier pick for the same match and resets its created_at.
  auto upsert = TRY(db->prepare(
      "INSERT INTO predictions (match_id, pick, created_at) VALUES (?1, ?2, datetime('now')) "
      "ON CONFLICT(match_id) DO UPDATE SET pick = excluded.pick, created_at = "
      "excluded.created_at"));
  TRY(upsert.bind(1, match_id));
  TRY(upsert.bind(2, write_pick_outcome(*outcome)));
  return upsert.run();
}

Result<std::vector<Prediction>> load_predictions(AppState& state) {
  auto stored = TRY(read_stored_picks(state));
  auto matches = TRY(load_all_matches(state));
  std::map<std::int64_t, const Match*> by_id;
  // emplace keeps the first match seen for an id.
  for (const Match& match : matches) by_id.emplace(match.id, &match);

  std::vector<std::pair<std::string_view, Prediction>> keyed;
  for (const StoredPick& pick : stored) {
    auto outcome = parse_pick_outcome(pick.pick);
    auto match = by_id.find(pick.match_id);
    if (!outcome || match == by_id.end()) continue;
    keyed.emplace_back(match->second->utc_kickoff,
                       evaluate(pick.match_id, *outcome, *match->second));
  }
  // stable_sort keys on the kick-off text in byte order; picks with the same kick-off keep the
  // order in which the predictions rows were read.
  std::ranges::stable_sort(keyed, {}, &std::pair<std::string_view, Prediction>::first);
  std::vector<Prediction> predictions;
  predictions.reserve(keyed.size());
  for (auto& [kickoff, prediction] : keyed) predictions.push_back(std::move(prediction));
  return predictions;
}

PredictionStats compute_prediction_stats(const std::vector<Prediction>& predictions) {
  PredictionStats stats;
  for (const Prediction& prediction : predictions) {
    if (!prediction.revealed) {
      stats.pending += 1;
      continue;
    }
    stats.revealed += 1;
    // A revealed pick that has no correct value counts as a miss.
    if (prediction.correct.value_or(false)) {
      stats.hits += 1;
      // Streaks run in list order, and pending picks neither extend nor break them. Example: hit,
      // miss, hit, hit gives a current streak of 2 and a best streak of 2.
      stats.current_streak += 1;
      stats.best_streak = std::max(stats.best_streak, stats.current_streak);
    } else {
      stats.current_streak = 0;
    }
  }
  // Integer division truncates: 2 hits out of 3 revealed gives 66; with none revealed, hit_rate
  // keeps its default.
  if (stats.revealed > 0) stats.hit_rate = stats.hits * 100 / stats.revealed;
  return stats;
}

Result<PredictionStats> get_prediction_stats(AppState& state) {
  return compute_prediction_stats(TRY(load_predictions(state)));
}

}  // namespace kd
