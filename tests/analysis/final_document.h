#pragma once

#include <vector>

#include "models/match.h"

namespace kd::test {

// The matches of the real document after the final, read here on their own: id from "num",
// kick-off from the date and the "13:00 UTC-6" time, codes from the team table, the full-time
// score, FINISHED.
std::vector<Match> read_final_document_matches();

}  // namespace kd::test
