// Local work answers at once while the services outside the process hang.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ai/fake_model_server.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/loopback_server.h"
#include "support/memory_secret_store.h"
#include "support/scoped_env.h"
#include "support/silent_server.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh temporary directory, a harness over state opened in it with secrets kept
// in memory, and a model server that accepts connections but never answers.
class SlowServices : public ::testing::Test {
 protected:
  // Declared before harness_ so the directory exists when the harness opens state in it; members
  // are destroyed in reverse order, so the directory also outlives the harness.
  test::TempDir dir_;
  test::CommandHarness harness_{
      test::open_test_state(dir_.path(), std::make_shared<MemorySecretStore>())};
  // Goes first, so that the calls still waiting on it end before the harness does.
  test::SilentServer model_service_;
};

TEST_F(SlowServices, HungModelCallsNeverHoldUpTheTicker) {
  // Saving a profile whose base URL is the silent server makes every later ai_ask connect there
  // and hang.
  auto saved = harness_.call("save_ai_config", {{"input",
                                                 {{"provider", "openai"},
                                                  {"baseUrl", model_service_.url("")},
                                                  {"model", "m"},
                                                  {"apiKey", "sk-test"}}}});
  ASSERT_TRUE(saved) << saved.error().dump();
  // The eight questions are dispatched without waiting, and their callbacks drop the reply, since
  // none comes while the test runs.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(harness_.dispatcher().dispatch("ai_ask", {{"question", "谁会赢"}}, [](Reply) {}));
  }
  // Polls up to 200 times at 10 ms, about two seconds, for all eight connections; the count is
  // checked only after the toggle, so a shortfall shows up there.
  for (int i = 0; i < 200 && model_service_.connections() < 8; ++i)
    std::this_thread::sleep_for(10ms);

  // Only the toggle is timed, and it is made while every model call still holds its connection.
  const auto asked = std::chrono::steady_clock::now();
  auto toggled = harness_.call("toggle_ticker", nlohmann::json::object());
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_EQ(toggled, Reply(true));
  EXPECT_LT(waited, 100ms) << "the toggle waited behind the model calls";
  // Checked after the toggle, so it shows all eight calls were still hanging when the toggle
  // answered.
  EXPECT_EQ(model_service_.connections(), 8u) << "every model call was under way";
}

TEST_F(SlowServices, EveryWorkerOnAHungModelCallNeverHoldsUpTheConfiguration) {
  constexpr std::size_t hung_calls = 16;  // as many as there are workers for network work
  const nlohmann::json profile{{"provider", "openai"},
                               {"baseUrl", model_service_.url("")},
                               {"model", "m"},
                               {"apiKey", "sk-test"}};
  // test_ai_config takes the profile inline, so nothing needs to be saved before these calls.
  for (std::size_t i = 0; i < hung_calls; ++i) {
    ASSERT_TRUE(
        harness_.dispatcher().dispatch("test_ai_config", {{"input", profile}}, [](Reply) {}));
  }
  // Up to 500 polls at 10 ms, about five seconds, for all sixteen connections.
  for (int i = 0; i < 500 && model_service_.connections() < hung_calls; ++i)
    std::this_thread::sleep_for(10ms);
  // Asserted here because the reads below prove nothing unless every network worker is already
  // held.
  ASSERT_EQ(model_service_.connections(), hung_calls) << "every test call was under way";

  // Each read is timed on its own, with a 2 s bound rather than the ticker's 100 ms.
  for (const char* name : {"get_all_config", "get_ai_config"}) {
    const auto asked = std::chrono::steady_clock::now();
    auto answered = harness_.call(name);
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_TRUE(answered) << name << ": " << answered.error().dump();
    EXPECT_LT(waited, 2s) << name << " waited behind the model calls";
  }
}

