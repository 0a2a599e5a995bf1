/*
 * Scores every match of the list, finished or not, with the ratings left after replaying all
 * counted matches. It writes the three percentages per match as a JSON array; get_pick_hints only
 * adds loading the stored matches.
 */
#include "services/analysis/pick_hints.h"

#include "services/analysis/outcome_percentages.h"
#include "services/analysis/rating_model.h"
#include "services/tournament/match_store.h"

namespace kd {

std::vector<MatchPickHint> compute_pick_hints(const std::vector<Match>& matches) {
  // One replay serves every match, rather than one replay per hint.
  const RatingMap ratings = replay_elo_ratings(matches);
  std::vector<MatchPickHint> hints;
  hints.reserve(matches.size());
  for (const auto& match : matches) {
    const OutcomePercentages percentages =
        outcome_percentages(lookup_rating(ratings, match.home), lookup_rating(ratings, match.away));
    hints.push_back({match.id, percentages.home, percentages.draw, percentages.away});
  }
  return hints;
}

Result<std::vector<MatchPickHint>> get_pick_hints(AppState& state) {
  return compute_pick_hints(TRY(load_all_matches(state)));
}

nlohmann::ordered_json write_pick_hints(const std::vector<MatchPickHint>& hints) {
  // Built in place: the list is written on every call of the picks page.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Holding a reference to the underlying array allows a reserve and emplace_back with in-place
  // field writes, so no temporary object is built and copied per hint.
  auto& items = list.get_ref<nlohmann::ordered_json::array_t&>();
  items.reserve(hints.size());
  for (const auto& hint : hints) {
    auto& item = items.emplace_back(nlohmann::ordered_json::object());
    item["matchId"] = hint.match_id;
    item["homeWinProb"] = hint.home_win_prob;
    item["drawProb"] = hint.draw_prob;
    item["awayWinProb"] = hint.away_win_prob;
  }
  return list;
}

}  // namespace kd
