/*
 * Tests the score refresh. any_live_window_open decides from stored kickoffs whether the current
 * instant falls in a match window. refresh_scores contacts the football-data feed only inside such
 * a window and only with a stored token. The refresh_scores and backfill_scores commands reply
 * with a bare count or reject with an error object. The fixture serves the final feed document and
 * counts the requests that reach it.
 */
#include <gtest/gtest.h>

#include "feeds/football_data_world.h"
#include "services/feeds/score_refresh.h"
#include "services/tournament/match_store.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/openfootball_import.h"

namespace kd {
namespace {

using namespace std::chrono;

const std::string FEED_PATH = "/v4/competitions/WC/matches";

// The parse_kickoff result is dereferenced unchecked, so every text passed here must parse.
UtcInstant at(const char* text) { return *parse_kickoff(text); }

// Only the kickoff and status are set; every other field keeps its default.
Match match_at(std::string kickoff, MatchStatus status = MatchStatus::Scheduled) {
  Match m;
  m.utc_kickoff = std::move(kickoff);
  m.status = status;
  return m;
}

// The cases give a kickoff at 19:00 a closed window from 18:30 to 21:15. That is 30 minutes before
// and 135 minutes after, both ends included. One nanosecond past 21:15 is already outside.
TEST(LiveWindow, ClosedIntervalAroundEachKickoff) {
  const std::vector<Match> one = {match_at("2026-06-11T19:00:00Z")};
  const std::pair<const char*, bool> cases[] = {
      {"2026-06-11T18:29:59Z", false},
      {"2026-06-11T18:30:00Z", true},
      {"2026-06-11T19:00:00Z", true},
      {"2026-06-11T21:15:00Z", true},
      {"2026-06-11T21:15:00.000000001Z", false},
      {"2026-06-11T21:15:01Z", false},
  };
  for (const auto& [now, open] : cases) {
    SCOPED_TRACE(now);
    EXPECT_EQ(any_live_window_open(one, at(now)), open);
  }
  // A finished match still opens its window, so status plays no part.
  EXPECT_TRUE(any_live_window_open({match_at("2026-06-11T19:00:00Z", MatchStatus::Finished)},
                                   at("2026-06-11T21:00:00Z")));
  // An unparsable kickoff such as "June 11" is skipped rather than failing the check, and the
  // other match still opens the window.
  EXPECT_TRUE(any_live_window_open({match_at("June 11"), match_at("2026-06-11T19:00:00Z")},
                                   at("2026-06-11T19:00:00Z")));
  // A kickoff written with a space and no Z is not read as an instant, so it opens no window.
  EXPECT_FALSE(any_live_window_open({match_at("2026-06-11 19:00")}, at("2026-06-11T19:00:00Z")));
  EXPECT_FALSE(any_live_window_open({}, at("2026-06-11T19:00:00Z")));
}

class ScoreCommands : public ::testing::Test, protected test::FootballDataWorld {
 protected:
  void SetUp() override {
    server.serve_file(FEED_PATH, test::fixture_path("football-data/wc-2026-matches-final.json"));
  }
  std::size_t feed_requests() const { return server.requests_to(FEED_PATH).size(); }

  test::CommandHarness harness{state};
};

// At 12:00 on 2026-06-10 no window is open: the answer is 0 and there is no request. At 18:30 on
// the 11th, the first instant of match 1's window, one request is made and a positive count is
// returned.
TEST_F(ScoreCommands, RefreshOnlyInsideALiveWindow) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));

  auto outside = refresh_scores(*state, at("2026-06-10T12:00:00Z"));
  ASSERT_TRUE(outside);
  EXPECT_EQ(*outside, 0u);
  EXPECT_EQ(feed_requests(), 0u);

  // Match 1 kicks off at 19:00 UTC on 2026-06-11.
  auto inside = refresh_scores(*state, at("2026-06-11T18:30:00Z"));
  ASSERT_TRUE(inside) << inside.error().message();
  EXPECT_GT(*inside, 0u);
  EXPECT_EQ(feed_requests(), 1u);
}

// Inside a window but with no token, the answer is zero and the feed is not contacted.
TEST_F(ScoreCommands, NoTokenInsideAWindowAnswersZeroWithoutRequest) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  auto updated = refresh_scores(*state, at("2026-06-11T19:00:00Z"));
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 0u);
  EXPECT_EQ(feed_requests(), 0u);
}

// Both commands reply with plain numbers and send no event. Backfill requests the feed even with
// nothing stored, while refresh with no window makes no request, so the count stays at 2 at the
// end.
TEST_F(ScoreCommands, CommandsAnswerPlainNumbersAndSendNoEvent) {
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));
  // No stored matches: no window, no request.
  auto refreshed = harness.call("refresh_scores");
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(*refreshed, nlohmann::ordered_json(0));
  EXPECT_EQ(feed_requests(), 0u);
  // Backfill always asks the feed.
  auto backfilled = harness.call("backfill_scores");
  ASSERT_TRUE(backfilled);
  EXPECT_EQ(*backfilled, nlohmann::ordered_json(0));
  EXPECT_EQ(feed_requests(), 1u);

  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  backfilled = harness.call("backfill_scores");
  ASSERT_TRUE(backfilled);
  EXPECT_TRUE(backfilled->is_number_unsigned());
  EXPECT_GT(backfilled->get<std::uint64_t>(), 0u);
  // Long after the tournament no window is open: the command makes no request.
  refreshed = harness.call("refresh_scores");
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(*refreshed, nlohmann::ordered_json(0));
  EXPECT_EQ(feed_requests(), 2u);
  EXPECT_TRUE(harness.shell().events().empty());
}

// Failures reject with a code and message object. A feed 403 becomes INTERNAL carrying the reason
// phrase, and a dropped table becomes DATABASE_ERROR carrying the database text.
TEST_F(ScoreCommands, FailuresRejectWithTheErrorPayload) {
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));
  server.answer(FEED_PATH, {.status = 403, .body = "{}"});
  auto backfilled = harness.call("backfill_scores");
  ASSERT_FALSE(backfilled);
  EXPECT_EQ(backfilled.error(),
            (nlohmann::ordered_json{
                {"code", "INTERNAL"},
                {"message", "football-data 返回 403 Forbidden（token 无效或限流？）"}}));

  test::execute_sql(*state, "DROP TABLE matches");
  auto refreshed = harness.call("refresh_scores");
  ASSERT_FALSE(refreshed);
  EXPECT_EQ(refreshed.error()["code"], "DATABASE_ERROR");
  EXPECT_EQ(refreshed.error()["message"], "数据库错误: no such table: matches");
}

}  // namespace
}  // namespace kd
