/*
 * Checks has_live_match through both the shared state and the app handle. It is true only when a
 * stored match has Live status, whatever the kick-off times. It is false whenever the matches
 * cannot be read or no shared state exists yet.
 */
#include <gtest/gtest.h>

#include "app/tray_actions.h"
#include "tray_world.h"

namespace kd {
namespace {

using test::match_with;

TEST(LiveCheck, OnlyAStoredLiveStateCounts) {
  struct Case {
    const char* name;
    std::vector<Match> matches;
    bool live;
  };
  const Case cases[] = {
      {"nothing stored", {}, false},
      {"scheduled, finished and postponed",
       {match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Finished, 2, 0),
        match_with(2, "2000-01-01T00:00:00Z", MatchStatus::Scheduled),
        match_with(3, "2026-06-12T02:00:00Z", MatchStatus::Postponed)},
       false},
      {"one live among others",
       {match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Finished, 2, 0),
        match_with(2, "2030-01-01T00:00:00Z", MatchStatus::Live)},
       true},
  };
  for (const Case& c : cases) {
    test::TrayWorld world;
    world.store(c.matches);
    EXPECT_EQ(has_live_match(world.state()), c.live) << c.name;
    EXPECT_EQ(has_live_match(world.app()), c.live) << c.name;
  }
}

TEST(LiveCheck, AFailedReadCountsAsNothingLive) {
  test::TrayWorld world;
  world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Live)});
  // A text score makes reading the matches fail, and the live row is then not reported.
  world.execute("UPDATE matches SET home_score = 'two'");
  EXPECT_FALSE(has_live_match(world.state()));
  world.execute("DROP TABLE matches");
  EXPECT_FALSE(has_live_match(world.state()));
}

// An app handle with no shared state yet gives false.
TEST(LiveCheck, NoSharedStateYetCountsAsNothingLive) {
  RecordingShell shell;
  Runtime runtime(1);
  AppHandle app(shell, runtime);
  EXPECT_FALSE(has_live_match(app));
}

}  // namespace
}  // namespace kd
