/*
 * Drives tournament commands through the full dispatcher over a store seeded with two group
 * matches, checking how arguments are decoded and how replies come back. An argument that fails to
 * decode is answered as a bare string naming the key and the command. A failure inside a handler
 * is answered as an object with a code and a message. Poisoning the state tells the two apart:
 * decoding errors still appear unchanged, while any handler that reads the store answers INTERNAL.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "services/tournament/match_store.h"
#include "support/command_harness.h"
#include "support/match_builders.h"
#include "support/test_store.h"

namespace kd {
namespace {

using nlohmann::json;

class TournamentCommandsTest : public ::testing::Test {
 protected:
  // Match 1 is MEX against RSA in group A and match 2 is USA against PAR in group D, so team and
  // group filters each keep one of them.
  void SetUp() override {
    ASSERT_TRUE(upsert_matches(store.state(),
                               {test::make_match(1, "2026-06-11T19:00:00Z", "MEX", "RSA", "A"),
                                test::make_match(2, "2026-06-12T19:00:00Z", "USA", "PAR", "D")})
                    .has_value());
  }
  // Collects ids in reply order. A rejected reply records a failure and yields an empty list, so
  // the caller's comparison fails too.
  std::vector<std::int64_t> schedule_ids(const json& args) {
    auto reply = commands.call("get_schedule", args);
    EXPECT_TRUE(reply.has_value()) << reply.error().dump();
    std::vector<std::int64_t> ids;
    if (reply) {
      for (const auto& match : *reply) ids.push_back(match["id"].get<std::int64_t>());
    }
    return ids;
  }
  test::TestStore store;
  test::CommandHarness commands{store.shared()};
};

TEST_F(TournamentCommandsTest, ScheduleFilterArrivesInEveryAcceptedForm) {
  struct Case {
    json args;
    std::vector<std::int64_t> ids;
  };
  // Missing, null, empty and unknown-keyed filters all mean no filter. The team filter ignores
  // case, so usa keeps match 2. The array form is read by position, and "a" in its second slot
  // keeps only match 1.
  const Case cases[] = {
      {json::object(), {1, 2}},
      {{{"filter", nullptr}}, {1, 2}},
      {{{"filter", json::object()}}, {1, 2}},
      {{{"filter", {{"unknown", 1}}}}, {1, 2}},
      {{{"filter", {{"team", "usa"}}}}, {2}},
      {{{"filter", json::array({nullptr, "a", nullptr, nullptr})}}, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(schedule_ids(c.args), c.ids) << c.args.dump();
}

TEST_F(TournamentCommandsTest, ScheduleFilterOfAnotherShapeIsRejectedBeforeTheStoreIsRead) {
  store.state().poison();  // a body that ran would answer an error payload instead
  struct Case {
    json filter;
    std::string_view reason;
  };
  // Each reason is the decoder's text for that shape. An array must have exactly four elements,
  // and a known key must hold a string.
  const Case cases[] = {
      {"A", "invalid type: string \"A\", expected struct ScheduleFilter"},
      {12, "invalid type: integer `12`, expected struct ScheduleFilter"},
      {false, "invalid type: boolean `false`, expected struct ScheduleFilter"},
      {json::array({nullptr, "A", nullptr}),
       "invalid length 3, expected struct ScheduleFilter with 4 elements"},
      {{{"group", 1}}, "invalid type: integer `1`, expected a string"},
  };
  for (const auto& c : cases) {
    auto reply = commands.call("get_schedule", {{"filter", c.filter}});
    ASSERT_FALSE(reply.has_value());
    // Decoding rejections are a plain JSON string, not a code and message object.
    EXPECT_EQ(reply.error(),
              json(fmt::format("invalid args `filter` for command `get_schedule`: {}", c.reason)));
  }
}

TEST_F(TournamentCommandsTest, QueriesAnswerTheirRecordsAndFailuresAsPayloads) {
  // The test checks key order as well as the keys: live, today, nextMatch.
  auto overview = commands.call("get_overview");
  ASSERT_TRUE(overview.has_value());
  std::vector<std::string> keys;
  for (const auto& [key, value] : overview->items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"live", "today", "nextMatch"}));

  auto bracket = commands.call("get_bracket");
  ASSERT_TRUE(bracket.has_value());
  EXPECT_EQ(*bracket, json::array());
  auto teams = commands.call("get_teams");
  ASSERT_TRUE(teams.has_value());
  EXPECT_EQ(*teams, json::array());
  auto standings = commands.call("get_standings");
  ASSERT_TRUE(standings.has_value());
  EXPECT_EQ(*standings, json::array());  // no stored teams and no finished match
  EXPECT_TRUE(commands.call("get_today_matches").has_value());

  // After poisoning, every query that needs no arguments fails inside its body, so each reply is
  // an object whose code is INTERNAL rather than a decode string.
  store.state().poison();
  for (std::string_view name :
       {"get_schedule", "get_today_matches", "get_teams", "get_standings", "get_bracket",
        "get_overview", "get_favorites", "get_predictions", "get_prediction_stats"}) {
    auto reply = commands.call(name);
    ASSERT_FALSE(reply.has_value()) << name;
    EXPECT_EQ((*reply.error().find("code")), "INTERNAL") << name;
  }
}

TEST_F(TournamentCommandsTest, PicksCommandsReadTheirKeysAndAnswerTheirShapes) {
  // add_favorite answers null and stores the code trimmed and upper-cased. remove_favorite matches
  // regardless of case and answers true when a row was removed.
  EXPECT_EQ(commands.call("add_favorite", {{"code", " kor "}}).value(), nullptr);
  EXPECT_EQ(commands.call("get_favorites").value(), json::array({"KOR"}));
  EXPECT_EQ(commands.call("remove_favorite", {{"code", "kor"}}).value(), true);
  // A blank code decodes, because it is a string, but the body refuses it, so the error is a code
  // and message object.
  EXPECT_EQ(commands.call("add_favorite", {{"code", " "}}).error(),
            json({{"code", "INVALID_INPUT"}, {"message", "参数无效: 球队码不能为空"}}));

  // matchId must be a JSON integer; a numeric string is refused while decoding.
  EXPECT_EQ(commands.call("save_prediction", {{"matchId", "1"}, {"pick", "DRAW"}}).error(),
            json("invalid args `matchId` for command `save_prediction`: invalid type: string "
                 "\"1\", expected i64"));
  EXPECT_EQ(commands.call("save_prediction", {{"matchId", 1}}).error(),
            json("invalid args `pick` for command `save_prediction`: command save_prediction "
                 "missing required key pick"));
  // Both keys decode here, so this refusal comes from the body and carries a code and message
  // object.
  EXPECT_EQ(commands.call("save_prediction", {{"matchId", 1}, {"pick", "DRAW"}}).error(),
            json({{"code", "INVALID_INPUT"}, {"message", "参数无效: 比赛已开始，无法竞猜"}}));
  EXPECT_EQ(commands.call("get_predictions").value(), json::array());
  // With no stored predictions the stats still answer, with a hit rate of 0.
  EXPECT_EQ(commands.call("get_prediction_stats").value()["hitRate"], 0);
}

}  // namespace
}  // namespace kd
