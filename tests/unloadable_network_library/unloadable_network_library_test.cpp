// Every road to the network where the network library cannot be loaded (the run script puts an
// empty libcurl.so.4 first in the loader's way): the user reads one text, the log keeps the
// loader's reason, and nothing is sent.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "net/curl_library.h"
#include "support/commands_test.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/openfootball_import.h"
#include "support/scoped_env.h"
#include "updater/updater.h"

namespace kd {
namespace {

// The one text that every network command and the updater must show when the HTTP client cannot be
// built; each case compares against it exactly.
const std::string CLIENT_TEXT = "初始化 HTTP 客户端失败: 网络库 libcurl 无法使用";
// The loader's own reason for refusing the empty library; SetUp and logged_reason both look for it
// as a substring.
const std::string LOADER_REASON = "libcurl.so.4: file too short";

class UnloadableNetworkLibrary : public test::CommandsTest<> {
 protected:
  // Runs before each case: if the library loaded, the run script was not used, and every case
  // would be exercising a working network instead.
  void SetUp() override {
    // Without the run script's library the cases below would show nothing.
    auto library = http::load_curl_library("libcurl.so.4");
    ASSERT_FALSE(library) << "run the program through tests/unloadable_network_library/run";
    ASSERT_NE(library.error().find(LOADER_REASON), std::string::npos) << library.error();
  }

  // The serialized rejection a command returns for this failure, with code INTERNAL and the client
  // text as its message.
  static std::string client_rejection() {
    return rejected({{"code", "INTERNAL"}, {"message", CLIENT_TEXT}});
  }
  // The log line that keeps what the loader said.
  bool logged_reason() const {
    const std::string log = log_.text();
    const std::string line =
        "[WARN] 初始化 HTTP 客户端失败: the network library could not be loaded: ";
    // Takes the first warning with this prefix and checks that the loader reason lies on that same
    // line; if no newline follows, find gives npos and substr takes the rest of the log.
    const std::size_t at = log.find(line);
    return at != std::string::npos &&
           log.substr(at, log.find('\n', at) - at).find(LOADER_REASON) != std::string::npos;
  }
  // The names of the shell's events in the order they were emitted, so a case can assert exactly
  // which events fired and in what sequence.
  std::vector<std::string> event_names() const {
    std::vector<std::string> names;
    for (const auto& event : harness_.shell().events()) names.push_back(event.name);
    return names;
  }

  test::LoopbackServer server_;
  test::LogCapture log_{store_.dir() / "logs"};
};

TEST_F(UnloadableNetworkLibrary, TheAiTestAndQuestionsShowTheClientText) {
  const nlohmann::json profile{{"provider", "openai"},
                               {"baseUrl", server_.url("/v1")},
                               {"model", "m"},
                               {"apiKey", "sk-test"}};
  EXPECT_EQ(call("test_ai_config", {{"input", profile}}), client_rejection());
  // Saving a profile sends nothing, so it must pass even though no client can be built.
  ASSERT_EQ(call("save_ai_config", {{"input", profile}}).find("rejected"), std::string::npos);
  EXPECT_EQ(call("ai_ask", {{"question", "两队近期状态如何？"}}), client_rejection());
  // The loopback server saw no request, so the failure comes before any connection is opened.
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(logged_reason()) << log_.text();
}

TEST_F(UnloadableNetworkLibrary, TheUpdateCheckShowsTheClientText) {
  Updater updater({server_.url("/kickdesk/update.json"), "", "0.1.4", store_.dir() / "kick_desk"});
  auto found = updater.check();
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error(), CLIENT_TEXT);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(logged_reason()) << log_.text();
}

// The reload answers null as always; the page learns the client text from the load's own event.
TEST_F(UnloadableNetworkLibrary, AScheduleReloadAnswersNullAndItsEventCarriesTheClientText) {
  server_.serve_file("/worldcup.json",
                     test::fixture_path("openfootball/worldcup-2026-group-stage.json"));
  test::ScopedEnv sources("KICKDESK_SCHEDULE_SOURCES", server_.url("/worldcup.json"));
  test::ScopedEnv feed("KICKDESK_FOOTBALL_DATA_URL", server_.url("/"));
  test::ScopedEnv token("FOOTBALL_DATA_TOKEN", "token");

  // With an empty store there is no local schedule to fall back on, so the only event is
  // schedule-error, and its payload is the client text.
  EXPECT_EQ(call("reload_schedule"), "null");
  EXPECT_EQ(event_names(), std::vector<std::string>{"schedule-error"});
  EXPECT_EQ(harness_.shell().events_named("schedule-error").at(0).payload, CLIENT_TEXT);
  EXPECT_TRUE(log_.contains("[WARN] 赛程预载失败（无本地缓存）: " + CLIENT_TEXT + "\n"));

  // Once the fixture is imported the store holds a cached schedule, so the second reload logs both
  // refresh failures yet still emits schedule-ready.
  test::import_openfootball_fixture(*store_.shared(),
                                    "openfootball/worldcup-2026-group-stage.json");
  EXPECT_EQ(call("reload_schedule"), "null");
  EXPECT_EQ(event_names(), (std::vector<std::string>{"schedule-error", "schedule-ready"}));
  EXPECT_TRUE(log_.contains("[WARN] openfootball 刷新失败，沿用本地缓存: " + CLIENT_TEXT + "\n"));
  EXPECT_TRUE(log_.contains("[WARN] football-data 增量刷新失败（忽略）: " + CLIENT_TEXT + "\n"));
  // The client fails before any source URL is fetched, so the per-source failure line never
  // appears.
  EXPECT_FALSE(log_.contains("赛程源失败")) << "no source is tried";

  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(logged_reason()) << log_.text();
}

TEST_F(UnloadableNetworkLibrary, AScoreBackfillShowsTheClientText) {
  test::ScopedEnv feed("KICKDESK_FOOTBALL_DATA_URL", server_.url("/"));
  test::ScopedEnv token("FOOTBALL_DATA_TOKEN", "token");
  // The backfill is configured like the reload's incremental refresh, but it returns the rejection
  // itself instead of only logging it.
  EXPECT_EQ(call("backfill_scores"), client_rejection());
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(logged_reason()) << log_.text();
}

}  // namespace
}  // namespace kd
