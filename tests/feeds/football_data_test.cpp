/*
 * Tests the football-data refresh against a loopback server that serves the final-tournament feed.
 * It covers where the token comes from, the request that is sent, and failure texts that leave
 * stored matches untouched. It also covers how feed records are matched to stored matches by UTC
 * date and team codes before scores and states are written. FootballDataWorld supplies the state,
 * secrets, store and server; each test imports an openfootball fixture, then edits the served
 * feed. The log capture shows what skipped scores and the token leave in the log.
 */
#include "services/feeds/football_data.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "config/secrets.h"
#include "feeds/football_data_world.h"
#include "services/tournament/match_store.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/openfootball_import.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

using nlohmann::json;

const std::string FEED_PATH = "/v4/competitions/WC/matches";

json final_feed() {
  return json::parse(test::read_fixture("football-data/wc-2026-matches-final.json"));
}

// The feed match of the final answer between these teams.
json& feed_match(json& feed, std::string_view home, std::string_view away) {
  // Returns a reference into the feed, so a test can edit the record in place before serving it;
  // the first record with those codes is the one returned.
  for (auto& m : feed["matches"]) {
    if (m["homeTeam"]["tla"] == home && m["awayTeam"]["tla"] == away) return m;
  }
  throw std::runtime_error("no such feed match");
}

// Each test starts with the final feed already served.
class FootballData : public ::testing::Test, protected test::FootballDataWorld {
 protected:
  void SetUp() override { serve(final_feed()); }

  void serve(const json& feed) { serve_body(feed.dump()); }
  void serve_body(std::string body) {
    // The body is captured by value, so every request gets the same text.
    server.handle(FEED_PATH, [body = std::move(body)](const test::RecordedRequest&) {
      return test::CannedResponse{.status = 200, .body = body};
    });
  }
  // Reloads all matches on each call, so it sees what the last refresh wrote.
  Match stored(std::int64_t id) {
    auto matches = load_all_matches(*state);
    for (const auto& m : *matches) {
      if (m.id == id) return m;
    }
    throw std::runtime_error("no such stored match");
  }

  // Captures the log under the store's logs directory; text() reads it back.
  test::LogCapture log_file{store.dir() / "logs"};
};

TEST_F(FootballData, TokenFromTheStoreTrimmedElseFromTheEnvironment) {
  // With neither a stored token nor the environment variable, there is no token.
  EXPECT_EQ(read_football_data_token(*state), std::nullopt);
  {
    test::ScopedEnv env("FOOTBALL_DATA_TOKEN", " env-token\n");
    EXPECT_EQ(read_football_data_token(*state), "env-token");
    // A stored value of only whitespace, including an ideographic space, counts as absent, so the
    // environment value is used.
    ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, " \u3000 "));
    EXPECT_EQ(read_football_data_token(*state), "env-token");
    ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "\tstored-token  "));
    // A stored value with content wins over the environment, after trimming.
    EXPECT_EQ(read_football_data_token(*state), "stored-token");
  }
  {
    test::ScopedEnv env("FOOTBALL_DATA_TOKEN", "   ");
    ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, ""));
    // An empty stored value and a blank environment value both count as absent.
    EXPECT_EQ(read_football_data_token(*state), std::nullopt);
  }
}

TEST_F(FootballData, RequestCarriesTheTrimmedTokenOnTheMatchesPath) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "  abc123 "));
  auto updated = refresh_from_football_data(*state, read_football_data_token(*state));
  ASSERT_TRUE(updated) << updated.error().message();
  EXPECT_EQ(*updated, 0u);  // the final document already holds every result
  auto requests = server.requests_to(FEED_PATH);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].header("X-Auth-Token"), "abc123");
  // No query string is sent: the matches path is fetched without filters.
  EXPECT_EQ(requests[0].query, "");
  // The token travels in the header only and never reaches the log.
  EXPECT_EQ(log_file.text().find("abc123"), std::string::npos);
}

