/*
 * Checks the read-only schedule queries against a temporary store: the filtered schedule, the
 * matches of the current Beijing day, and the overview that joins live matches, today's matches
 * and the next kickoff. The fixture writes matches through upsert_matches and reads them back
 * through the same state. A poisoned state shows every query failing. Clocks are lambdas that
 * return one fixed instant, so each case pins now exactly.
 */
#include "services/tournament/schedule_queries.h"

#include <gtest/gtest.h>

#include "services/tournament/match_store.h"
#include "support/match_builders.h"
#include "support/test_store.h"

namespace kd {
namespace {

using namespace std::chrono;
using test::ids_of;
using test::make_match;
using test::with_status;

// Dereferences the parse result unchecked, so callers pass only text that parse_kickoff accepts,
// such as one with a +08:00 offset.
UtcClock fixed_clock(std::string_view utc) {
  UtcInstant now = *parse_kickoff(utc);
  return [now] { return now; };
}

class ScheduleQueriesTest : public ::testing::Test {
 protected:
  void store_matches(const std::vector<Match>& matches) {
    // An ASSERT here returns only from this helper, so the calling test goes on after a failed
    // write and fails later on its own checks.
    ASSERT_TRUE(upsert_matches(store.state(), matches).has_value());
  }
  Overview overview_at(UtcInstant now) {
    auto overview = build_overview(store.state(), [now] { return now; });
    EXPECT_TRUE(overview.has_value());
    // A failed build is recorded by the EXPECT above and yields an empty Overview, so the caller's
    // checks still run.
    return overview.value_or(Overview{});
  }
  test::TestStore store;
};

TEST_F(ScheduleQueriesTest, ScheduleKeepsTheMatchesThatPassTheFilterInListOrder) {
  // The expected orders match the kickoff text sorted as text: 3 comes before 2, and the
  // unparsable 'someday' sorts last.
  store_matches({make_match(1, "2026-06-11T19:00:00Z", "MEX", "RSA", "A"),
                 make_match(2, "2026-06-12T19:00:00Z", "USA", "PAR", "D"),  // Beijing 13th
                 make_match(3, "2026-06-12T01:00:00Z", "KOR", "USA", "A"),  // Beijing 12th
                 make_match(4, "2026-07-04T19:00:00Z", "", "", "", "round_of_16"),
                 make_match(5, "someday", "USA", "BRA", "")});
  struct Case {
    std::optional<ScheduleFilter> filter;
    std::vector<std::int64_t> ids;
  };
  // Team, group and stage compare without case but must match whole, so 'US' finds nothing. The
  // date is the Beijing day, so 1 (19:00 UTC the day before) joins 3, and it matches as a prefix,
  // so 'some' finds 5. Set fields combine, which leaves only 2.
  const Case cases[] = {
      {std::nullopt, {1, 3, 2, 4, 5}},
      {ScheduleFilter{}, {1, 3, 2, 4, 5}},
      {ScheduleFilter{.team = "usa"}, {3, 2, 5}},
      {ScheduleFilter{.team = "US"}, {}},
      {ScheduleFilter{.group = "a"}, {1, 3}},
      {ScheduleFilter{.stage = "ROUND_OF_16"}, {4}},
      {ScheduleFilter{.date = "2026-06-12"}, {1, 3}},
      {ScheduleFilter{.date = "some"}, {5}},
      {ScheduleFilter{.team = "USA", .date = "2026-06-13"}, {2}},
  };
  for (const auto& c : cases) {
    auto schedule = get_schedule(store.state(), c.filter);
    ASSERT_TRUE(schedule.has_value());
    EXPECT_EQ(ids_of(*schedule), c.ids) << c.filter.has_value();
  }
}

TEST_F(ScheduleQueriesTest, TodayIsTheBeijingDateOfNowWhateverTheState) {
  // Beijing is UTC+8, so 16:00 UTC is the midnight that starts a Beijing day: 2 opens the day of
  // now and 3 closes it, while 1 and 4 fall just outside. Status plays no part, and the date-only
  // text of 5 gives no instant.
  store_matches({make_match(1, "2026-06-11T15:59:59Z"),  // 11th 23:59
                 with_status(make_match(2, "2026-06-11T16:00:00Z"), MatchStatus::Finished),
                 with_status(make_match(3, "2026-06-12T15:59:00Z"), MatchStatus::Live),
                 make_match(4, "2026-06-12T16:00:00Z"),  // 13th 00:00
                 make_match(5, "2026-06-12")});
  auto today = get_today_matches(store.state(), fixed_clock("2026-06-12T10:00:00+08:00"));
  ASSERT_TRUE(today.has_value());
  EXPECT_EQ(ids_of(*today), (std::vector<std::int64_t>{2, 3}));
}

TEST_F(ScheduleQueriesTest, OverviewOfAnEmptyStoreIsEmpty) {
  auto overview = overview_at(utc_now());
  EXPECT_TRUE(overview.live.empty());
  EXPECT_TRUE(overview.today.empty());
  EXPECT_FALSE(overview.next_match.has_value());
  // Pins the JSON key order and that an absent next match is written as null.
  EXPECT_EQ(write_overview(overview).dump(), R"({"live":[],"today":[],"nextMatch":null})");
}

TEST_F(ScheduleQueriesTest, NextMatchIsTheEarliestScheduledKickoffAtOrAfterNow) {
  const UtcInstant kickoff = *parse_kickoff("2026-06-20T18:00:00Z");
  store_matches({make_match(1, "2026-06-20T18:00:00Z")});
  struct Case {
    UtcInstant now;
    bool is_next;
  };
  // Steps of one nanosecond around the kickoff: a kickoff equal to now still counts as next, and
  // one nanosecond past it no longer does.
  const Case cases[] = {
      {kickoff - seconds(1), true},      {kickoff - nanoseconds(1), true}, {kickoff, true},
      {kickoff + nanoseconds(1), false}, {kickoff + seconds(1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overview_at(c.now).next_match.has_value(), c.is_next)
        << (c.now - kickoff).count() << " ns";
  }
}

TEST_F(ScheduleQueriesTest, NextMatchSkipsOtherStatesAndUnparsableTextsAndKeepsListOrderOnTies) {
  const UtcInstant now = *parse_kickoff("2026-06-20T12:00:00Z");
  // Only Scheduled matches with a parsable instant compete. 1 and 2 at 13:00 are Live and
  // Postponed. Of 5, 6 and 7, all at 13:00 UTC, the first in list order wins, so a later tie never
  // replaces the candidate.
  store_matches({with_status(make_match(1, "2026-06-20T13:00:00Z"), MatchStatus::Live),
                 with_status(make_match(2, "2026-06-20T13:00:00Z"), MatchStatus::Postponed),
                 make_match(3, "2026-06-20 12:30"),           // no instant
                 make_match(7, "2026-06-20T21:00:00+08:00"),  // 13:00 UTC, sorts after 9
                 make_match(9, "2026-06-20T15:00:00Z"), make_match(5, "2026-06-20T13:00:00Z"),
                 make_match(6, "2026-06-20T13:00:00Z")});
  auto overview = overview_at(now);
  ASSERT_TRUE(overview.next_match.has_value());
  EXPECT_EQ(overview.next_match->id, 5);
  EXPECT_EQ(ids_of(overview.live), (std::vector<std::int64_t>{1}));
  // Beijing 2026-06-20 20:00: everything but the unparsable text is today.
  EXPECT_EQ(ids_of(overview.today), (std::vector<std::int64_t>{1, 2, 5, 6, 9, 7}));
}

TEST_F(ScheduleQueriesTest, AnEarlierInstantLaterInTheListReplacesTheCandidate) {
  const UtcInstant now = *parse_kickoff("2026-06-20T12:00:00Z");
  // By text, the offset form sorts first although its instant is later.
  store_matches(
      {make_match(1, "2026-06-20T14:00:00-01:00"), make_match(2, "2026-06-20T14:30:00Z")});
  // 14:00 at -01:00 is 15:00 UTC, half an hour after 2, so candidate 1, found first, loses to 2 on
  // instant.
  auto overview = overview_at(now);
  ASSERT_TRUE(overview.next_match.has_value());
  EXPECT_EQ(overview.next_match->id, 2);
}

TEST_F(ScheduleQueriesTest, AFailedReadFailsEveryQuery) {
  // Once reads fail, every query returns no value, including the overloads that use the default
  // clock.
  store.state().poison();
  EXPECT_FALSE(get_schedule(store.state(), std::nullopt).has_value());
  EXPECT_FALSE(get_today_matches(store.state()).has_value());
  EXPECT_FALSE(build_overview(store.state()).has_value());
}

}  // namespace
}  // namespace kd
