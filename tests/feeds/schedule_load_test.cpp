/*
 * Tests preload_schedule, which loads the openfootball document from the sources in
 * KICKDESK_SCHEDULE_SOURCES, stores its matches, and then runs a football-data feed step when a
 * token is stored. The outcome is reported through shell events named "schedule-ready" or
 * "schedule-error". The server, state, secrets and store members come from FootballDataWorld, and
 * the fixture serves both documents from that loopback server. Each test checks the exact event
 * sequence, the warning lines in the log, the stored match count, and which server paths were
 * requested.
 */
#include "services/feeds/schedule_load.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "feeds/football_data_world.h"
#include "services/tournament/match_store.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/openfootball_import.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

using nlohmann::json;

// Tests count requests to this feed path to tell whether the football-data step reached the
// network.
const std::string FEED_PATH = "/v4/competitions/WC/matches";

class ScheduleLoad : public ::testing::Test, protected test::FootballDataWorld {
 protected:
  // By default the source serves the final openfootball document and the feed serves the final
  // football-data document; tests override either one with serve_file or answer.
  void SetUp() override {
    server.serve_file("/worldcup.json",
                      test::fixture_path("openfootball/worldcup-2026-final.json"));
    server.serve_file(FEED_PATH, test::fixture_path("football-data/wc-2026-matches-final.json"));
  }
  // Emplacing destroys the previous ScopedEnv before the new one sets the variable, here to three
  // refused URLs joined by commas, so every source fails and the error text names the last one,
  // /c.json.
  void offline() {
    sources.emplace("KICKDESK_SCHEDULE_SOURCES", test::refused_url("/a.json") + "," +
                                                     test::refused_url("/b.json") + "," +
                                                     test::refused_url("/c.json"));
  }
  // Returns every event name the shell has received, in order, so tests compare the whole sequence
  // rather than only a count.
  std::vector<std::string> event_names() const {
    std::vector<std::string> names;
    for (const auto& e : harness.shell().events()) names.push_back(e.name);
    return names;
  }

  // Kept in an optional so a test can swap the source list mid-test with emplace; it starts at the
  // served /worldcup.json.
  std::optional<test::ScopedEnv> sources{std::in_place, "KICKDESK_SCHEDULE_SOURCES",
                                         server.url("/worldcup.json")};
  test::CommandHarness harness{state};
  test::LogCapture log_file{store.dir() / "logs"};
};

// With no stored matches and every source refused, exactly one error event is sent. Its string
// payload starts with the all-sources-failed text and the loopback address, and the same text is
// logged as a WARN line ending in a newline.
TEST_F(ScheduleLoad, FirstStartOfflineReportsScheduleError) {
  offline();
  preload_schedule(harness.app());
  auto errors = harness.shell().events_named("schedule-error");
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_TRUE(errors[0].payload.is_string());
  const std::string text = errors[0].payload.get<std::string>();
  EXPECT_TRUE(text.starts_with("所有赛程数据源均失败: http://127.0.0.1:")) << text;
  EXPECT_NE(text.find("/c.json 请求失败: "), std::string::npos) << text;
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-error"});
  EXPECT_TRUE(
      log_file.contains("[kick_desk_lib][WARN] 赛程预载失败（无本地缓存）: " + text + "\n"));
  EXPECT_EQ(count_stored_matches(*state), 0);
}

// When matches are already stored, a failed refresh is only a warning from the schedule service:
// one ready with a null payload, and the stored matches are left equal to before.
TEST_F(ScheduleLoad, OfflineWithAStoredScheduleKeepsItAndReportsReady) {
  test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-group-stage.json");
  const auto before = load_all_matches(*state);
  offline();
  preload_schedule(harness.app());
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-ready"});
  EXPECT_TRUE(harness.shell().events()[0].payload.is_null());
  EXPECT_TRUE(log_file.contains(
      "[kick_desk_lib::services::schedule][WARN] openfootball 刷新失败，沿用本地缓存: "
      "所有赛程数据源均失败: "));
  EXPECT_EQ(load_all_matches(*state), before);
}

// Without a token the feed is never requested; the final document alone stores 104 matches and
// produces one ready.
TEST_F(ScheduleLoad, FirstStartOnlineWithoutTokenSendsOneReady) {
  preload_schedule(harness.app());
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-ready"});
  EXPECT_EQ(count_stored_matches(*state), 104);
  EXPECT_TRUE(server.requests_to(FEED_PATH).empty());
}

