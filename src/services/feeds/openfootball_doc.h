#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

struct OfScore {
  std::optional<std::vector<std::int64_t>> ft;  // full time, home first
};

// One match of the schedule document; every field may be missing.
struct OfMatch {
  std::optional<std::int64_t> num;
  std::optional<std::string> round;
  std::optional<std::string> date;
  std::optional<std::string> time;
  std::optional<std::string> team1;
  std::optional<std::string> team2;
  std::optional<OfScore> score;
  std::optional<std::string> group;
  std::optional<std::string> ground;
};

struct OpenfootballDoc {
  std::optional<std::string> name;
  std::vector<OfMatch> matches;
};

// Reads the openfootball worldcup.json document. Each record may also be written as an array of
// its field values; a repeated field, a value of the wrong kind or text after the document
// makes the whole document unreadable. The error describes the first fault.
std::expected<OpenfootballDoc, std::string> parse_openfootball_doc(std::string_view text);

}  // namespace kd
