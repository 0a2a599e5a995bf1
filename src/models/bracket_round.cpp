/*
 * Turns bracket rounds into a JSON array with one object per round, in the given order, each
 * round's matches written by write_matches and keys kept in insertion order.
 */
#include "models/bracket_round.h"

#include "models/match_json.h"

namespace kd {

nlohmann::ordered_json write_bracket(const std::vector<BracketRound>& rounds) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const BracketRound& round : rounds) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["stage"] = round.stage;
    entry["stageLabel"] = round.stage_label;
    entry["matches"] = write_matches(round.matches);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace kd
