/*
 * Exercises RecordingShell, which keeps windows by label with their visibility and focus and logs
 * each window action in call order. It refuses actions on a missing or duplicate window and can be
 * told to fail window creation. It also records events, notifications, tray state and exit codes
 * sent to it from several threads.
 */
#include "support/recording_shell.h"

#include <gtest/gtest.h>

#include <latch>

#include "platform/runtime.h"

namespace kd {
namespace {

TEST(RecordingShell, KeepsWindowsByLabelWithTheirVisibility) {
  RecordingShell shell;
  WindowSpec ticker{
      .label = "ticker", .url = "index.html#ticker", .width = 280, .height = 44, .visible = false};

  ASSERT_TRUE(shell.create_window(ticker));
  EXPECT_TRUE(shell.has_window("ticker"));
  EXPECT_FALSE(shell.is_window_visible("ticker"));
  ASSERT_TRUE(shell.show_window("ticker"));
  EXPECT_TRUE(shell.is_window_visible("ticker"));
  // Unminimize and focus results are not checked here; they matter only as entries in the call log
  // and for focused_window.
  shell.unminimize_window("ticker");
  shell.focus_window("ticker");
  ASSERT_TRUE(shell.hide_window("ticker"));

  auto window = shell.window("ticker");
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->visible);
  EXPECT_EQ(window->spec.width, 280);
  // Hiding the window leaves it as the focused one.
  EXPECT_EQ(shell.focused_window(), "ticker");
  std::vector<std::string> actions;
  for (const auto& call : shell.window_calls()) actions.push_back(call.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"create", "show", "unminimize", "focus", "hide"}));
}

TEST(RecordingShell, RefusesWhatARealShellCouldNotDo) {
  RecordingShell shell;
  ASSERT_TRUE(shell.create_window({.label = "main"}));

  auto twice = shell.create_window({.label = "main"});
  auto show_missing = shell.show_window("ticker");
  auto hide_missing = shell.hide_window("ticker");
  // The given text becomes the error of the next creation, and the refused window is not added;
  // passing nullopt later lets creation succeed again.
  shell.fail_window_creation("no display");
  auto failed = shell.create_window({.label = "ticker"});

  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error(), "a window labelled `main` already exists");
  ASSERT_FALSE(show_missing);
  EXPECT_EQ(show_missing.error(), "window `ticker` not found");
  EXPECT_FALSE(hide_missing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no display");
  EXPECT_FALSE(shell.has_window("ticker"));

  shell.fail_window_creation(std::nullopt);
  EXPECT_TRUE(shell.create_window({.label = "ticker"}));
}

TEST(RecordingShell, RecordsCallsFromManyThreads) {
  RecordingShell shell;
  constexpr int calls = 200;
  std::latch done(calls);
  {
    Runtime runtime(4);
    for (int i = 0; i < calls; ++i) {
      runtime.spawn([&, i] {
        shell.post_to_main([&, i] { shell.emit("schedule-ready", i); });
        done.count_down();
      });
    }
    done.wait();
  }
  shell.notify("即将开赛", "墨西哥 vs 南非");
  shell.set_tray_tooltip("踢讯 Kickdesk");
  shell.set_tray_item_text("live", "暂无进行中的比赛");
  shell.set_tray_item_enabled("live", true);
  // Two exits are recorded, and exit_code reports the first, 0.
  shell.exit(0);
  shell.exit(1);

  EXPECT_EQ(shell.events_named("schedule-ready").size(), static_cast<std::size_t>(calls));
  ASSERT_EQ(shell.notifications().size(), 1u);
  EXPECT_EQ(shell.notifications()[0].body, "墨西哥 vs 南非");
  EXPECT_EQ(shell.tray_tooltip(), "踢讯 Kickdesk");
  EXPECT_EQ(shell.tray_item_text("live"), "暂无进行中的比赛");
  EXPECT_TRUE(shell.tray_item_enabled("live"));
  // A tray item that was never set reads as empty text and disabled.
  EXPECT_EQ(shell.tray_item_text("quit"), "");
  EXPECT_FALSE(shell.tray_item_enabled("quit"));
  EXPECT_EQ(shell.exit_code(), 0);
}

}  // namespace
}  // namespace kd
