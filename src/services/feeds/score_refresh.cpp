/*
 * Decides whether a score refresh is worth making. refresh_scores loads every stored match and
 * calls the football-data refresh only when some match's live window contains now. backfill_scores
 * calls the refresh unconditionally.
 */
#include "services/feeds/score_refresh.h"

#include <chrono>

#include "services/feeds/football_data.h"
#include "services/tournament/match_store.h"
#include "util/log.h"

namespace kd {

bool any_live_window_open(const std::vector<Match>& matches, UtcInstant now) {
  using std::chrono::minutes;
  for (const Match& match : matches) {
    auto kickoff = parse_kickoff(match.utc_kickoff);
    if (!kickoff) continue;
    // Example: a kick-off at 18:00 gives a window from 17:30 to 20:15, both ends included, so a
    // now of exactly 20:15 still counts.
    if (*kickoff - minutes(LIVE_WINDOW_BEFORE_MINUTES) <= now &&
        now <= *kickoff + minutes(LIVE_WINDOW_AFTER_MINUTES)) {
      return true;
    }
  }
  return false;
}

Result<std::uint64_t> refresh_scores(AppState& state, UtcInstant now) {
  const auto token = read_football_data_token(state);
  const std::vector<Match> matches = TRY(load_all_matches(state));
  if (any_live_window_open(matches, now)) return refresh_from_football_data(state, token);
  log::debug(log::SCORE, "当前不在任何比赛窗口，跳过赛中刷新");
  // Returns zero updates without making any request.
  return 0;
}

Result<std::uint64_t> backfill_scores(AppState& state) {
  return refresh_from_football_data(state, read_football_data_token(state));
}

}  // namespace kd
