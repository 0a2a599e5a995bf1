#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kd {

// The outcome of a pick or of a finished match.
enum class PickOutcome { HomeWin, Draw, AwayWin };

// Trimmed and ASCII upper-cased, then "HOME_WIN", "DRAW" or "AWAY_WIN"; none otherwise.
std::optional<PickOutcome> parse_pick_outcome(std::string_view text);
std::string_view write_pick_outcome(PickOutcome outcome);

// The outcome of a score: home goals against away goals.
PickOutcome outcome_of_score(std::int64_t home, std::int64_t away);

}  // namespace kd
