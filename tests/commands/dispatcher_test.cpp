/*
 * Checks how Dispatcher reads command names and arguments. Unknown or inexact names are refused
 * without any callback, and unreadable arguments are rejected with plain texts that name the
 * command and the key. Extra keys are ignored, and absent or null optionals read as none. Two runs
 * of a task command are shown to overlap, and a model call whose thread cannot start fails on its
 * own in a child process while the next call still runs.
 */
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>

#include "support/address_space_used_up.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/memory_secret_store.h"

namespace kd {
namespace {

using nlohmann::json;

class Dispatch : public ::testing::Test {
 protected:
  Dispatch()
      : state_(test::open_test_state(dir_.path(), std::make_shared<MemorySecretStore>())),
        harness_(state_) {}

  // The plain text with which the shell rejected the call; empty when it was not such a text.
  std::string rejection_text(std::string_view name, json args) {
    // Returns the error only when the rejection is a plain string; any success or structured error
    // yields the empty string.
    auto reply = harness_.call(name, std::move(args));
    if (reply.has_value() || !reply.error().is_string()) return {};
    return reply.error().get<std::string>();
  }

  test::TempDir dir_;
  std::shared_ptr<AppState> state_;
  test::CommandHarness harness_;
};

TEST_F(Dispatch, NamesMatchExactly) {
  // A misspelling, a change of case, a trailing space and the empty name: each dispatch returns
  // false and never calls back.
  for (const char* name : {"get_schedul", "Get_config", "get_config ", ""}) {
    SCOPED_TRACE(name);
    bool answered = false;
    EXPECT_FALSE(
        harness_.dispatcher().dispatch(name, {{"key", "theme"}}, [&](Reply) { answered = true; }));
    EXPECT_FALSE(answered);
  }
  EXPECT_EQ(command_not_found_text("get_schedul"), "Command get_schedul not found");
}

TEST_F(Dispatch, UnreadableArgumentsAreRejectedWithPlainTexts) {
  struct Case {
    const char* name;
    json args;
    std::string text;
  };
  const Case cases[] = {
      {"get_config", json::object(),
       "invalid args `key` for command `get_config`: command get_config missing required key key"},
      {"get_config",
       {{"key", nullptr}},
       "invalid args `key` for command `get_config`: invalid type: null, expected a string"},
      {"get_config",
       {{"key", 7}},
       "invalid args `key` for command `get_config`: invalid type: integer `7`, expected a string"},
      {"set_config",
       {{"key", "theme"}},
       "invalid args `value` for command `set_config`: command set_config missing required key "
       "value"},
      {"greet",
       {{"name", true}},
       "invalid args `name` for command `greet`: invalid type: boolean `true`, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    EXPECT_EQ(rejection_text(c.name, c.args), c.text);
  }
  // The refused set_config stored nothing.
  EXPECT_EQ(harness_.call("get_config", {{"key", "theme"}}).value(), "light");
}

TEST_F(Dispatch, ExtraKeysAreIgnored) {
  // Keys the command does not read are ignored, even a nested array.
  auto reply = harness_.call("get_config", {{"key", "theme"}, {"value", 1}, {"other", {1, 2}}});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply.value(), "light");
}

TEST_F(Dispatch, IntegerArgumentsRefuseFractionsAndTexts) {
  struct Case {
    json value;
    std::string text;
  };
  const Case cases[] = {
      {7.5,
       "invalid args `matchId` for command `get_match_analysis`: invalid type: floating point "
       "`7.5`, expected i64"},
      {"7",
       "invalid args `matchId` for command `get_match_analysis`: invalid type: string \"7\", "
       "expected i64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(rejection_text("get_match_analysis", {{"matchId", c.value}}), c.text);
  }
}

TEST_F(Dispatch, AbsentAndNullOptionalsReadAsNone) {
  // No key, a null value and an unrelated key all read as none.
  for (json args : {json::object(), json{{"matchId", nullptr}}, json{{"question", "谁会赢"}}}) {
    SCOPED_TRACE(args.dump());
    // The outer result is the reading's success; the optional inside it holds the value.
    auto id = CommandArgs("ai_ask", args, harness_.app()).optional_i64("matchId");
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, std::nullopt);
  }
  json args = {{"matchId", 12}};
  EXPECT_EQ(CommandArgs("ai_ask", args, harness_.app()).optional_i64("matchId").value(), 12);

  for (json schedule_args : {json::object(), json{{"filter", nullptr}}}) {
    SCOPED_TRACE(schedule_args.dump());
    // With no filter or a null one, the fresh database yields an empty array.
    auto reply = harness_.call("get_schedule", schedule_args);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply.value(), nlohmann::ordered_json::array());
  }
}

TEST(DispatchWithoutState, CommandsThatNeedItAreRejectedWithAPlainText) {
  // A harness with no state: commands that need state are rejected with a plain text instead of
  // running.
  test::CommandHarness harness;
  auto reply = harness.call("get_all_config", json::object());
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error(),
            "state not managed for field `state` on command `get_all_config`. You must call "
            "`.manage()` before using this command");
}

