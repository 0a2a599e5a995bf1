/*
 * parse_match_status folds the status words seen in feeds into four states. match_status_text
 * gives each state a word that parses back to it.
 */
#include "models/match_status.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(ParseMatchStatus, FoldsFeedWordsIntoFourStates) {
  struct Case {
    std::string_view word;
    MatchStatus status;
  };
  const Case cases[] = {
      {"SCHEDULED", MatchStatus::Scheduled}, {"", MatchStatus::Scheduled},
      {"TIMED", MatchStatus::Scheduled},     {"HALF-TIME", MatchStatus::Scheduled},
      {"IN_PLAY", MatchStatus::Live},        {"in_play ", MatchStatus::Live},
      {"LIVE", MatchStatus::Live},           {"Paused", MatchStatus::Live},
      {"HALFTIME", MatchStatus::Live},       {"half_time", MatchStatus::Live},
      {"finished", MatchStatus::Finished},   {"Ft", MatchStatus::Finished},
      {" AET", MatchStatus::Finished},       {"PEN", MatchStatus::Finished},
      {"AWARDED", MatchStatus::Finished},    {"COMPLETE", MatchStatus::Finished},
      {"POSTPONED", MatchStatus::Postponed}, {"SUSPENDED", MatchStatus::Postponed},
      {"CANCELLED", MatchStatus::Postponed}, {"\u3000canceled\u3000", MatchStatus::Postponed},
      {"FİNISHED", MatchStatus::Scheduled},  // dotted capital I is not ASCII
  };
  for (const auto& c : cases) EXPECT_EQ(parse_match_status(c.word), c.status) << c.word;
}

// Each state's text parses back to that same state, so the text can be stored and read again.
TEST(MatchStatusText, IsTheCanonicalWordThatReadsBackAsItsState) {
  for (auto status :
       {MatchStatus::Scheduled, MatchStatus::Live, MatchStatus::Finished, MatchStatus::Postponed}) {
    EXPECT_EQ(parse_match_status(match_status_text(status)), status);
  }
  EXPECT_EQ(match_status_text(MatchStatus::Postponed), "POSTPONED");
}

}  // namespace
}  // namespace kd