TEST_F(FootballData, NoTokenFetchesNothing) {
  // Without a token the refresh answers zero and sends no request.
  auto updated = refresh_from_football_data(*state, std::nullopt);
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 0u);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(FootballData, FailuresGiveTheirTextsAndWriteNothing) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  const auto before = load_all_matches(*state);
  struct FailureCase {
    std::string label;
    test::CannedResponse answer;
    std::string message;
  };
  const std::string decode = "解析 football-data JSON 失败: error decoding response body";
  // A non-success status is named with its reason phrase, and 599 shows a placeholder because it
  // has none. Any body that does not decode into a list of match records, such as null matches, a
  // repeated key or a null record, gives the same decode text.
  std::vector<FailureCase> cases = {
      {"forbidden",
       {.status = 403, .body = R"({"message": "bad token"})"},
       "football-data 返回 403 Forbidden（token 无效或限流？）"},
      {"rate limited",
       {.status = 429, .body = "{}"},
       "football-data 返回 429 Too Many Requests（token 无效或限流？）"},
      {"unknown status",
       {.status = 599, .body = "{}"},
       "football-data 返回 599 <unknown status code>（token 无效或限流？）"},
      {"matches null", {.status = 200, .body = R"({"matches": null})"}, decode},
      {"not json", {.status = 200, .body = "<html></html>"}, decode},
      {"repeated key", {.status = 200, .body = R"({"matches": [], "matches": []})"}, decode},
      {"null match", {.status = 200, .body = R"({"matches": [null]})"}, decode},
  };
  // The token goes to the configured host only: a redirect elsewhere is not followed.
  test::LoopbackServer elsewhere;
  // A 302 fails with its status like any other, and the Location is not followed.
  cases.push_back({"redirect to another host",
                   {.status = 302, .body = "", .headers = {{"Location", elsewhere.url(FEED_PATH)}}},
                   "football-data 返回 302 Found（token 无效或限流？）"});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    server.answer(FEED_PATH, c.answer);
    // A token passed directly is used without reading the store.
    auto updated = refresh_from_football_data(*state, "token");
    ASSERT_FALSE(updated);
    EXPECT_EQ(updated.error().code(), "INTERNAL");
    EXPECT_EQ(updated.error().message(), c.message);
    // Each failure leaves the stored matches exactly as they were imported.
    EXPECT_EQ(load_all_matches(*state), before);
  }
  EXPECT_TRUE(elsewhere.requests().empty()) << "the token went to the redirect's host";

  // With the base URL pointed at a closed port, the transport error follows a fixed prefix.
  const std::string refused = test::refused_url("/");
  test::ScopedEnv unreachable("KICKDESK_FOOTBALL_DATA_URL", refused);
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_FALSE(updated);
  EXPECT_TRUE(updated.error().message().starts_with("拉取 football-data 失败: "))
      << updated.error().message();
}

TEST_F(FootballData, EmptyFeedAnswersZero) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  // Missing matches, an empty list, a bare array and an array holding an empty array all answer
  // zero.
  for (const char* body : {"{}", R"({"matches": []})", "[]", "[[]]"}) {
    SCOPED_TRACE(body);
    server.answer(FEED_PATH, {.status = 200, .body = body});
    auto updated = refresh_from_football_data(*state, "token");
    ASSERT_TRUE(updated) << updated.error().message();
    EXPECT_EQ(*updated, 0u);
  }
}

