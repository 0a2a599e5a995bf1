/*
 * Builders for hand-made test matches. scheduled_match sets the id, one kick-off text for both the
 * UTC and Beijing fields, group stage A and the two team texts, and leaves the scores unset.
 * finished_match adds both scores and Finished status on top of that.
 */
#pragma once

#include <cstdint>
#include <string>

#include "models/match.h"

namespace kd::test {

inline Match scheduled_match(std::int64_t id, std::string kickoff, std::string home,
                             std::string away) {
  Match match;
  match.id = id;
  match.utc_kickoff = std::move(kickoff);
  match.beijing_kickoff = match.utc_kickoff;
  match.stage = "group";
  match.group = "A";
  match.home = std::move(home);
  match.away = std::move(away);
  return match;
}

inline Match finished_match(std::int64_t id, std::string kickoff, std::string home,
                            std::string away, std::int64_t home_goals, std::int64_t away_goals) {
  Match match = scheduled_match(id, std::move(kickoff), std::move(home), std::move(away));
  match.home_score = home_goals;
  match.away_score = away_goals;
  match.status = MatchStatus::Finished;
  return match;
}

}  // namespace kd::test
