/*
 * Tests loading and upserting matches through the state's database: full round trips, ordering,
 * replacement of whole rows, all-or-nothing batches, lenient reading of stored status text, strict
 * reading of other columns, and failure on a poisoned lock. Each test gets its own fresh store,
 * and load() turns a failed read into a test failure plus an empty list.
 */
#include "services/tournament/match_store.h"

#include <gtest/gtest.h>

#include "support/match_builders.h"
#include "support/test_store.h"

namespace kd {
namespace {

using test::ids_of;
using test::with_result;

// A default MEX against RSA group A match in which only the id and the kickoff vary.
Match match(std::int64_t id, std::string kickoff) {
  return test::make_match(id, std::move(kickoff));
}

class MatchStoreTest : public ::testing::Test {
 protected:
  std::vector<Match> load() {
    auto loaded = load_all_matches(store.state());
    EXPECT_TRUE(loaded.has_value()) << loaded.error().message();
    return loaded.value_or(std::vector<Match>{});
  }
  test::TestStore store;
};

TEST_F(MatchStoreTest, EmptyTableLoadsEmptyAndEmptyUpsertSucceeds) {
  EXPECT_TRUE(load().empty());
  EXPECT_TRUE(upsert_matches(store.state(), {}).has_value());
  EXPECT_TRUE(load().empty());
}

TEST_F(MatchStoreTest, RoundTripsEveryFieldAndOrdersByKickoffTextThenId) {
  // Match 9 carries a 2–0 result, so the round trip also covers the score and status columns.
  Match finished = with_result(match(9, "2026-06-11T19:00:00Z"), 2, 0);
  ASSERT_TRUE(upsert_matches(store.state(),
                             {match(5, "2026-06-12T01:00:00Z"), finished,
                              match(3, "2026-06-11T19:00:00Z"), match(4, "2026-06-11 20:00:00")})
                  .has_value());
  // Ids 3 and 9 share a kickoff text, so id breaks the tie and 3 comes first.
  auto loaded = load();
  // Texts sort by bytes: a space after the date sorts before "T".
  EXPECT_EQ(ids_of(loaded), (std::vector<std::int64_t>{4, 3, 9, 5}));
  EXPECT_EQ(loaded[2], finished);
  // Match 4's kickoff uses a space instead of T and still converts: 20:00 UTC plus eight hours is
  // 04:00 on the next day.
  EXPECT_EQ(loaded[0].beijing_kickoff, "2026-06-12 04:00");
}

TEST_F(MatchStoreTest, UpsertReplacesEveryColumnAndTheLaterOfTwoEqualIdsStays) {
  // Match 1 starts Live at 1–1, so the second upsert can show its scores and status being reset.
  Match scored = with_result(match(1, "2026-06-11T19:00:00Z"), 1, 1, MatchStatus::Live);
  ASSERT_TRUE(
      upsert_matches(store.state(), {scored, match(2, "2026-06-12T19:00:00Z")}).has_value());

  Match renamed = match(2, "2026-06-13T19:00:00Z");
  renamed.venue = "Toronto";
  // Id 2 appears twice in one batch. The later, renamed entry is the one kept, and the kickoff "x"
  // does not survive.
  ASSERT_TRUE(
      upsert_matches(store.state(), {match(1, "2026-06-11T19:00:00Z"), match(2, "x"), renamed})
          .has_value());
  auto loaded = load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], match(1, "2026-06-11T19:00:00Z"));  // scores back to NULL, SCHEDULED
  EXPECT_EQ(loaded[1], renamed);
}