TEST_F(FootballData, FinalFeedFinishesTheOpenGroupMatches) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  // Independently: the group matches whose full-time score the final document adds or changes.
  const json group_stage =
      json::parse(test::read_fixture("openfootball/worldcup-2026-group-stage.json"));
  const json final_doc = json::parse(test::read_fixture("openfootball/worldcup-2026-final.json"));
  std::uint64_t expected = 0;
  // Counts the expected updates from the two openfootball documents; their matches line up by
  // index.
  for (std::size_t i = 0; i < final_doc["matches"].size(); ++i) {
    const json& before = group_stage["matches"][i];
    const json& after = final_doc["matches"][i];
    if (!after.contains("group")) continue;  // knockouts are stored with placeholder teams
    // A match without a score falls back to an empty object, whose ft reads as null, so any final
    // score counts as a change.
    if (before.value("score", json::object()).value("ft", json()) != after["score"]["ft"])
      ++expected;
  }
  ASSERT_GT(expected, 0u);

  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated) << updated.error().message();
  EXPECT_EQ(*updated, expected);
  auto matches = load_all_matches(*state);
  ASSERT_TRUE(matches);
  std::map<std::int64_t, Match> by_id;
  for (const auto& m : *matches) by_id[m.id] = m;
  // Ids 1 to 72 line up with the first 72 records of the final document; all must end finished
  // with that document's scores.
  for (std::size_t i = 0; i < 72; ++i) {
    const Match& m = by_id[static_cast<std::int64_t>(i) + 1];
    SCOPED_TRACE(m.id);
    EXPECT_EQ(m.status, MatchStatus::Finished);
    EXPECT_EQ(m.home_score, final_doc["matches"][i]["score"]["ft"][0].get<std::int64_t>());
    EXPECT_EQ(m.away_score, final_doc["matches"][i]["score"]["ft"][1].get<std::int64_t>());
  }
  // Match 73 is the first knockout match and stays scheduled.
  EXPECT_EQ(by_id[73].status, MatchStatus::Scheduled);
  EXPECT_EQ(by_id.size(), 104u);  // nothing added or removed
}

TEST_F(FootballData, StatesFoldAndScoresFollowTheFeed) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  json feed = final_feed();
  // IN_PLAY and PAUSED both fold to Live; PAUSED with null full-time scores clears the stored
  // scores.
  json& opener = feed_match(feed, "MEX", "RSA");  // stored 2:0 FINISHED
  opener["status"] = "IN_PLAY";
  opener["score"]["fullTime"] = {{"home", 1}, {"away", 0}};
  json& second = feed_match(feed, "KOR", "CZE");  // stored 2:1
  second["status"] = "PAUSED";
  second["score"]["fullTime"] = {{"home", nullptr}, {"away", nullptr}};
  json& third = feed_match(feed, "CZE", "RSA");  // same scores, no status: no update
  third.erase("status");
  json& fourth = feed_match(feed, "MEX", "KOR");
  // The trailing space and lower case still fold to Postponed, and a null score clears both sides.
  fourth["status"] = "postponed ";
  fourth["score"] = nullptr;
  serve(feed);

  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated) << updated.error().message();
  // Three updates: the opener, the second and the fourth match. The third match keeps its scores
  // and has no status, so it does not count.
  EXPECT_EQ(*updated, 3u);
  EXPECT_EQ(stored(1).status, MatchStatus::Live);
  EXPECT_EQ(stored(1).home_score, 1);
  EXPECT_EQ(stored(1).away_score, 0);
  EXPECT_EQ(stored(2).status, MatchStatus::Live);
  EXPECT_EQ(stored(2).home_score, std::nullopt);
  EXPECT_EQ(stored(2).away_score, std::nullopt);
  EXPECT_EQ(stored(4).status, MatchStatus::Postponed);
  EXPECT_EQ(stored(4).home_score, std::nullopt);
  // Only scores and states change.
  EXPECT_EQ(stored(1).venue, "Mexico City");
  EXPECT_EQ(stored(1).utc_kickoff, "2026-06-11T19:00:00Z");

  // An unlisted word folds to SCHEDULED, also for a LIVE match.
  feed_match(feed, "MEX", "RSA")["status"] = "SOMETHING_NEW";
  serve(feed);
  updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 1u);
  EXPECT_EQ(stored(1).status, MatchStatus::Scheduled);
}

