/*
 * Maps the four match states to and from text. match_status_text gives the one written form of
 * each state, while parse_match_status accepts many feed spellings through a fixed table and
 * treats anything unknown as scheduled.
 */
#include "models/match_status.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "util/text.h"

namespace kd {

namespace {

// Checked in this order; the first equal word decides.
constexpr std::array<std::pair<std::string_view, MatchStatus>, 15> FOLDED_WORDS{{
    {"IN_PLAY", MatchStatus::Live},
    {"LIVE", MatchStatus::Live},
    {"PAUSED", MatchStatus::Live},
    {"HALFTIME", MatchStatus::Live},
    {"HALF_TIME", MatchStatus::Live},
    {"FINISHED", MatchStatus::Finished},
    {"FT", MatchStatus::Finished},
    {"AET", MatchStatus::Finished},
    {"PEN", MatchStatus::Finished},
    {"AWARDED", MatchStatus::Finished},
    {"COMPLETE", MatchStatus::Finished},
    {"POSTPONED", MatchStatus::Postponed},
    {"SUSPENDED", MatchStatus::Postponed},
    {"CANCELLED", MatchStatus::Postponed},
    {"CANCELED", MatchStatus::Postponed},
}};

}  // namespace

std::string_view match_status_text(MatchStatus status) {
  switch (status) {
    case MatchStatus::Scheduled: return "SCHEDULED";
    case MatchStatus::Live: return "LIVE";
    case MatchStatus::Finished: return "FINISHED";
    case MatchStatus::Postponed: return "POSTPONED";
  }
  // Reached only for a value outside the four enumerators, such as one cast from a bad integer;
  // the process stops rather than write an unknown status.
  std::abort();
}

MatchStatus parse_match_status(std::string_view text) {
  std::string word = ascii_upper(trim_white_space(text));
  for (const auto& [feed_word, status] : FOLDED_WORDS) {
    if (word == feed_word) return status;
  }
  // "SCHEDULED" itself is not in the table and lands here as well.
  return MatchStatus::Scheduled;
}

}  // namespace kd
