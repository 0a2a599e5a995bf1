/*
 * A match as the program holds it: scores stay empty until known, status starts as Scheduled, and
 * the defaulted equality compares every field, scores included.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kd {

enum class MatchStatus { Scheduled, Live, Finished, Postponed };

struct Match {
  std::int64_t id = 0;
  std::string utc_kickoff;
  std::string beijing_kickoff;
  std::string stage;
  std::string group;
  std::string home;
  std::string away;
  std::optional<std::int64_t> home_score;
  std::optional<std::int64_t> away_score;
  MatchStatus status = MatchStatus::Scheduled;
  std::string venue;

  bool operator==(const Match&) const = default;
};

}  // namespace kd
