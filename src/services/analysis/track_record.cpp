/*
 * Measures how often the rating model's favourite matched the real result. compute_track_record
 * replays the counted matches. In the callback that runs before each match is applied, it compares
 * the favourite from that moment's ratings with the final score, and the totals become a
 * whole-number hit rate.
 */
#include "services/analysis/track_record.h"

#include "services/analysis/rating_model.h"
#include "services/tournament/match_store.h"

namespace kd {

namespace {

enum class Outcome { HomeWin, Draw, AwayWin };

// Ties go to home, then draw; the draw share never reaches the larger side's, so it is never the
// favourite in practice.
Outcome favourite(const OutcomeProbabilities& p) {
  if (p.home >= p.draw && p.home >= p.away) return Outcome::HomeWin;
  if (p.draw >= p.away) return Outcome::Draw;
  return Outcome::AwayWin;
}

Outcome result(const Match& match) {
  if (*match.home_score > *match.away_score) return Outcome::HomeWin;
  if (*match.home_score == *match.away_score) return Outcome::Draw;
  return Outcome::AwayWin;
}

}  // namespace

AiTrackRecord compute_track_record(const std::vector<Match>& matches) {
  AiTrackRecord record;
  replay_counted_matches(matches, [&](const Match& match, double home, double away) {
    ++record.revealed;
    if (favourite(compute_outcome_probabilities(home, away)) == result(match)) ++record.hits;
  });
  // Integer division truncates, so 2 hits of 3 give 66. With nothing revealed the rate is set to 0
  // instead of dividing by zero.
  record.hit_rate = record.revealed == 0 ? 0 : record.hits * 100 / record.revealed;
  return record;
}

Result<AiTrackRecord> get_ai_track_record(AppState& state) {
  return compute_track_record(TRY(load_all_matches(state)));
}

nlohmann::ordered_json write_track_record(const AiTrackRecord& record) {
  return {{"revealed", record.revealed}, {"hits", record.hits}, {"hitRate", record.hit_rate}};
}

}  // namespace kd
