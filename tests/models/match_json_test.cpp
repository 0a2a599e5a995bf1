/*
 * write_match turns a Match into JSON with camelCase keys in a fixed order, null scores until
 * scores are set, and the status as an uppercase word. write_matches keeps list order.
 */
#include "models/match_json.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(WriteMatch, WritesEveryKeyInOrderWithNullScoresUntilKnown) {
  Match match{.id = 1,
              .utc_kickoff = "2026-06-11T19:00:00Z",
              .beijing_kickoff = "2026-06-12 03:00",
              .stage = "group",
              .group = "A",
              .home = "MEX",
              .away = "RSA",
              .status = MatchStatus::Scheduled,
              .venue = "Mexico City"};
  // The dump is compared as one string, so key order and the null scores are part of the contract.
  EXPECT_EQ(write_match(match).dump(),
            R"({"id":1,"utcKickoff":"2026-06-11T19:00:00Z","beijingKickoff":"2026-06-12 03:00",)"
            R"("stage":"group","group":"A","home":"MEX","away":"RSA","homeScore":null,)"
            R"("awayScore":null,"status":"SCHEDULED","venue":"Mexico City"})");

  // Setting scores and a finished status shows that numbers replace the nulls and the status word
  // follows the enum.
  match.home_score = 0;
  match.away_score = 2;
  match.status = MatchStatus::Finished;
  auto written = write_match(match);
  EXPECT_EQ(written["homeScore"], 0);
  EXPECT_EQ(written["awayScore"], 2);
  EXPECT_EQ(written["status"], "FINISHED");
}

TEST(WriteMatches, WritesAnArrayInListOrder) {
  // An empty list writes as an empty array, not null.
  EXPECT_EQ(write_matches({}).dump(), "[]");
  auto written = write_matches({Match{.id = 7}, Match{.id = 3}});
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0]["id"], 7);
  EXPECT_EQ(written[1]["id"], 3);
}

}  // namespace
}  // namespace kd
