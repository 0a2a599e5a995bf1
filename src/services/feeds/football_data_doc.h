#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

struct FdTeam {
  std::optional<std::string> tla;
  std::optional<std::string> name;
};

// One side's goals as the feed gives them: a whole number, or, for any other value (a fraction,
// 1e30, a text, a number past 64 bits), that value's JSON text for the log, so that the match it
// belongs to can be passed over while the rest of the answer is read.
using FdGoals = std::expected<std::int64_t, std::string>;

struct FdScoreLine {
  std::optional<FdGoals> home;
  std::optional<FdGoals> away;
};

struct FdScore {
  std::optional<FdScoreLine> full_time;
};

struct FdMatch {
  std::optional<std::string> utc_date;
  std::optional<std::string> status;
  std::optional<FdTeam> home_team;
  std::optional<FdTeam> away_team;
  std::optional<FdScore> score;
};

struct FdDoc {
  std::vector<FdMatch> matches;
};

// Reads a football-data matches answer, skipping every key it does not use. Each record may
// also be an array of its fields; a repeated field, a value of the wrong kind (other than a
// side's goals) or text after the document makes the whole document unreadable.
std::expected<FdDoc, std::string> parse_football_data_doc(std::string_view text);

}  // namespace kd
