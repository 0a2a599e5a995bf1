#pragma once

#include <string_view>

#include "models/match.h"

namespace kd {

// The text a state is written under, both to JSON and to the `status` column.
std::string_view match_status_text(MatchStatus status);

// Folds a feed word or a stored status text into one of the four states: trimmed, ASCII
// upper-cased, then compared whole; every word not listed is SCHEDULED.
MatchStatus parse_match_status(std::string_view text);

}  // namespace kd
