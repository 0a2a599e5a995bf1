/*
 * Converts pick outcomes to and from text and derives the outcome of a score. Parsing compares
 * against write_pick_outcome, so the two functions cannot disagree on a spelling.
 */
#include "models/pick_outcome.h"

#include <cstdlib>
#include <string>

#include "util/text.h"

namespace kd {

std::optional<PickOutcome> parse_pick_outcome(std::string_view text) {
  std::string word = ascii_upper(trim_white_space(text));
  for (auto outcome : {PickOutcome::HomeWin, PickOutcome::Draw, PickOutcome::AwayWin}) {
    if (word == write_pick_outcome(outcome)) return outcome;
  }
  return std::nullopt;
}

std::string_view write_pick_outcome(PickOutcome outcome) {
  switch (outcome) {
    case PickOutcome::HomeWin: return "HOME_WIN";
    case PickOutcome::Draw: return "DRAW";
    case PickOutcome::AwayWin: return "AWAY_WIN";
  }
  std::abort();
}

PickOutcome outcome_of_score(std::int64_t home, std::int64_t away) {
  // Only goal counts matter: 2-1 gives HomeWin, 1-1 Draw and 0-2 AwayWin.
  if (home > away) return PickOutcome::HomeWin;
  if (home < away) return PickOutcome::AwayWin;
  return PickOutcome::Draw;
}

}  // namespace kd