// Every worker for network work could be held by a hung model call: the schedule, the scores and
// the ticker still answer while every one of them hangs, and a further question still goes out.
TEST_F(SlowServices, HungModelCallsHoldUpNoOtherTaskNorTheNextQuestion) {
  // Local servers hand out fixture files, so the schedule and score commands make real requests
  // without leaving the machine.
  test::LoopbackServer sources;
  sources.serve_file("/worldcup.json",
                     test::fixture_path("openfootball/worldcup-2026-group-stage.json"));
  test::ScopedEnv schedule("KICKDESK_SCHEDULE_SOURCES", sources.url("/worldcup.json"));
  test::LoopbackServer football_data;
  football_data.serve_file("/v4/competitions/WC/matches",
                           test::fixture_path("football-data/wc-2026-matches-final.json"));
  test::ScopedEnv feed("KICKDESK_FOOTBALL_DATA_URL", football_data.url("/"));
  test::ScopedEnv token("FOOTBALL_DATA_TOKEN", "token");

  constexpr std::size_t hung_calls = 16;  // as many as there are workers for network work
  const nlohmann::json profile{{"provider", "openai"},
                               {"baseUrl", model_service_.url("")},
                               {"model", "m"},
                               {"apiKey", "sk-test"}};
  ASSERT_TRUE(harness_.call("save_ai_config", {{"input", profile}}));
  // Shared and captured by copy, so each callback still holds the counter if it runs after the
  // test body has returned.
  auto answered = std::make_shared<std::atomic<int>>(0);
  for (std::size_t i = 0; i < hung_calls; ++i) {
    ASSERT_TRUE(harness_.dispatcher().dispatch("test_ai_config", {{"input", profile}},
                                               [answered](Reply) { ++*answered; }));
  }
  for (int i = 0; i < 500 && model_service_.connections() < hung_calls; ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(model_service_.connections(), hung_calls) << "every test call was under way";

  // toggle_ticker runs twice so that both the showing and the hiding toggle are made while the
  // workers hang.
  for (const char* name :
       {"reload_schedule", "refresh_scores", "backfill_scores", "toggle_ticker", "toggle_ticker"}) {
    const auto asked = std::chrono::steady_clock::now();
    auto reply = harness_.call(name);
    // A double duration, so waited.count() prints seconds in the failure message.
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - asked;
    EXPECT_TRUE(reply) << name << ": " << test::reply_text(reply);
    // A nonzero count means some hung call had given up, so the command may have run only on the
    // worker it freed.
    EXPECT_EQ(*answered, 0) << name << " answered only after " << waited.count()
                            << " s, once a model call had given up";
  }
  EXPECT_EQ(sources.requests_to("/worldcup.json").size(), 1u);
  EXPECT_EQ(football_data.requests_to("/v4/competitions/WC/matches").size(), 2u)
      << "the reload's feed step and the backfill";

  // A seventeenth model call, made while sixteen already hold every network worker.
  ASSERT_TRUE(harness_.dispatcher().dispatch("ai_ask", {{"question", "谁会赢"}},
                                             [answered](Reply) { ++*answered; }));
  // Waits with no bound until a new connection appears or a callback fires; if the question queued
  // behind a hung call, that call's failure bumps the counter first and the count below stays at
  // sixteen.
  while (model_service_.connections() == hung_calls && *answered == 0)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(model_service_.connections(), hung_calls + 1)
      << "the question waited for a hung call to give up";
}

// A page that starts far more model calls than a person asks: as many as the bound go out, every
// further one is refused at once and holds nothing, and once those under way have ended the next
// call goes out again.
TEST_F(SlowServices, ModelCallsPastTheBoundAreRefusedAtOnce) {
  constexpr std::size_t bound = 32;
  constexpr std::size_t calls = 300;
  // Held through a pointer so that reset() can destroy the server partway through, closing the
  // connections of the calls under way.
  auto silent = std::make_unique<test::SilentServer>();
  nlohmann::json profile{
      {"provider", "openai"}, {"baseUrl", silent->url("")}, {"model", "m"}, {"apiKey", "sk-test"}};
  // The callbacks can run on several threads at once, so the replies are gathered under a mutex.
  struct Replies {
    std::mutex mutex;
    std::vector<Reply> replies;
    std::size_t count() {
      std::lock_guard lock(mutex);
      return replies.size();
    }
  };
  auto answered = std::make_shared<Replies>();
  for (std::size_t i = 0; i < calls; ++i) {
    ASSERT_TRUE(harness_.dispatcher().dispatch("test_ai_config", {{"input", profile}},
                                               [answered](Reply reply) {
                                                 std::lock_guard lock(answered->mutex);
                                                 answered->replies.push_back(std::move(reply));
                                               }));
  }
  {
    std::lock_guard lock(answered->mutex);
    // Checked right after the loop with no wait, so each refusal must be answered before its
    // dispatch returns; 300 calls against a bound of 32 leave 268 refusals.
    ASSERT_EQ(answered->replies.size(), calls - bound) << "the calls past the bound were answered";
    const Reply refusal = Rejection(nlohmann::ordered_json{
        {"code", "INTERNAL"}, {"message", "同时进行的模型请求过多，请稍后再试"}});
    for (const Reply& reply : answered->replies) EXPECT_EQ(reply, refusal);
  }
  // After the 32 connections arrive, a further 200 ms gives any call let past the bound time to
  // connect before the count is checked.
  for (int i = 0; i < 500 && silent->connections() < bound; ++i) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(silent->connections(), bound) << "the calls under way";

  silent.reset();  // the calls under way fail at once
  // Waits up to five seconds for all 300 replies: the 268 refusals plus the 32 calls failed by the
  // reset.
  for (int i = 0; i < 500 && answered->count() < calls; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(answered->count(), calls);

  // An answering server: a call made after every slot was released must go out and succeed.
  test::FakeModelServer model_service;
  profile["baseUrl"] = model_service.url("");
  EXPECT_EQ(harness_.call("test_ai_config", {{"input", profile}}),
            Reply(nlohmann::ordered_json{{"model", "m"}, {"replyPreview", "你好，我在听。"}}));
}

}  // namespace
}  // namespace kd