// Scores no match can have (negative, above 999, the largest integer) update nothing and are
// logged; the rest of the feed is taken.
TEST_F(FootballData, AbsurdScoresUpdateNothing) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  const Match opener_before = stored(1);  // MEX-RSA 2:0
  // The largest int64, a negative and 1000 each fall outside the accepted range, while the 999
  // below is taken.
  for (const std::string goals : {"9223372036854775807", "-1", "1000"}) {
    SCOPED_TRACE(goals);
    json feed = final_feed();
    feed_match(feed, "KOR", "CZE")["score"]["fullTime"] = {{"home", 999}, {"away", 0}};
    // Written into the text: the largest integer does not survive a round through a double.
    feed_match(feed, "MEX", "RSA")["score"]["fullTime"]["home"] = 424242;
    std::string body = feed.dump();
    // The placeholder is swapped in the dumped text, so the number reaches the parser exactly as
    // written.
    body.replace(body.find("424242"), 6, goals);
    serve_body(body);

    auto updated = refresh_from_football_data(*state, "token");
    ASSERT_TRUE(updated) << updated.error().message();
    EXPECT_EQ(stored(1), opener_before);
    EXPECT_EQ(stored(2).home_score, 999) << "a sound score in the same feed is taken";
    // The log line names the stored date and codes, with the rejected score as it was read and the
    // untouched away score.
    EXPECT_NE(log_file.text().find("football-data 比分不合理，已忽略: 2026-06-11 MEX " + goals +
                                   "-0 RSA"),
              std::string::npos);
  }
}

// A score that is no whole number of goals at all, however the feed spells it, is passed over
// with its match alone, as an absurd number is: the other matches of the same answer update.
TEST_F(FootballData, ScoresThatAreNoWholeNumberPassOverTheirMatchOnly) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  const Match opener_before = stored(1);  // MEX-RSA 2:0
  struct Spelling {
    std::string written;  // as the feed's text holds it
    std::string logged;   // as the log line names it
  };
  // The logged form follows how the value was read. Floats print in shortest round-trip form with
  // .0 or an exponent, and integers beyond int64 that fit in 64 bits stay as written. Longer
  // integers become doubles, other values are dumped as JSON, and a long string is cut to its
  // first 40 characters.
  const std::vector<Spelling> spellings = {
      {"1e30", "1e+30"},
      {"-1e30", "-1e+30"},
      {"1.5", "1.5"},
      {"2.0", "2.0"},
      {"1e3", "1000.0"},
      {"2E0", "2.0"},
      {"-0.5", "-0.5"},
      {R"("2")", R"("2")"},
      {"9223372036854775808", "9223372036854775808"},
      {"18446744073709551615", "18446744073709551615"},
      {"123456789012345678901234567890", "1.2345678901234568e+29"},
      {"true", "true"},
      {"[2]", "[2]"},
      {R"({"goals":2})", R"({"goals":2})"},
      {'"' + std::string(100, 'x') + '"', '"' + std::string(39, 'x')},  // quoted in part
  };
  std::int64_t other_home = 0;
  for (const auto& [written, logged] : spellings) {
    SCOPED_TRACE(written);
    // A new home score each round makes every round a real change to match 2, so exactly one
    // update counts.
    ++other_home;
    json feed = final_feed();
    feed_match(feed, "KOR", "CZE")["score"]["fullTime"] = {{"home", other_home}, {"away", 1}};
    feed_match(feed, "KOR", "CZE")["status"] = "IN_PLAY";
    // Written into the text: most of these do not survive a round through the JSON library.
    feed_match(feed, "MEX", "RSA")["score"]["fullTime"]["home"] = 424242;
    std::string body = feed.dump();
    body.replace(body.find("424242"), 6, written);
    serve_body(body);

    auto updated = refresh_from_football_data(*state, "token");
    ASSERT_TRUE(updated) << updated.error().message();
    EXPECT_EQ(*updated, 1u);
    EXPECT_EQ(stored(1), opener_before) << "the stored score is kept";
    EXPECT_EQ(stored(2).home_score, other_home) << "the other matches update";
    EXPECT_EQ(stored(2).away_score, 1);
    EXPECT_EQ(stored(2).status, MatchStatus::Live);
    EXPECT_NE(log_file.text().find("football-data 比分不合理，已忽略: 2026-06-11 MEX " + logged +
                                   "-0 RSA"),
              std::string::npos)
        << log_file.text();
  }

  // The same in a score line given as an array, and on the away side.
  json feed = final_feed();
  // In the array form the full-time score is [home, away]; here the away side becomes 0.5.
  feed_match(feed, "MEX", "RSA")["score"]["fullTime"] = json::array({2, 424242});
  std::string body = feed.dump();
  body.replace(body.find("424242"), 6, "0.5");
  serve_body(body);
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated) << updated.error().message();
  EXPECT_EQ(stored(1), opener_before);
  EXPECT_NE(log_file.text().find("football-data 比分不合理，已忽略: 2026-06-11 MEX 2-0.5 RSA"),
            std::string::npos);
}

