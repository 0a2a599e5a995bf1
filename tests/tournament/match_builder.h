/*
 * Inline builders for Match values in tests. make_match fills a group match with fixed defaults
 * and derives beijing_kickoff from the UTC text. The with_ helpers return a changed copy, and
 * ids_of lists ids in order so tests can compare orderings.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/match.h"
#include "util/kickoff_time.h"

namespace kd::test {

// A group match with its Beijing text derived, as the store hands it out.
inline Match make_match(std::int64_t id, std::string kickoff, std::string home = "MEX",
                        std::string away = "RSA", std::string group = "A",
                        std::string stage = "group") {
  Match match{.id = id,
              .utc_kickoff = std::move(kickoff),
              .stage = std::move(stage),
              .group = std::move(group),
              .home = std::move(home),
              .away = std::move(away),
              .venue = "Mexico City"};
  // A kickoff changed after this call keeps the old Beijing text unless it is derived again.
  match.beijing_kickoff = to_beijing_text(match.utc_kickoff);
  return match;
}

// Takes the match by value so calls can be chained. Either score may be left empty, and the status
// defaults to Finished.
inline Match with_result(Match match, std::optional<std::int64_t> home,
                         std::optional<std::int64_t> away,
                         MatchStatus status = MatchStatus::Finished) {
  match.home_score = home;
  match.away_score = away;
  match.status = status;
  return match;
}

inline Match with_status(Match match, MatchStatus status) {
  match.status = status;
  return match;
}

inline std::vector<std::int64_t> ids_of(const std::vector<Match>& matches) {
  std::vector<std::int64_t> ids;
  for (const Match& match : matches) ids.push_back(match.id);
  return ids;
}

}  // namespace kd::test
