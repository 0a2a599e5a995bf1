#include "services/analysis/pick_hints.h"

#include <gtest/gtest.h>

#include "services/analysis/track_record.h"
#include "support/match_builders.h"

namespace kd {
namespace {

using test::finished_match;
using test::scheduled_match;

TEST(PickHints, NothingStoredGivesNoHintsAndAnEmptyRecord) {
  EXPECT_TRUE(compute_pick_hints({}).empty());
  EXPECT_EQ(write_pick_hints({}).dump(), "[]");
  EXPECT_EQ(write_track_record(compute_track_record({})).dump(),
            R"({"revealed":0,"hits":0,"hitRate":0})");
}

TEST(PickHints, OneHintPerMatchFromTheFinalRatings) {
  Match live = finished_match(3, "2026-06-13T19:00:00Z", "MEX", "TUR", 0, 4);
  live.status = MatchStatus::Live;
  const std::vector<Match> matches = {
      finished_match(1, "2026-06-11T19:00:00Z", "MEX", "TUR", 5, 0),
      scheduled_match(2, "2026-06-12T19:00:00Z", "USA", "CAN"),
      live,
  };
  // MEX rose to 1860 and TUR fell to 1740 by the 5–0; USA and CAN keep their seeds.
  EXPECT_EQ(write_pick_hints(compute_pick_hints(matches)).dump(),
            R"([{"matchId":1,"homeWinProb":57,"drawProb":20,"awayWinProb":23},)"
            R"({"matchId":2,"homeWinProb":50,"drawProb":23,"awayWinProb":27},)"
            R"({"matchId":3,"homeWinProb":57,"drawProb":20,"awayWinProb":23}])");
}

TEST(TrackRecord, JudgesEachMatchWithTheRatingsFromBeforeIt) {
  const std::vector<Match> matches = {
      // Equal sides: the home side is the favourite and wins, a hit.
      finished_match(1, "2026-06-11T19:00:00Z", "MEX", "TUR", 1, 0),
      // MEX now rated higher and held to a draw: the draw is never the favourite, a miss.
      finished_match(2, "2026-06-12T19:00:00Z", "MEX", "TUR", 0, 0),
      // TUR lower at home and beaten: the away favourite wins, a hit.
      finished_match(3, "2026-06-13T19:00:00Z", "TUR", "MEX", 0, 1),
      // Neither judged nor counted.
      scheduled_match(4, "2026-06-14T19:00:00Z", "TUR", "MEX"),
  };
  EXPECT_EQ(compute_track_record(matches), (AiTrackRecord{3, 2, 66}));

  // A miss, a miss (TUR now favoured away, a draw), a hit: one of three truncates to 33.
  const std::vector<Match> one_of_three = {
      finished_match(1, "2026-06-11T19:00:00Z", "MEX", "TUR", 0, 1),
      finished_match(2, "2026-06-12T19:00:00Z", "MEX", "TUR", 1, 1),
      finished_match(3, "2026-06-13T19:00:00Z", "TUR", "MEX", 2, 0),
  };
  EXPECT_EQ(compute_track_record(one_of_three), (AiTrackRecord{3, 1, 33}));
}

TEST(TrackRecord, EqualSidesCountAHitOnlyWhenTheHomeSideWins) {
  const auto record = compute_track_record({
      finished_match(1, "2026-06-11T19:00:00Z", "MEX", "TUR", 0, 0),
      finished_match(2, "2026-06-11T19:00:00Z", "USA", "CAN", 0, 0),
  });
  EXPECT_EQ(record.hits, 0);
}

}  // namespace
}  // namespace kd