TEST_F(FootballData, MatchesByUtcDateAndTeamsOnly) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  json feed = json::object();
  // Builds one object-form record with a 7:7 full-time score.
  auto entry = [](std::string date, json home, json away, std::string status) {
    return json{{"utcDate", date},
                {"status", status},
                {"homeTeam", home},
                {"awayTeam", away},
                {"score", {{"fullTime", {{"home", 7}, {"away", 7}}}}}};
  };
  feed["matches"] = json::array({
      // stored 19:00Z on 2026-06-11: another time on the same UTC date matches
      entry("2026-06-11T23:00:00Z", {{"tla", " mex "}}, {{"tla", "RSA"}}, "FINISHED"),
      // reversed teams: no match
      entry("2026-06-12T02:00:00Z", {{"tla", "CZE"}}, {{"tla", "KOR"}}, "FINISHED"),
      // another date: no match
      entry("2026-06-13T02:00:00Z", {{"tla", "KOR"}}, {{"tla", "CZE"}}, "FINISHED"),
      // empty tla, known name; the other side by tla
      entry("2026-06-18T16:00:00Z", {{"tla", ""}, {"name", "Czech Republic"}}, {{"tla", "RSA"}},
            "FINISHED"),
      // neither tla nor name: skipped
      entry("2026-06-19T01:00:00Z", json::object(), {{"tla", "KOR"}}, "FINISHED"),
      // no date: skipped
      {{"homeTeam", {{"tla", "MEX"}}}, {"awayTeam", {{"tla", "RSA"}}}, {"status", "LIVE"}},
      // a kick-off text that does not parse: skipped
      entry("June 11", {{"tla", "MEX"}}, {{"tla", "RSA"}}, "LIVE"),
      // the array forms of each record
      json::array({"2026-06-19T01:00:00Z", "LIVE", json::array({"MEX", nullptr}),
                   json::array({nullptr, "South Korea"}), json::array({json::array({3, 3})})}),
  });
  serve(feed);
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated) << updated.error().message();
  // Three updates: MEX-RSA on the same date, CZE-RSA found through the team name, and MEX-KOR from
  // the array-form record.
  EXPECT_EQ(*updated, 3u);
  EXPECT_EQ(stored(1).home_score, 7);
  // KOR-CZE keeps its stored 2: one record reversed the teams and the other had another date.
  EXPECT_EQ(stored(2).home_score, 2);
  EXPECT_EQ(stored(3).home_score, 7);
  EXPECT_EQ(stored(4).status, MatchStatus::Live);
  EXPECT_EQ(stored(4).home_score, 3);
}