TEST_F(MatchStoreTest, UpsertFailingHalfWayLeavesTheTableAsItWas) {
  ASSERT_TRUE(upsert_matches(store.state(), {match(1, "2026-06-11T19:00:00Z")}).has_value());
  auto before = load();
  // The trigger aborts any insert of id 3, the third entry of the coming batch, after the entries
  // before it have been written.
  store.execute(
      "CREATE TRIGGER refuse_third BEFORE INSERT ON matches WHEN NEW.id = 3 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  Match changed = match(1, "2026-06-20T19:00:00Z");
  auto result = upsert_matches(
      store.state(), {changed, match(2, "2026-06-12T19:00:00Z"), match(3, "2026-06-13T19:00:00Z"),
                      match(4, "2026-06-14T19:00:00Z")});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code(), "DATABASE_ERROR");
  EXPECT_EQ(result.error().message(), "数据库错误: refused");
  // Match 1 keeps its first kickoff and id 2 is absent, so the whole batch was undone.
  EXPECT_EQ(load(), before);

  // The connection is usable again: nothing was left open.
  store.execute("DROP TRIGGER refuse_third");
  // After this upsert the table holds ids 1 and 2.
  EXPECT_TRUE(upsert_matches(store.state(), {match(2, "2026-06-12T19:00:00Z")}).has_value());
  EXPECT_EQ(load().size(), 2u);
}

TEST_F(MatchStoreTest, StoredStatusOutsideTheFourReadsBackFoldedAndIsRewrittenCanonically) {
  // Raw inserts skip the upsert and leave non-canonical status text in the table.
  store.execute(
      "INSERT INTO matches (id, utc_kickoff, status) VALUES "
      "(1, '2026-06-11T19:00:00Z', 'in_play '), (2, '2026-06-12T19:00:00Z', 'Ft'), "
      "(3, '2026-06-13T19:00:00Z', 'whatever')");
  auto loaded = load();
  ASSERT_EQ(loaded.size(), 3u);
  // Status text is folded on read: 'in_play ' with its trailing space reads as Live, 'Ft' as
  // Finished, and unknown text as Scheduled.
  EXPECT_EQ(loaded[0].status, MatchStatus::Live);
  EXPECT_EQ(loaded[1].status, MatchStatus::Finished);
  EXPECT_EQ(loaded[2].status, MatchStatus::Scheduled);

  // Writing the loaded rows back stores each status in its canonical upper-case spelling.
  ASSERT_TRUE(upsert_matches(store.state(), loaded).has_value());
  auto db = store.state().lock_db();
  ASSERT_TRUE(db.has_value());
  auto statement = (*db)->prepare("SELECT group_concat(status, ',') FROM matches ORDER BY id");
  ASSERT_TRUE(statement.has_value());
  ASSERT_TRUE(statement->step().value_or(false));
  EXPECT_EQ(statement->column_text(0).value_or(""), "LIVE,FINISHED,SCHEDULED");
}

TEST_F(MatchStoreTest, RowWithACellOfTheWrongKindFailsTheWholeRead) {
  struct Case {
    std::string_view insert;
  };
  // Each case adds a second row with text in a score column, a real number in a score column, or a
  // blob as the kickoff. One such row fails the whole load instead of being skipped.
  const Case cases[] = {
      {"INSERT INTO matches (id, utc_kickoff, home_score) VALUES (2, '2026-06-12T19:00:00Z', "
       "'two')"},
      {"INSERT INTO matches (id, utc_kickoff, away_score) VALUES (2, '2026-06-12T19:00:00Z', 1.5)"},
      {"INSERT INTO matches (id, utc_kickoff) VALUES (2, X'32303236')"},
  };
  for (const auto& c : cases) {
    // A fresh store for each case keeps one bad row out of the next case.
    test::TestStore fresh;
    ASSERT_TRUE(upsert_matches(fresh.state(), {match(1, "2026-06-11T19:00:00Z")}).has_value());
    fresh.execute(c.insert);
    auto loaded = load_all_matches(fresh.state());
    ASSERT_FALSE(loaded.has_value()) << c.insert;
    EXPECT_EQ(loaded.error().code(), "DATABASE_ERROR");
  }
}

TEST_F(MatchStoreTest, PoisonedLockFailsBothOperations) {
  // An empty upsert succeeds otherwise, so the INTERNAL answer shows the lock is checked before
  // any work is done.
  store.state().poison();
  EXPECT_EQ(load_all_matches(store.state()).error().code(), "INTERNAL");
  EXPECT_EQ(upsert_matches(store.state(), {}).error().code(), "INTERNAL");
}

}  // namespace
}  // namespace kd
