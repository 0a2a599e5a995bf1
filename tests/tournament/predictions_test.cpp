/*
 * Tests prediction picks: the pure statistics and pick parsing, then saving and loading against a
 * store seeded with five matches in different states. Saving takes a clock callable, so each test
 * fixes the instant that kickoff is checked against. Loading drops picks for unknown matches or
 * with unreadable text, and reveals a result only for a finished match with both scores.
 */
#include "services/tournament/predictions.h"

#include <gtest/gtest.h>

#include "services/tournament/match_store.h"
#include "support/match_builders.h"
#include "support/test_store.h"

namespace kd {
namespace {

using namespace std::chrono;
using test::make_match;
using test::with_result;
using test::with_status;

// A revealed HomeWin pick whose actual outcome is HomeWin when correct and Draw otherwise.
Prediction revealed(std::int64_t id, bool correct) {
  return Prediction{.match_id = id,
                    .pick = PickOutcome::HomeWin,
                    .revealed = true,
                    .actual = correct ? PickOutcome::HomeWin : PickOutcome::Draw,
                    .correct = correct};
}
// An unrevealed pick with every other field left at its default.
Prediction pending(std::int64_t id) { return Prediction{.match_id = id}; }

TEST(ComputePredictionStats, CountsHitsRatesAndStreaksInPickOrder) {
  struct Case {
    std::string_view name;
    std::vector<Prediction> picks;
    PredictionStats stats;
  };
  // Pending picks neither count nor break a streak, so hit, pending, hit gives a streak of 2. The
  // rate is hits over revealed picks as a whole percent: 3 of 4 gives 75 and 1 of 3 gives 33.
  // current_streak counts hits back from the last revealed pick, and best_streak is the longest
  // run.
  const Case cases[] = {
      {"none", {}, {}},
      {"hit pending hit",
       {revealed(1, true), pending(2), revealed(3, true)},
       {.revealed = 2,
        .hits = 2,
        .hit_rate = 100,
        .current_streak = 2,
        .best_streak = 2,
        .pending = 1}},
      {"hit hit miss hit",
       {revealed(1, true), revealed(2, true), revealed(3, false), revealed(4, true)},
       {.revealed = 4, .hits = 3, .hit_rate = 75, .current_streak = 1, .best_streak = 2}},
      {"one of three",
       {revealed(1, false), revealed(2, true), revealed(3, false)},
       {.revealed = 3, .hits = 1, .hit_rate = 33, .current_streak = 0, .best_streak = 1}},
      {"only pending", {pending(1), pending(2)}, {.pending = 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(compute_prediction_stats(c.picks), c.stats) << c.name;
}

TEST(ParsePickOutcome, TrimsAndUpperCasesThenMatchesExactly) {
  EXPECT_EQ(parse_pick_outcome(" home_win\u3000"), PickOutcome::HomeWin);
  EXPECT_EQ(parse_pick_outcome("Draw"), PickOutcome::Draw);
  EXPECT_EQ(parse_pick_outcome("AWAY_WIN"), PickOutcome::AwayWin);
  // A space is not read as an underscore, so "AWAY WIN" is refused, and empty input is refused
  // too.
  EXPECT_EQ(parse_pick_outcome("AWAY WIN"), std::nullopt);
  EXPECT_EQ(parse_pick_outcome(""), std::nullopt);
}

class PredictionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Match 1 is scheduled at the fixture's kickoff, 2 is Live, 3 finished 2–1, 4 is Postponed,
    // and 5 has kickoff text that does not parse.
    ASSERT_TRUE(
        upsert_matches(store.state(),
                       {make_match(1, "2026-06-20T18:00:00Z"),
                        with_status(make_match(2, "2026-06-20T19:00:00Z"), MatchStatus::Live),
                        with_result(make_match(3, "2026-06-11T19:00:00Z"), 2, 1),
                        with_status(make_match(4, "2026-06-21T19:00:00Z"), MatchStatus::Postponed),
                        make_match(5, "not a time")})
            .has_value());
  }
  // The lambda pins the clock at now, so save_prediction compares kickoff against that fixed
  // instant.
  Result<void> save(std::int64_t id, std::string_view pick, UtcInstant now) {
    return save_prediction(store.state(), id, pick, [now] { return now; });
  }
  // Lists stored picks as id=pick in match_id order. coalesce turns group_concat's null on an
  // empty table into an empty string.
  std::string stored_picks() {
    auto db = store.state().lock_db();
    auto query = (*db)->prepare(
        "SELECT coalesce(group_concat(match_id || '=' || pick, ','), '') FROM "
        "(SELECT * FROM predictions ORDER BY match_id)");
    (void)query->step();
    return query->column_text(0).value_or("?");
  }
  // This is match 1's kickoff text, so kickoff - 1s and kickoff fall on either side of its cutoff.
  const UtcInstant kickoff = *parse_kickoff("2026-06-20T18:00:00Z");
  test::TestStore store;
};

TEST_F(PredictionsTest, SavesTheCanonicalPickUntilKickoffAndReplacesIt) {
  // One second before kickoff the pick is accepted and stored trimmed and in upper case.
  ASSERT_TRUE(save(1, " home_win ", kickoff - seconds(1)).has_value());
  EXPECT_EQ(stored_picks(), "1=HOME_WIN");
  // A second save for the same match replaces the earlier pick.
  ASSERT_TRUE(save(1, "draw", kickoff - seconds(1)).has_value());
  ASSERT_TRUE(save(5, "AWAY_WIN", kickoff).has_value());  // no instant: accepted
  EXPECT_EQ(stored_picks(), "1=DRAW,5=AWAY_WIN");
}

TEST_F(PredictionsTest, RefusesBadPicksUnknownMatchesAndStartedMatchesWritingNothing) {
  struct Case {
    std::int64_t id;
    std::string_view pick;
    UtcInstant now;
    std::string_view code;
    std::string_view message;
  };
  // The pick is checked before the match lookup: id 999 with a bad pick gets INVALID_INPUT, and
  // with a good pick NOT_FOUND. Match 1 is refused exactly at kickoff, so the cutoff includes that
  // instant. Live, finished and postponed matches are refused even well before their kickoff, so
  // the status is checked as well as the time.
  const Case cases[] = {
      {999, "WIN", kickoff, "INVALID_INPUT", "参数无效: 无效的预测选项"},
      {999, "DRAW", kickoff, "NOT_FOUND", "未找到: 比赛 999 不存在"},
      {1, "DRAW", kickoff, "INVALID_INPUT", "参数无效: 比赛已开始，无法竞猜"},
      {2, "DRAW", kickoff - hours(10), "INVALID_INPUT", "参数无效: 比赛已开始，无法竞猜"},
      {3, "DRAW", kickoff - days(30), "INVALID_INPUT", "参数无效: 比赛已开始，无法竞猜"},
      {4, "DRAW", kickoff - hours(10), "INVALID_INPUT", "参数无效: 比赛已开始，无法竞猜"},
  };
  for (const auto& c : cases) {
    auto saved = save(c.id, c.pick, c.now);
    ASSERT_FALSE(saved.has_value()) << c.id;
    EXPECT_EQ(saved.error().code(), c.code);
    EXPECT_EQ(saved.error().message(), c.message);
  }
  // No case wrote anything, not even the ones with an unknown id.
  EXPECT_EQ(stored_picks(), "");
}

TEST_F(PredictionsTest, LoadsValidPicksOfStoredMatchesInKickoffOrder) {
  // Picks for unknown match 77 and for unreadable 'maybe' are dropped, and lowercase 'draw' reads
  // as Draw.
  store.execute(
      "INSERT INTO predictions (match_id, pick) VALUES (1, 'AWAY_WIN'), (2, 'draw'), "
      "(3, 'HOME_WIN'), (4, 'maybe'), (77, 'DRAW')");
  auto predictions = load_predictions(store.state());
  ASSERT_TRUE(predictions.has_value());
  // Kickoff order puts match 3 on June 11 ahead of matches 1 and 2 on June 20.
  ASSERT_EQ(predictions->size(), 3u);
  // Match 3 finished 2–1, so its outcome is HomeWin and the HomeWin pick is revealed as correct.
  EXPECT_EQ((*predictions)[0], (Prediction{.match_id = 3,
                                           .pick = PickOutcome::HomeWin,
                                           .revealed = true,
                                           .actual = PickOutcome::HomeWin,
                                           .correct = true}));
  EXPECT_EQ((*predictions)[1], (Prediction{.match_id = 1, .pick = PickOutcome::AwayWin}));
  EXPECT_EQ((*predictions)[2], (Prediction{.match_id = 2, .pick = PickOutcome::Draw}));
  // Unrevealed picks still write actual and correct, as null.
  EXPECT_EQ(
      write_predictions(*predictions).dump(),
      R"([{"matchId":3,"pick":"HOME_WIN","revealed":true,"actual":"HOME_WIN","correct":true},)"
      R"({"matchId":1,"pick":"AWAY_WIN","revealed":false,"actual":null,"correct":null},)"
      R"({"matchId":2,"pick":"DRAW","revealed":false,"actual":null,"correct":null}])");
}

TEST_F(PredictionsTest, AFinishedMatchWithOneScoreKeepsItsPickPending) {
  // Rewrites match 1 as finished with only a home score.
  ASSERT_TRUE(upsert_matches(store.state(),
                             {with_result(make_match(1, "2026-06-20T18:00:00Z"), 1, std::nullopt)})
                  .has_value());
  store.execute("INSERT INTO predictions (match_id, pick) VALUES (1, 'DRAW')");
  // With one score missing the result stays hidden, so the pick counts as pending and the stats
  // still succeed.
  auto stats = get_prediction_stats(store.state());
  ASSERT_TRUE(stats.has_value());
  EXPECT_EQ(*stats, (PredictionStats{.pending = 1}));
  EXPECT_EQ(write_prediction_stats(*stats).dump(),
            R"({"revealed":0,"hits":0,"hitRate":0,"currentStreak":0,"bestStreak":0,"pending":1})");
}

TEST_F(PredictionsTest, SimultaneousKickoffsKeepMatchIdOrder) {
  // Matches 8 and 6 share match 1's kickoff.
  ASSERT_TRUE(upsert_matches(store.state(), {make_match(8, "2026-06-20T18:00:00Z"),
                                             make_match(6, "2026-06-20T18:00:00Z")})
                  .has_value());
  store.execute(
      "INSERT INTO predictions (match_id, pick) VALUES (8, 'DRAW'), (1, 'DRAW'), (6, 'DRAW')");
  auto predictions = load_predictions(store.state());
  ASSERT_TRUE(predictions.has_value());
  std::vector<std::int64_t> ids;
  for (const auto& p : *predictions) ids.push_back(p.match_id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 6, 8}));
}

}  // namespace
}  // namespace kd
