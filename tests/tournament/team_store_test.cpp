/*
 * Checks loading and upserting teams in a fresh migrated database: the load order, that a write is
 * all-or-nothing, and that one unreadable cell fails the whole load. Also checks the JSON form of
 * a team list.
 */
#include "services/tournament/team_store.h"

#include <gtest/gtest.h>

#include "models/team_json.h"
#include "support/database.h"
#include "support/fixtures.h"

namespace kd {
namespace {

class TeamStore : public ::testing::Test {
 protected:
  // dir is declared before state, so the directory exists when state opens its database and
  // outlives it on teardown.
  test::TempDir dir;
  std::shared_ptr<AppState> state = test::open_test_state(dir.path());
};

TEST_F(TeamStore, EmptyTableLoadsEmpty) {
  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  EXPECT_TRUE(teams->empty());
}

TEST_F(TeamStore, LoadsByGroupThenCodeWithTeamsWithoutGroupFirst) {
  // An empty group sorts before any named one, so XYZ leads. Within A the rows follow code, KOR
  // before MEX.
  ASSERT_TRUE(upsert_teams(*state, {{"MEX", "墨西哥", "Mexico", "A"},
                                    {"BRA", "巴西", "Brazil", "C"},
                                    {"KOR", "韩国", "South Korea", "A"},
                                    {"XYZ", "XYZ", "XYZ", ""}}));
  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  std::vector<std::string> codes;
  for (const auto& t : *teams) codes.push_back(t.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"XYZ", "KOR", "MEX", "BRA"}));
}

TEST_F(TeamStore, UpsertReplacesNamesAndGroupAndKeepsOtherRows) {
  ASSERT_TRUE(
      upsert_teams(*state, {{"MEX", "旧名", "Old", "B"}, {"CAN", "加拿大", "Canada", "B"}}));
  // Matching on code, the second upsert overwrites every other MEX field and leaves CAN alone.
  ASSERT_TRUE(upsert_teams(*state, {{"MEX", "墨西哥", "Mexico", "A"}}));
  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  EXPECT_EQ(*teams, (std::vector<Team>{{"MEX", "墨西哥", "Mexico", "A"},
                                       {"CAN", "加拿大", "Canada", "B"}}));
}

TEST_F(TeamStore, FailingRowRollsBackTheWholeList) {
  ASSERT_TRUE(upsert_teams(*state, {{"MEX", "墨西哥", "Mexico", "A"}}));
  // The trigger aborts only the insert of BRA. The reload shows that ARG, listed before it, was
  // undone too, and that MEX kept its old names.
  test::execute_sql(*state,
                    "CREATE TRIGGER refuse_bra BEFORE INSERT ON teams WHEN NEW.code = 'BRA' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto written = upsert_teams(*state, {{"ARG", "阿根廷", "Argentina", "J"},
                                       {"BRA", "巴西", "Brazil", "C"},
                                       {"MEX", "新名", "New", "Z"}});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code(), "DATABASE_ERROR");
  EXPECT_EQ(written.error().message(), "数据库错误: refused");
  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  EXPECT_EQ(*teams, (std::vector<Team>{{"MEX", "墨西哥", "Mexico", "A"}}));
}

TEST_F(TeamStore, NonTextCellFailsTheWholeRead) {
  // The second row holds a blob in name_en. The load returns an error rather than skipping that
  // row, though AAA is valid.
  test::execute_sql(*state,
                    "INSERT INTO teams (code, name_zh, name_en, group_name) VALUES "
                    "('AAA', 'a', 'a', 'A'), ('BBB', 'b', x'41', 'B')");
  auto teams = load_all_teams(*state);
  ASSERT_FALSE(teams);
  EXPECT_EQ(teams.error().code(), "DATABASE_ERROR");
}

TEST(TeamJson, WritesTheFourKeysInOrder) {
  EXPECT_EQ(write_teams({{"MEX", "墨西哥", "Mexico", "A"}}).dump(),
            R"([{"code":"MEX","nameZh":"墨西哥","nameEn":"Mexico","group":"A"}])");
  EXPECT_EQ(write_teams({}).dump(), "[]");
}

}  // namespace
}  // namespace kd
