#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "support/address_space_used_up.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Start times of a timer's runs, with a way to wait for the n-th.
class TickLog {
 public:
  void record() {
    std::lock_guard lock(mutex_);
    starts_.push_back(Clock::now());
    changed_.notify_all();
  }
  bool wait_for_runs(std::size_t runs, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return starts_.size() >= runs; });
  }
  std::vector<Clock::time_point> starts() {
    std::lock_guard lock(mutex_);
    return starts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Clock::time_point> starts_;
};

TEST(Runtime, FirstTickRunsAtOnce) {
  TickLog log;
  Runtime runtime;  // stopped before what its ticks touch goes away
  auto asked = Clock::now();
  runtime.every(1h, [&] { log.record(); });

  ASSERT_TRUE(log.wait_for_runs(1, 2s));
  EXPECT_LT(log.starts()[0] - asked, 500ms);
}

TEST(Runtime, PeriodRunsFromStartToStart) {
  TickLog log;
  Runtime runtime;  // stopped before what its ticks touch goes away
  // Each run takes most of the period; the next start still keeps the period from the last
  // start rather than adding the period after the run ends.
  runtime.every(200ms, [&] {
    log.record();
    std::this_thread::sleep_for(150ms);
  });

  ASSERT_TRUE(log.wait_for_runs(5, 5s));
  auto starts = log.starts();
  for (std::size_t i = 1; i < 5; ++i) EXPECT_GE(starts[i] - starts[i - 1], 195ms) << i;
  EXPECT_LT((starts[4] - starts[0]) / 4, 300ms);
}

TEST(Runtime, RunsOfOneTimerNeverOverlap) {
  TickLog log;
  std::atomic<int> running{0};
  std::atomic<int> most_at_once{0};
  Runtime runtime(4);  // stopped before what its ticks touch goes away
  runtime.every(10ms, [&] {
    int now = ++running;
    int seen = most_at_once.load();
    while (now > seen && !most_at_once.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::sleep_for(60ms);
    --running;
    log.record();
  });

  ASSERT_TRUE(log.wait_for_runs(4, 5s));
  EXPECT_EQ(most_at_once.load(), 1);
}

TEST(Runtime, SpawnedTasksRunConcurrently) {
  Runtime runtime(4);
  constexpr int tasks = 3;
  std::latch all_started(tasks);
  std::vector<std::promise<void>> done(tasks);
  for (int i = 0; i < tasks; ++i) {
    // Each task waits until every task has started, which only ends if they run side by side.
    runtime.spawn([&, i] {
      all_started.arrive_and_wait();
      done[i].set_value();
    });
  }
  for (auto& finished : done) {
    EXPECT_EQ(finished.get_future().wait_for(5s), std::future_status::ready);
  }
}

TEST(Runtime, SlowTimersLeaveWorkersForTasks) {
  TickLog log;
  Runtime runtime(4);  // stopped before what its ticks touch goes away
  runtime.every(10ms, [&] {
    log.record();
    std::this_thread::sleep_for(100ms);
  });
  runtime.every(10ms, [&] { std::this_thread::sleep_for(100ms); });
  ASSERT_TRUE(log.wait_for_runs(1, 2s));

  std::promise<void> task_ran;
  runtime.spawn([&] { task_ran.set_value(); });
  EXPECT_EQ(task_ran.get_future().wait_for(2s), std::future_status::ready);
}

TEST(Runtime, OrderedWorkKeepsItsOrderWhileEveryBlockingWorkerIsHeld) {
  constexpr std::size_t blocking_workers = 2;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::latch all_held(blocking_workers);
  std::mutex mutex;
  std::vector<int> order;
  std::promise<void> last_ran;
  Runtime runtime(1, blocking_workers);  // stopped before what its tasks touch goes away
  for (std::size_t i = 0; i < blocking_workers; ++i) {
    runtime.spawn_blocking([&all_held, released] {
      all_held.count_down();
      released.wait();
    });
  }
  all_held.wait();

  for (int i = 0; i < 3; ++i) {
    runtime.spawn_blocking_in_order([&, i] {
      std::this_thread::sleep_for(10ms * (3 - i));  // the earlier ones take longer
      std::lock_guard lock(mutex);
      order.push_back(i);
      if (i == 2) last_ran.set_value();
    });
  }
  EXPECT_EQ(last_ran.get_future().wait_for(2s), std::future_status::ready);
  release.set_value();
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(Runtime, TasksOnThreadsOfTheirOwnAllStartAtOnceAndHoldNoWorker) {
  constexpr int held_tasks = 40;  // far more than the runtime has workers
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> started = 0;
  std::promise<void> all_started;
  Runtime runtime(1, 2);  // stopped before what its tasks touch goes away
  for (int i = 0; i < held_tasks; ++i) {
    EXPECT_TRUE(runtime.spawn_on_own_thread([&started, &all_started, released] {
      if (++started == held_tasks) all_started.set_value();
      released.wait();
    }));
  }
  std::promise<void> network_ran;
  std::promise<void> local_ran;
  runtime.spawn_blocking([&] { network_ran.set_value(); });
  runtime.spawn([&] { local_ran.set_value(); });

  // Every held task is under way at the same time, and the workers are free.
  EXPECT_EQ(all_started.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(network_ran.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_EQ(local_ran.get_future().wait_for(5s), std::future_status::ready);
  release.set_value();
}

TEST(Runtime, WaitsForTheTasksOnThreadsOfTheirOwnWhenDestroyed) {
  std::atomic<bool> finished = false;
  {
    Runtime runtime(1, 1);
    EXPECT_TRUE(runtime.spawn_on_own_thread([&finished] {
      std::this_thread::sleep_for(100ms);
      finished = true;
    }));
  }
  EXPECT_TRUE(finished);
}

// Whether a task whose thread cannot be started is dropped with the system's reason, leaving a
// runtime that still starts tasks and ends without waiting for the one dropped.
bool a_task_without_a_thread_is_dropped() {
  auto runtime = std::make_unique<Runtime>(1, 1);
  std::atomic<bool> dropped_ran = false;
  std::expected<void, std::string> dropped;
  {
    test::AddressSpaceUsedUp used_up;
    dropped = runtime->spawn_on_own_thread([&dropped_ran] { dropped_ran = true; });
  }
  std::promise<void> next_ran;
  const bool next_started = runtime->spawn_on_own_thread([&] { next_ran.set_value(); }).has_value();
  if (dropped || dropped.error().empty() || !next_started ||
      next_ran.get_future().wait_for(5s) != std::future_status::ready) {
    return false;
  }
  auto ended = std::async(std::launch::async, [&runtime] { runtime.reset(); });
  return ended.wait_for(5s) == std::future_status::ready && !dropped_ran;
}

TEST(Runtime, ATaskWhoseThreadCannotStartIsDroppedAlone) {
  // The test runs anew in a process of its own, so the limit reaches no other test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(a_task_without_a_thread_is_dropped() ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

TEST(Runtime, DestroyedWithTimersPendingAndRunning) {
  TickLog log;
  auto started = Clock::now();
  {
    Runtime runtime(2);
    runtime.every(1h, [] {});                    // waiting for its next run
    runtime.every(20ms, [&] { log.record(); });  // running often
    runtime.spawn([] { std::this_thread::sleep_for(50ms); });
    ASSERT_TRUE(log.wait_for_runs(2, 2s));
  }
  auto runs_at_end = log.starts().size();
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(log.starts().size(), runs_at_end);
  EXPECT_LT(Clock::now() - started, 3s);
}

}  // namespace
}  // namespace kd
