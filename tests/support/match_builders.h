/*
 * Builds Match values for tests. make_match gives a group match like the store's, with its Beijing
 * text computed. scheduled_match gives a bare match whose Beijing text is a copy of the UTC text.
 * with_result and with_status take a match by value and return a changed copy, so they chain;
 * finished_match chains scheduled_match into with_result. ids_of lists the ids in order, for
 * comparing query results.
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
  // Set after construction because it needs utc_kickoff, which the initialiser has just moved in
  // from kickoff.
  match.beijing_kickoff = to_beijing_text(match.utc_kickoff);
  return match;
}

inline Match with_result(Match match, std::optional<std::int64_t> home,
                         std::optional<std::int64_t> away,
                         MatchStatus status = MatchStatus::Finished) {
  // Either score may be nullopt, which builds a match with a partial or missing result while the
  // status still defaults to Finished.
  match.home_score = home;
  match.away_score = away;
  match.status = status;
  return match;
}

inline Match with_status(Match match, MatchStatus status) {
  match.status = status;
  return match;
}

// A bare group match of group A for the rating model, its Beijing text the UTC one.
inline Match scheduled_match(std::int64_t id, std::string kickoff, std::string home,
                             std::string away) {
  // Starts from default values, so fields not set here, such as venue and the scores, keep Match's
  // defaults.
  Match match;
  match.id = id;
  match.utc_kickoff = std::move(kickoff);
  // Copied, not converted with to_beijing_text, so both fields hold the same string.
  match.beijing_kickoff = match.utc_kickoff;
  match.stage = "group";
  match.group = "A";
  match.home = std::move(home);
  match.away = std::move(away);
  return match;
}

inline Match finished_match(std::int64_t id, std::string kickoff, std::string home,
                            std::string away, std::int64_t home_goals, std::int64_t away_goals) {
  // The goal counts become engaged optionals, and the status defaults to Finished.
  return with_result(scheduled_match(id, std::move(kickoff), std::move(home), std::move(away)),
                     home_goals, away_goals);
}

inline std::vector<std::int64_t> ids_of(const std::vector<Match>& matches) {
  std::vector<std::int64_t> ids;
  for (const Match& match : matches) ids.push_back(match.id);
  return ids;
}

}  // namespace kd::test