// With a token and the group-stage document, the first ready follows the openfootball load and a
// second follows because the feed changed matches; the feed is requested once.
TEST_F(ScheduleLoad, FeedThatChangesMatchesSendsASecondReady) {
  server.serve_file("/worldcup.json",
                    test::fixture_path("openfootball/worldcup-2026-group-stage.json"));
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));
  preload_schedule(harness.app());
  EXPECT_EQ(event_names(), (std::vector<std::string>{"schedule-ready", "schedule-ready"}));
  EXPECT_EQ(server.requests_to(FEED_PATH).size(), 1u);

  // The same feed over the final document changes nothing: one ready only.
  server.serve_file("/worldcup.json", test::fixture_path("openfootball/worldcup-2026-final.json"));
  preload_schedule(harness.app());
  // A total of three events means the second preload added only one ready.
  EXPECT_EQ(event_names().size(), 3u);
}

// A 403 from the feed is logged with its reason phrase and ignored, so the single ready from the
// openfootball step is the only event.
TEST_F(ScheduleLoad, FailingFeedIsLoggedAndChangesNothingElse) {
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));
  server.answer(FEED_PATH, {.status = 403, .body = "{}"});
  preload_schedule(harness.app());
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-ready"});
  EXPECT_TRUE(log_file.contains(
      "[kick_desk_lib][WARN] football-data 增量刷新失败（忽略）: football-data 返回 403 "
      "Forbidden（token 无效或限流？）\n"));
}

// With the matches table dropped, the initial count fails before any source is contacted, and the
// database text becomes the error payload. The feed step still runs, and its own database failure
// is only logged.
TEST_F(ScheduleLoad, FailedCountReportsErrorWithoutContactingSources) {
  ASSERT_TRUE(secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, "token"));
  test::execute_sql(*state, "DROP TABLE matches");
  preload_schedule(harness.app());
  auto errors = harness.shell().events_named("schedule-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].payload, "数据库错误: no such table: matches");
  EXPECT_TRUE(server.requests_to("/worldcup.json").empty());
  EXPECT_EQ(server.requests_to(FEED_PATH).size(), 1u);  // the football-data step still runs
  EXPECT_TRUE(
      log_file.contains("football-data 增量刷新失败（忽略）: 数据库错误: no such table: matches"));
}

// The trigger aborts inserts of teams coded ZZZ or MEX. The failed write on an empty database
// becomes one error event, and no match is left stored.
TEST_F(ScheduleLoad, FailingTeamsWriteOnEmptyDatabaseReportsErrorAndStoresNothing) {
  test::execute_sql(*state,
                    "CREATE TRIGGER refuse BEFORE INSERT ON teams WHEN NEW.code = 'ZZZ' OR "
                    "NEW.code = 'MEX' BEGIN SELECT RAISE(ABORT, 'teams refused'); END");
  preload_schedule(harness.app());
  auto errors = harness.shell().events_named("schedule-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].payload, "数据库错误: teams refused");
  EXPECT_EQ(count_stored_matches(*state), 0);
}

// An empty matches array stores nothing, so each of the two runs counts as a first load and sends
// its own ready.
TEST_F(ScheduleLoad, DocumentWithoutMatchesIsAFirstLoadEachTime) {
  server.answer("/worldcup.json", {.status = 200, .body = R"({"matches": []})"});
  preload_schedule(harness.app());
  preload_schedule(harness.app());
  EXPECT_EQ(event_names(), (std::vector<std::string>{"schedule-ready", "schedule-ready"}));
  EXPECT_EQ(count_stored_matches(*state), 0);
}

// The reload_schedule command replies null whether the load fails or succeeds; only the events
// tell the two apart.
TEST_F(ScheduleLoad, ReloadCommandAlwaysAnswersNull) {
  offline();
  auto reply = harness.call("reload_schedule");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->is_null());
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-error"});

  // Pointing the sources back at the served document makes the second call succeed.
  sources.emplace("KICKDESK_SCHEDULE_SOURCES", server.url("/worldcup.json"));
  reply = harness.call("reload_schedule");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->is_null());
  EXPECT_EQ(event_names(), (std::vector<std::string>{"schedule-error", "schedule-ready"}));
}

// spawn_schedule_preload returns before the load ends, so the test polls up to 200 times at 25 ms,
// about five seconds, until the first event arrives.
TEST_F(ScheduleLoad, SpawnedLoadRunsOnTheRuntime) {
  spawn_schedule_preload(harness.app());
  for (int i = 0; i < 200 && harness.shell().events().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-ready"});
}

}  // namespace
}  // namespace kd
