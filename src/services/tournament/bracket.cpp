/*
 * Groups matches into knockout rounds. For each entry of BRACKET_ROUNDS, in order, it copies the
 * matches whose stage equals the key, keeping the input order, and drops any round that gets no
 * matches. build_bracket applies this to the stored matches.
 */
#include "services/tournament/bracket.h"

#include <algorithm>
#include <iterator>

#include "services/tournament/match_store.h"

namespace kd {

std::vector<BracketRound> collect_bracket(const std::vector<Match>& matches) {
  std::vector<BracketRound> rounds;
  for (const auto& [key, label] : BRACKET_ROUNDS) {
    BracketRound round{.stage = std::string(key), .stage_label = std::string(label)};
    std::ranges::copy_if(matches, std::back_inserter(round.matches),
                         [&](const Match& match) { return match.stage == key; });
    if (!round.matches.empty()) rounds.push_back(std::move(round));
  }
  return rounds;
}

Result<std::vector<BracketRound>> build_bracket(AppState& state) {
  return collect_bracket(TRY(load_all_matches(state)));
}

}  // namespace kd