// Holds each run until a second one has started, so the answers prove the runs overlapped.
class Rendezvous {
 public:
  // Returns false if no second arrival comes within ten seconds; the count never resets, so every
  // arrival after the second passes at once.
  bool arrive_and_wait_for_other() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= 2; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
};

TEST_F(Dispatch, OverlappingTaskCallsAreEachAnswered) {
  Rendezvous rendezvous;
  // Replaces the body of refresh_scores; TRY returns the rejection when the label is missing.
  harness_.dispatcher().register_body("refresh_scores", [&](const CommandArgs& args) -> Reply {
    auto label = TRY(args.text("label"));
    // If the runs were serialised, the first would wait ten seconds and answer "ran alone",
    // failing its comparison.
    if (!rendezvous.arrive_and_wait_for_other()) return Rejection("ran alone");
    return nlohmann::ordered_json(label);
  });
  std::promise<Reply> first, second;
  ASSERT_TRUE(harness_.dispatcher().dispatch("refresh_scores", {{"label", "first"}},
                                             [&](Reply r) { first.set_value(std::move(r)); }));
  ASSERT_TRUE(harness_.dispatcher().dispatch("refresh_scores", {{"label", "second"}},
                                             [&](Reply r) { second.set_value(std::move(r)); }));
  EXPECT_EQ(first.get_future().get(), Reply(nlohmann::ordered_json("first")));
  EXPECT_EQ(second.get_future().get(), Reply(nlohmann::ordered_json("second")));
}

// Whether a model call whose thread cannot be started is answered with a failure of its own at
// once, and the next call runs as ever.
bool a_model_call_without_a_thread_fails_alone(Dispatcher& dispatcher) {
  std::promise<Reply> first;
  {
    // The dispatch is made inside this scope, so the model call's thread is started while used_up
    // is alive.
    test::AddressSpaceUsedUp used_up;
    dispatcher.dispatch("ai_ask", {{"question", "q"}},
                        [&](Reply reply) { first.set_value(std::move(reply)); });
  }
  auto failed = first.get_future();
  // A zero wait: the failure must already be answered once dispatch has returned and the scope has
  // ended.
  if (failed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  const Reply failure = failed.get();
  if (failure || failure.error().value("code", "") != "INTERNAL" ||
      !failure.error().value("message", "").starts_with("无法启动模型请求: ")) {
    // Prints the unexpected reply to stderr, since the exit code alone cannot show it.
    std::fprintf(stderr, "answered %s\n", (failure ? *failure : failure.error()).dump().c_str());
    return false;
  }
  std::promise<Reply> next;
  dispatcher.dispatch("ai_ask", {{"question", "q"}},
                      [&](Reply reply) { next.set_value(std::move(reply)); });
  // The next call runs the registered body, which answers "answered".
  return next.get_future().get() == Reply(nlohmann::ordered_json("answered"));
}

TEST_F(Dispatch, AModelCallWhoseThreadCannotStartFailsAlone) {
  // The test runs anew in a process of its own, with the runtime's workers.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  harness_.dispatcher().register_body(
      "ai_ask", [](const CommandArgs&) -> Reply { return nlohmann::ordered_json("answered"); });
  // Exit code 0 means the helper returned true; the empty pattern matches any stderr output.
  EXPECT_EXIT(std::exit(a_model_call_without_a_thread_fails_alone(harness_.dispatcher()) ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kd
