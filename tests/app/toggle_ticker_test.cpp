/*
 * Drives the toggle_ticker command against recording shells: the first toggle creates the ticker
 * window with a fixed spec, later toggles hide and show that same window, and shell failures come
 * back as INTERNAL rejections. FlakyShell makes show and hide fail on demand by overriding just
 * those calls. MainThreadShell runs posted work one piece at a time on its own thread and creates
 * windows slowly, so eight toggles dispatched together on an eight-worker runtime must still end
 * up sharing one window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "commands/dispatcher.h"
#include "commands/window_commands.h"
#include "platform/runtime.h"
#include "state/app_handle.h"
#include "support/command_harness.h"
#include "support/recording_shell.h"

namespace kd {
namespace {

// A recording shell whose show and hide can be made to fail.
class FlakyShell : public RecordingShell {
 public:
  // When one is set, the matching call fails with this text before reaching the recording shell,
  // so the recorded window state does not change.
  std::optional<std::string> show_error, hide_error;
  std::expected<void, std::string> show_window(std::string_view label) override {
    if (show_error) return std::unexpected(*show_error);
    return RecordingShell::show_window(label);
  }
  std::expected<void, std::string> hide_window(std::string_view label) override {
    if (hide_error) return std::unexpected(*hide_error);
    return RecordingShell::hide_window(label);
  }
};

class ToggleTickerTest : public ::testing::Test {
 protected:
  // Commands are registered in the body, after every member is built; the members are declared in
  // dependency order, because each one takes references to the ones before it.
  ToggleTickerTest() { register_window_commands(dispatcher_); }

  Reply toggle() { return test::call_command(dispatcher_, "toggle_ticker"); }

  FlakyShell shell_;
  Runtime runtime_{2};
  AppHandle app_{shell_, runtime_};
  Dispatcher dispatcher_{app_};
};

TEST_F(ToggleTickerTest, CreatesTheTickerThenHidesAndShowsTheSameWindow) {
  // true means the ticker is now visible and false means it is hidden, as the visibility checks
  // that follow show.
  EXPECT_EQ(toggle(), Reply(true));
  auto ticker = shell_.window("ticker");
  ASSERT_TRUE(ticker);
  EXPECT_TRUE(ticker->visible);
  const WindowSpec& spec = ticker->spec;
  EXPECT_EQ(spec.url, "index.html#ticker");
  EXPECT_EQ(spec.title, "踢讯 · 悬浮比分条");
  // Tying the four sizes into one tuple compares them at once and prints all four on a mismatch.
  EXPECT_EQ(std::tie(spec.width, spec.height, spec.min_width, spec.min_height),
            std::make_tuple(280, 44, 180, 36));
  EXPECT_FALSE(spec.resizable);
  EXPECT_TRUE(spec.keep_place);
  EXPECT_FALSE(spec.decorations);
  EXPECT_TRUE(spec.always_on_top);
  EXPECT_TRUE(spec.skip_taskbar);
  EXPECT_TRUE(spec.visible);
  EXPECT_EQ(spec.background, "#0a0f0d");

  EXPECT_EQ(toggle(), Reply(false));
  EXPECT_FALSE(shell_.window("ticker")->visible);
  EXPECT_EQ(toggle(), Reply(true));
  EXPECT_TRUE(shell_.window("ticker")->visible);
  // Showing the ticker again also gives it focus.
  EXPECT_EQ(shell_.focused_window(), "ticker");

  int creations = 0;
  for (const auto& call : shell_.window_calls()) creations += call.action == "create";
  EXPECT_EQ(creations, 1) << "one window, shown again rather than made anew";
}

TEST_F(ToggleTickerTest, ATickerHiddenByItsCloseButtonComesBackOnTheNextToggle) {
  ASSERT_EQ(toggle(), Reply(true));
  // Hidden through the shell, as its close button would do, not by the command; the next toggle
  // still answers true and shows it, so the command reads the window's visibility from the shell.
  ASSERT_TRUE(shell_.hide_window("ticker"));
  EXPECT_EQ(toggle(), Reply(true));
  EXPECT_TRUE(shell_.window("ticker")->visible);
}

TEST_F(ToggleTickerTest, FailuresRejectWithAnInternalErrorPayload) {
  auto rejection = [](std::string message) {
    return Reply(Rejection(nlohmann::ordered_json{{"code", "INTERNAL"}, {"message", message}}));
  };

  shell_.fail_window_creation("no display");
  // A creation failure is reported with the command's own prefix before the shell's text, and no
  // window is left behind.
  EXPECT_EQ(toggle(), rejection("创建悬浮条窗口失败: no display"));
  EXPECT_FALSE(shell_.window("ticker"));
  shell_.fail_window_creation(std::nullopt);

  ASSERT_EQ(toggle(), Reply(true));
  shell_.hide_error = "the window cannot be hidden";
  // A hide failure passes the shell's text through without a prefix, and the window stays visible.
  EXPECT_EQ(toggle(), rejection("the window cannot be hidden"));
  EXPECT_TRUE(shell_.window("ticker")->visible);
  shell_.hide_error.reset();

  // This toggle hides the window, so the next one tries to show it and hits the show error.
  ASSERT_EQ(toggle(), Reply(false));
  shell_.show_error = "the window cannot be shown";
  EXPECT_EQ(toggle(), rejection("the window cannot be shown"));
}

// A recording shell with a main thread of its own, where posted work runs one piece after
// another; creating a window takes a while there, as it does on a desktop.
class MainThreadShell : public RecordingShell {
 public:
  // main_ is the last member, so the mutex, condition variable, queue and flag are all built
  // before the thread starts serve().
  MainThreadShell() : main_([this] { serve(); }) {}
  // The flag is set under the lock before waking the thread; serve() returns only once the queue
  // is empty, so work posted before destruction still runs before the join.
  ~MainThreadShell() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    posted_.notify_all();
    main_.join();
  }
  void post_to_main(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    posted_.notify_all();
  }
  // The 20 ms delay widens the gap in which overlapping toggles could each try to create the
  // window.
  std::expected<void, std::string> create_window(const WindowSpec& spec) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return RecordingShell::create_window(spec);
  }

 private:
  // The lock is released while a piece runs, so that work can post more work without deadlocking,
  // while pieces still run one after another on this single thread.
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      posted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // The wait returns with an empty queue only when stopping, so this exits only after all
      // pending work has run.
      if (queue_.empty()) return;
      auto work = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      work();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread main_;
};

TEST(ToggleTickerAtOnce, OverlappingTogglesShareOneWindow) {
  MainThreadShell shell;
  Runtime runtime{8};
  AppHandle app{shell, runtime};
  Dispatcher dispatcher{app};
  register_window_commands(dispatcher);

  std::vector<std::future<Reply>> answers;
  for (int i = 0; i < 8; ++i) {
    // Each call gets its own promise, kept alive by its callback, and the futures are read in
    // dispatch order.
    auto answer = std::make_shared<std::promise<Reply>>();
    answers.push_back(answer->get_future());
    ASSERT_TRUE(
        dispatcher.dispatch("toggle_ticker", nlohmann::json::object(),
                            [answer](Reply reply) { answer->set_value(std::move(reply)); }));
  }
  int shown = 0;
  for (auto& answer : answers) {
    Reply reply = answer.get();
    ASSERT_TRUE(reply) << reply.error().dump();
    shown += reply->get<bool>();
  }
  // Eight toggles of one window that starts out absent alternate between showing and hiding, so
  // four of them answer true whatever order they finish in.
  EXPECT_EQ(shown, 4) << "each toggle after the first hides or shows the same window";
  int creations = 0;
  for (const auto& call : shell.window_calls()) creations += call.action == "create";
  EXPECT_EQ(creations, 1);
}

}  // namespace
}  // namespace kd
