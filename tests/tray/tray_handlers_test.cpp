/*
 * Drives the tray menu, tray icon and global shortcut handlers against a TrayWorld whose shell
 * records each window, event and exit call as a line of text, then compares that log with the
 * expected sequence. Showing the window is expected as unminimize, show and focus, in that order.
 * A click and the hotkey lead to scores while a match is live.
 */
#include <gtest/gtest.h>

#include "hotkey.h"
#include "main_window.h"
#include "tray.h"
#include "tray_world.h"

namespace kd {
namespace {

using Calls = std::vector<std::string>;
using test::match_with;

const Calls SHOW = {"unminimize main", "show main", "focus main"};

// Takes calls by value, so SHOW itself is never changed.
Calls then(Calls calls, const std::string& more) {
  calls.push_back(more);
  return calls;
}

// The payload is the path dumped as JSON, hence the quotes.
const std::string TO_SCORES = R"(emit tray-navigate "/scores")";
const std::string TO_OVERVIEW = R"(emit tray-navigate "/overview")";
const std::string TO_SCHEDULE = R"(emit tray-navigate "/schedule")";

class TrayHandlers : public ::testing::Test {
 protected:
  // One finished and one live match, so the store counts as live.
  void make_live() {
    world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Finished, 2, 0),
                 match_with(2, "2026-06-12T02:00:00Z", MatchStatus::Live, 1, 1)});
  }
  test::TrayWorld world;
};

TEST_F(TrayHandlers, ShowingTheMainWindowUnminimizesShowsAndFocusesInThatOrder) {
  show_main_window(world.shell());
  EXPECT_EQ(world.calls(), SHOW);
}

TEST_F(TrayHandlers, ShowingAMissingMainWindowDoesNothing) {
  world.shell().main_window_exists = false;
  show_main_window(world.shell());
  EXPECT_EQ(world.calls(), Calls{});
}

TEST_F(TrayHandlers, MenuEntriesActWhateverIsLive) {
  struct Case {
    std::string_view id;
    Calls calls;
  };
  // Ids match exactly: 'Quit', the empty id and 'schedule' do nothing, and 'quit' exits with 0
  // without showing the window. The live flag changes none of these outcomes.
  const Case cases[] = {
      {"show", SHOW},
      {"live", then(SHOW, TO_SCORES)},
      {"overview", then(SHOW, TO_OVERVIEW)},
      {"scores", then(SHOW, TO_SCORES)},
      {"quit", {"exit 0"}},
      {"Quit", {}},
      {"", {}},
      {"schedule", {}},
  };
  for (bool live : {false, true}) {
    if (live) make_live();
    for (const Case& c : cases) {
      // The log is cleared before each case, so each expectation sees only that case's calls.
      world.shell().clear();
      handle_tray_menu(world.app(), c.id);
      EXPECT_EQ(world.calls(), c.calls) << c.id << (live ? " while live" : "");
    }
  }
}

TEST_F(TrayHandlers, OnlyALeftButtonReleaseActsOnTheIcon) {
  using Kind = TrayIconEvent::Kind;
  const TrayIconEvent ignored[] = {
      {Kind::Click, MouseButton::Left, ButtonState::Down},
      {Kind::Click, MouseButton::Right, ButtonState::Up},
      {Kind::Click, MouseButton::Middle, ButtonState::Up},
      {Kind::DoubleClick, MouseButton::Left, ButtonState::Up},
      {Kind::Enter, MouseButton::Left, ButtonState::Up},
      {Kind::Move, MouseButton::Left, ButtonState::Up},
      {Kind::Leave, MouseButton::Left, ButtonState::Up},
  };
  make_live();
  for (const TrayIconEvent& event : ignored) handle_tray_click(world.app(), event);
  EXPECT_EQ(world.calls(), Calls{});

  handle_tray_click(world.app(), {Kind::Click, MouseButton::Left, ButtonState::Up});
  EXPECT_EQ(world.calls(), then(SHOW, TO_SCORES));
}

TEST_F(TrayHandlers, LeftClickWithNothingLiveOnlyShowsTheWindow) {
  world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Scheduled)});
  // A default event counts as a left button release, since it still shows the window.
  handle_tray_click(world.app(), {});
  EXPECT_EQ(world.calls(), SHOW);
}

TEST_F(TrayHandlers, HotKeyActsOnItsOwnPressOnly) {
  const Hotkey other = make_hotkey(HOTKEY_MOD_ALT | HOTKEY_MOD_CONTROL, 22);
  // Same modifiers and key but another id. The handler compares the id too, so this press is
  // ignored.
  const Hotkey same_keys_other_id{SCHEDULE_HOTKEY.modifiers, SCHEDULE_HOTKEY.key, 1};
  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, SCHEDULE_HOTKEY, ShortcutState::Released);
  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, other, ShortcutState::Pressed);
  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, same_keys_other_id, ShortcutState::Pressed);
  EXPECT_EQ(world.calls(), Calls{});

  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, SCHEDULE_HOTKEY, ShortcutState::Pressed);
  EXPECT_EQ(world.calls(), then(SHOW, TO_SCHEDULE));

  // Clearing first lets the next check see only the second press.
  world.shell().clear();
  make_live();
  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, SCHEDULE_HOTKEY, ShortcutState::Pressed);
  EXPECT_EQ(world.calls(), then(SHOW, TO_SCORES));
}

TEST_F(TrayHandlers, HotKeyStillNavigatesWithoutAMainWindow) {
  world.shell().main_window_exists = false;
  handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, SCHEDULE_HOTKEY, ShortcutState::Pressed);
  // With no window nothing is shown, but the navigation event is still sent.
  EXPECT_EQ(world.calls(), Calls{TO_SCHEDULE});
}

}  // namespace
}  // namespace kd
