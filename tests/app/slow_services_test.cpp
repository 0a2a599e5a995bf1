// Local work answers at once while the services outside the process hang.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/memory_secret_store.h"
#include "support/silent_server.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

class SlowServices : public ::testing::Test {
 protected:
  test::TempDir dir_;
  test::CommandHarness harness_{
      test::open_test_state(dir_.path(), std::make_shared<MemorySecretStore>())};
  // Goes first, so that the calls still waiting on it end before the harness does.
  test::SilentServer model_service_;
};

TEST_F(SlowServices, HungModelCallsNeverHoldUpTheTicker) {
  auto saved = harness_.call("save_ai_config", {{"input",
                                                 {{"provider", "openai"},
                                                  {"baseUrl", model_service_.url("")},
                                                  {"model", "m"},
                                                  {"apiKey", "sk-test"}}}});
  ASSERT_TRUE(saved) << saved.error().dump();
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(harness_.dispatcher().dispatch("ai_ask", {{"question", "谁会赢"}}, [](Reply) {}));
  }
  for (int i = 0; i < 200 && model_service_.connections() < 8; ++i)
    std::this_thread::sleep_for(10ms);

  const auto asked = std::chrono::steady_clock::now();
  auto toggled = harness_.call("toggle_ticker", nlohmann::json::object());
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_EQ(toggled, Reply(true));
  EXPECT_LT(waited, 100ms) << "the toggle waited behind the model calls";
  EXPECT_EQ(model_service_.connections(), 8u) << "every model call was under way";
}

TEST_F(SlowServices, EveryWorkerOnAHungModelCallNeverHoldsUpTheConfiguration) {
  constexpr std::size_t hung_calls = 16;  // as many as there are workers for network calls
  const nlohmann::json profile{{"provider", "openai"},
                               {"baseUrl", model_service_.url("")},
                               {"model", "m"},
                               {"apiKey", "sk-test"}};
  for (std::size_t i = 0; i < hung_calls; ++i) {
    ASSERT_TRUE(
        harness_.dispatcher().dispatch("test_ai_config", {{"input", profile}}, [](Reply) {}));
  }
  for (int i = 0; i < 500 && model_service_.connections() < hung_calls; ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(model_service_.connections(), hung_calls) << "every test call was under way";

  for (const char* name : {"get_all_config", "get_ai_config"}) {
    const auto asked = std::chrono::steady_clock::now();
    auto answered = harness_.call(name);
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_TRUE(answered) << name << ": " << answered.error().dump();
    EXPECT_LT(waited, 2s) << name << " waited behind the model calls";
  }
}

}  // namespace
}  // namespace kd
