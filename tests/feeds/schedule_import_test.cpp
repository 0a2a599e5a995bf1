/*
 * End-to-end tests that fetch the schedule from an ordered list of sources and write its teams and
 * matches into a real store. A loopback HTTP server stands in for the sources,
 * KICKDESK_SCHEDULE_SOURCES selects them, and a log capture under the store's directory records
 * warnings. The tests check fallthrough between sources, the failure messages, the match cap, and
 * what stays stored when a write fails. With its second argument true, refresh_from_openfootball
 * reports a failed fetch as success holding false. With false, the failure is returned as an
 * error.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "services/feeds/schedule_load.h"
#include "services/feeds/schedule_sources.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_store.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/scoped_env.h"
#include "support/test_store.h"

namespace kd {
namespace {

// Fixture path, relative to the fixtures directory, of one tournament stage of the document.
std::string document_path(const std::string& name) {
  return "openfootball/worldcup-2026-" + name + ".json";
}

// sources is optional so that use_sources can replace it. emplace destroys the old ScopedEnv first
// and only then sets the new list.
class ScheduleImport : public ::testing::Test {
 protected:
  // Points the load at the given paths of the loopback server, in order.
  void use_sources(std::initializer_list<std::string> paths) {
    std::string list;
    // Each path is turned into a full loopback URL, and commas go only between entries.
    for (const auto& path : paths) list += (list.empty() ? "" : ",") + server.url(path);
    sources.emplace("KICKDESK_SCHEDULE_SOURCES", list);
  }

  test::TestStore store;
  std::shared_ptr<AppState> state = store.shared();
  test::LogCapture log_file{store.dir() / "logs"};
  test::LoopbackServer server;
  std::optional<test::ScopedEnv> sources;
};

// Each stage is imported into its own fresh store, so the count of 104 cannot include rows left by
// an earlier iteration.
TEST_F(ScheduleImport, EveryRealDocumentStoresItsHundredAndFourMatches) {
  for (const char* name : {"pre-tournament", "group-stage", "knockouts", "final"}) {
    SCOPED_TRACE(name);
    test::TestStore fresh;
    auto fresh_state = fresh.shared();
    server.serve_file("/worldcup.json", test::fixture_path(document_path(name)));
    use_sources({"/worldcup.json"});
    auto first = refresh_from_openfootball(*fresh_state, false);
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_TRUE(*first);
    auto matches = load_all_matches(*fresh_state);
    ASSERT_TRUE(matches);
    EXPECT_EQ(matches->size(), 104u);
    EXPECT_EQ(count_stored_matches(*fresh_state), 104);
  }
}

// The final fixture holds every result. It must give 48 teams, four in each of twelve groups A to
// L. Each group match must be Finished with its ft scores, and every match must take its venue
// from ground.
TEST_F(ScheduleImport, FinalDocumentTeamsScoresKickoffsAndIds) {
  const auto doc = nlohmann::json::parse(test::read_fixture(document_path("final")));
  server.serve_file("/worldcup.json", test::fixture_path(document_path("final")));
  use_sources({"/worldcup.json"});
  ASSERT_TRUE(refresh_from_openfootball(*state, false));

  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->size(), 48u);
  std::map<std::string, int> per_group;
  for (const auto& team : *teams) ++per_group[team.group];
  EXPECT_EQ(per_group.size(), 12u);
  for (const auto& [group, count] : per_group) EXPECT_EQ(count, 4) << group;
  EXPECT_EQ(per_group.begin()->first, "A");
  EXPECT_EQ(per_group.rbegin()->first, "L");

  auto loaded = load_all_matches(*state);
  ASSERT_TRUE(loaded);
  std::map<std::int64_t, Match> by_id;
  for (const auto& m : *loaded) by_id[m.id] = m;
  ASSERT_EQ(by_id.size(), 104u);

  const auto& of_matches = doc["matches"];
  for (std::size_t i = 0; i < of_matches.size(); ++i) {
    const auto& of = of_matches[i];
    // The id mirrors the converter: num when present, otherwise position + 1.
    const std::int64_t id = of.contains("num") ? of["num"].get<std::int64_t>() : i + 1;
    SCOPED_TRACE(id);
    ASSERT_TRUE(by_id.contains(id));
    const Match& m = by_id[id];
    if (of.contains("group")) {
      // Group matches need no num because their position already equals their id; knockout matches
      // start at 73.
      EXPECT_EQ(id, static_cast<std::int64_t>(i) + 1);
      EXPECT_EQ(m.stage, "group");
      EXPECT_EQ("Group " + m.group, of["group"].get<std::string>());
      EXPECT_EQ(m.status, MatchStatus::Finished);
      EXPECT_EQ(m.home_score, of["score"]["ft"][0].get<std::int64_t>());
      EXPECT_EQ(m.away_score, of["score"]["ft"][1].get<std::int64_t>());
    } else {
      EXPECT_GE(id, 73);
      EXPECT_NE(m.stage, "group");
    }
    EXPECT_EQ(m.venue, of["ground"].get<std::string>());
  }
  // The opener, 13:00 UTC-6, is 19:00Z and therefore 03:00 the next day in Beijing.
  const Match& opener = by_id[1];
  EXPECT_EQ(opener.utc_kickoff, "2026-06-11T19:00:00Z");
  EXPECT_EQ(opener.beijing_kickoff, "2026-06-12 03:00");
  EXPECT_EQ(opener.home, "MEX");
  EXPECT_EQ(opener.away, "RSA");
  EXPECT_EQ(by_id[2].utc_kickoff, "2026-06-12T02:00:00Z");  // 20:00 UTC-6
  EXPECT_EQ(by_id[2].away, "CZE");                          // Czech Republic
  EXPECT_EQ(by_id[104].stage, "final");
  EXPECT_EQ(by_id[103].stage, "third_place");
  std::set<std::string> knockout_stages;
  for (std::int64_t id = 73; id <= 104; ++id) knockout_stages.insert(by_id[id].stage);
  EXPECT_EQ(knockout_stages, (std::set<std::string>{"round_of_32", "round_of_16", "quarter", "semi",
                                                    "third_place", "final"}));
}

// A 404 and an HTML page served with status 200 both fall through. The first good source ends the
// search, so /never.json is never requested and each failed source is tried once. Every failure
// leaves one warning line giving the URL and the reason.
TEST_F(ScheduleImport, FallsThroughNotFoundAndHtmlToAGoodSource) {
  server.answer("/html", {.status = 200,
                          .content_type = "text/html",
                          .body = "<!DOCTYPE html><html><body>maintenance</body></html>"});
  server.serve_file("/good.json", test::fixture_path(document_path("group-stage")));
  use_sources({"/missing.json", "/html", "/good.json", "/never.json"});

  auto doc = fetch_openfootball_doc();
  ASSERT_TRUE(doc) << doc.error().message();
  EXPECT_EQ(doc->matches.size(), 104u);
  EXPECT_TRUE(server.requests_to("/never.json").empty());
  EXPECT_EQ(server.requests_to("/missing.json").size(), 1u);

  const std::string log = log_file.text();
  EXPECT_NE(log.find("[kick_desk_lib::services::schedule][WARN] 赛程源失败，尝试下一个 → " +
                     server.url("/missing.json") + " 返回 HTTP 404 Not Found\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("赛程源失败，尝试下一个 → " + server.url("/html") +
                     " 解析 JSON 失败: error decoding response body\n"),
            std::string::npos)
      << log;
}

// Three different failures: an unreadable body, a 503, and a URL from refused_url. The returned
// INTERNAL error names only the last one, so the two earlier ones must appear in the log.
TEST_F(ScheduleImport, AllSourcesFailingNamesTheLastFailure) {
  server.answer("/broken.json", {.status = 200, .body = R"({"matches": null})"});
  server.answer("/busy.json", {.status = 503, .body = "busy"});
  const std::string refused = test::refused_url("/worldcup.json");
  sources.emplace("KICKDESK_SCHEDULE_SOURCES",
                  server.url("/broken.json") + "," + server.url("/busy.json") + "," + refused);

  auto doc = fetch_openfootball_doc();
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.error().code(), "INTERNAL");
  const std::string prefix = "所有赛程数据源均失败: " + refused + " 请求失败: ";
  EXPECT_EQ(doc.error().message().substr(0, prefix.size()), prefix);

  const std::string log = log_file.text();
  EXPECT_NE(log.find(server.url("/broken.json") + " 解析 JSON 失败: "), std::string::npos);
  EXPECT_NE(log.find(server.url("/busy.json") + " 返回 HTTP 503 Service Unavailable"),
            std::string::npos);
  EXPECT_NE(log.find(prefix.substr(prefix.find(refused))), std::string::npos);
}

// When the variable is unset there are three defaults, the first a build-time macro. A set list is
// trimmed per entry, and empty entries are dropped.
TEST_F(ScheduleImport, SourcesDefaultAndFromTheEnvironment) {
  {
    test::ScopedEnv unset("KICKDESK_SCHEDULE_SOURCES", std::nullopt);
    auto defaults = schedule_sources();
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0], KICKDESK_SCHEDULE_SOURCE_1);
    EXPECT_EQ(defaults[1],
              "https://cdn.jsdelivr.net/gh/openfootball/worldcup.json@master/2026/worldcup.json");
    EXPECT_EQ(defaults[2],
              "https://raw.githubusercontent.com/openfootball/worldcup.json/master/2026/"
              "worldcup.json");
  }
  test::ScopedEnv listed("KICKDESK_SCHEDULE_SOURCES", " http://a/x.json, ,http://b/y.json ");
  EXPECT_EQ(schedule_sources(), (std::vector<std::string>{"http://a/x.json", "http://b/y.json"}));
}

// A source with more matches than SCHEDULE_MAX_MATCHES is refused as a whole and stores nothing.
// The expected message gives 1001 against a cap of 1000.
TEST_F(ScheduleImport, MoreMatchesThanATournamentCanHaveIsAFailedSourceAndStoresNothing) {
  // The real matches over and over, up to the cap and one past it.
  nlohmann::json doc = nlohmann::json::parse(test::read_fixture(document_path("group-stage")));
  const nlohmann::json real = doc["matches"];
  nlohmann::json& matches = doc["matches"];
  // The real matches are appended cyclically until there is one past the cap.
  for (std::size_t i = 0; matches.size() < SCHEDULE_MAX_MATCHES + 1; ++i)
    matches.push_back(real[i % real.size()]);
  server.answer("/too-many.json", {.body = doc.dump()});
  // The too-many body was already served from a dump, so removing one match leaves exactly the cap
  // for /most.json, which must be accepted.
  matches.erase(matches.end() - 1);
  server.answer("/most.json", {.body = doc.dump()});

  use_sources({"/too-many.json"});
  auto refused = refresh_from_openfootball(*state, false);
  ASSERT_FALSE(refused);
  const std::string failure =
      server.url("/too-many.json") + " 赛程含 1001 场比赛，超过上限 1000 场，不予采用";
  EXPECT_EQ(refused.error().message(), "所有赛程数据源均失败: " + failure);
  EXPECT_NE(log_file.text().find("[WARN] 赛程源失败，尝试下一个 → " + failure + "\n"),
            std::string::npos)
      << log_file.text();
  EXPECT_EQ(count_stored_matches(*state), 0);
  EXPECT_TRUE(load_all_teams(*state)->empty());

  use_sources({"/most.json"});
  auto taken = refresh_from_openfootball(*state, false);
  EXPECT_TRUE(taken) << taken.error().message();
}

// A document with no matches key is a success that stores no rows.
TEST_F(ScheduleImport, DocumentWithoutMatchesStoresNothingAndSucceeds) {
  server.answer("/empty.json", {.status = 200, .body = R"({"name": "World Cup 2026"})"});
  use_sources({"/empty.json"});
  auto first = refresh_from_openfootball(*state, false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(*first);
  EXPECT_EQ(count_stored_matches(*state), 0);
}

// A pre-existing MEX row is overwritten with the converter's names and group. The later
// pre-tournament import then rewrites all 104 matches as Scheduled without scores.
TEST_F(ScheduleImport, LaterImportRewritesTeamsAndMatchesInPlace) {
  ASSERT_TRUE(upsert_teams(*state, {{"MEX", "旧名", "Old Mexico", "Z"}}));
  server.serve_file("/worldcup.json", test::fixture_path(document_path("final")));
  use_sources({"/worldcup.json"});
  auto first = refresh_from_openfootball(*state, true);
  ASSERT_TRUE(first);
  EXPECT_FALSE(*first);
  auto teams = load_all_teams(*state);
  ASSERT_TRUE(teams);
  auto mex =
      std::find_if(teams->begin(), teams->end(), [](const Team& t) { return t.code == "MEX"; });
  ASSERT_NE(mex, teams->end());
  EXPECT_EQ(*mex, (Team{"MEX", "墨西哥", "Mexico", "A"}));

  // The pre-tournament document has no scores: the rewrite clears them.
  server.serve_file("/worldcup.json", test::fixture_path(document_path("pre-tournament")));
  ASSERT_TRUE(refresh_from_openfootball(*state, true));
  auto matches = load_all_matches(*state);
  ASSERT_TRUE(matches);
  ASSERT_EQ(matches->size(), 104u);
  for (const auto& m : *matches) {
    EXPECT_EQ(m.status, MatchStatus::Scheduled) << m.id;
    EXPECT_FALSE(m.home_score) << m.id;
  }
}

// The trigger aborts the insert of USA. The whole import then fails with the database message, and
// no teams or matches remain, so the team write is all or nothing and matches are not written
// after it fails.
TEST_F(ScheduleImport, FailingTeamsWriteStoresNoMatch) {
  server.serve_file("/worldcup.json", test::fixture_path(document_path("final")));
  use_sources({"/worldcup.json"});
  test::execute_sql(*state,
                    "CREATE TRIGGER refuse_usa BEFORE INSERT ON teams WHEN NEW.code = 'USA' "
                    "BEGIN SELECT RAISE(ABORT, 'teams refused'); END");
  auto first = refresh_from_openfootball(*state, false);
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().message(), "数据库错误: teams refused");
  EXPECT_EQ(count_stored_matches(*state), 0);
  EXPECT_TRUE(load_all_teams(*state)->empty());
}

// First, a body cut in half cannot be parsed. With the second argument true, the failure is
// logged, the result is false and nothing stored changes.
TEST_F(ScheduleImport, FailingImportWithACacheKeepsTheStoredSchedule) {
  server.serve_file("/worldcup.json", test::fixture_path(document_path("final")));
  use_sources({"/worldcup.json"});
  ASSERT_TRUE(refresh_from_openfootball(*state, false));
  const auto before = load_all_matches(*state);
  const auto teams_before = load_all_teams(*state);

  // A document that breaks off half-way writes nothing.
  std::string cut = test::read_fixture(document_path("pre-tournament"));
  server.answer("/worldcup.json", {.status = 200, .body = cut.substr(0, cut.size() / 2)});
  auto kept = refresh_from_openfootball(*state, true);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(*kept);
  EXPECT_EQ(load_all_matches(*state), before);
  EXPECT_EQ(load_all_teams(*state), teams_before);
  EXPECT_NE(log_file.text().find(
                "[kick_desk_lib::services::schedule][WARN] openfootball 刷新失败，沿用本地缓存: "
                "所有赛程数据源均失败: "),
            std::string::npos);

  // A match write that fails keeps the old matches; the new teams stay committed.
  server.serve_file("/worldcup.json", test::fixture_path(document_path("pre-tournament")));
  // MEX's name is changed so the next import's team write must restore it. The trigger then aborts
  // the update of match 104, and the whole match write is undone while the import still reports
  // success.
  test::execute_sql(*state, "UPDATE teams SET name_zh = 'x' WHERE code = 'MEX'");
  test::execute_sql(*state,
                    "CREATE TRIGGER refuse_last BEFORE UPDATE ON matches WHEN NEW.id = 104 "
                    "BEGIN SELECT RAISE(ABORT, 'matches refused'); END");
  ASSERT_TRUE(refresh_from_openfootball(*state, true));
  EXPECT_EQ(load_all_matches(*state), before);
  EXPECT_EQ(load_all_teams(*state), teams_before);
}

}  // namespace
}  // namespace kd
