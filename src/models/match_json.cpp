/*
 * Turns matches into JSON objects whose keys keep their insertion order, so every match object
 * lists the same keys in the same sequence. write_matches maps write_match over a list, and a
 * score that is not known is written as JSON null rather than left out.
 */
#include "models/match_json.h"

#include <string>

#include "models/match_status.h"

namespace kd {

namespace {

// An empty optional still yields a value, so the key is always present in the output.
nlohmann::ordered_json optional_integer(const std::optional<std::int64_t>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json write_match(const Match& match) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["id"] = match.id;
  out["utcKickoff"] = match.utc_kickoff;
  out["beijingKickoff"] = match.beijing_kickoff;
  out["stage"] = match.stage;
  out["group"] = match.group;
  out["home"] = match.home;
  out["away"] = match.away;
  out["homeScore"] = optional_integer(match.home_score);
  out["awayScore"] = optional_integer(match.away_score);
  out["status"] = std::string(match_status_text(match.status));
  out["venue"] = match.venue;
  return out;
}

nlohmann::ordered_json write_matches(const std::vector<Match>& matches) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Match& match : matches) out.push_back(write_match(match));
  return out;
}

}  // namespace kd