TEST_F(FootballData, SameKeyStoredTwiceUpdatesTheLaterOne) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  // The copy of match 1 under id 500 kicks off two hours later on the same UTC date, so both share
  // one key.
  Match copy = stored(1);
  copy.id = 500;
  copy.utc_kickoff = "2026-06-11T21:00:00Z";
  ASSERT_TRUE(upsert_matches(*state, {copy}));
  json feed = final_feed();
  feed_match(feed, "MEX", "RSA")["status"] = "LIVE";
  serve(feed);
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated);
  EXPECT_EQ(*updated, 1u);
  // Only the match stored later, id 500, takes the update; match 1 keeps its state.
  EXPECT_EQ(stored(1).status, MatchStatus::Finished);
  EXPECT_EQ(stored(500).status, MatchStatus::Live);
}

TEST_F(FootballData, TwoFeedMatchesForOneStoredMatchBothCountAndTheLaterStays) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-final.json");
  json feed = final_feed();
  // twin is a copy, so the edits below give the feed two records with one key, scoring 5 and 6.
  json twin = feed_match(feed, "MEX", "RSA");
  feed_match(feed, "MEX", "RSA")["score"]["fullTime"]["home"] = 5;
  twin["score"]["fullTime"]["home"] = 6;
  feed["matches"].push_back(twin);
  serve(feed);
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_TRUE(updated);
  // Each record counts as an update, and the last one in the feed decides the stored score.
  EXPECT_EQ(*updated, 2u);
  EXPECT_EQ(stored(1).home_score, 6);
}

TEST_F(FootballData, FailingUpsertWritesNothing) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  const auto before = load_all_matches(*state);
  // The trigger aborts the update of match 60 partway through a refresh that changes many group
  // matches; the comparison below shows the earlier updates were rolled back as well.
  test::execute_sql(*state,
                    "CREATE TRIGGER refuse_update BEFORE UPDATE ON matches WHEN NEW.id = 60 "
                    "BEGIN SELECT RAISE(ABORT, 'no update'); END");
  auto updated = refresh_from_football_data(*state, "token");
  ASSERT_FALSE(updated);
  EXPECT_EQ(updated.error().message(), "数据库错误: no update");
  EXPECT_EQ(load_all_matches(*state), before);
}

TEST(MatchKey, FormsAndFailures) {
  // The key is the UTC date of the kick-off with both codes trimmed and upper-cased.
  EXPECT_EQ(make_match_key("2026-06-11T23:59:59Z", " mex", "rsa "),
            (MatchKey{"2026-06-11", "MEX", "RSA"}));
  // The offset is applied before the date is taken: 20:00 at -06:00 is 02:00Z on the next day.
  EXPECT_EQ(make_match_key("2026-06-11T20:00:00-06:00", "MEX", "RSA"),
            (MatchKey{"2026-06-12", "MEX", "RSA"}));
  // A space in place of T is accepted, and upper-casing leaves the non-ASCII ô as it is.
  EXPECT_EQ(make_match_key("2026-06-11 19:00:00", "Côte", "x"),
            (MatchKey{"2026-06-11", "CôTE", "X"}));
  // A bare date, or a team that is blank after trimming, gives no key.
  EXPECT_EQ(make_match_key("2026-06-11", "MEX", "RSA"), std::nullopt);
  EXPECT_EQ(make_match_key("2026-06-11T19:00:00Z", "  ", "RSA"), std::nullopt);
  EXPECT_EQ(make_match_key("2026-06-11T19:00:00Z", "MEX", ""), std::nullopt);
}

TEST(FdTeamCode, TlaThenNameThenEmpty) {
  // A non-blank tla wins. Otherwise a known name maps to its code and an unknown name is trimmed
  // and upper-cased. With neither, the code is empty.
  EXPECT_EQ(fd_team_code({" mex ", "Anything"}), "MEX");
  EXPECT_EQ(fd_team_code({"", "Korea Republic"}), "KOR");
  EXPECT_EQ(fd_team_code({std::nullopt, " atlantis "}), "ATLANTIS");
  EXPECT_EQ(fd_team_code({"  ", std::nullopt}), "");
  EXPECT_EQ(fd_team_code({std::nullopt, std::nullopt}), "");
}

}  // namespace
}  // namespace kd
