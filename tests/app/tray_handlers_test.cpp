/*
 * Checks the tray menu, tray icon and global hotkey handlers inside a TrayWorld by comparing what
 * each action asked of the desktop, namely window calls, navigation routes and exit code, with
 * what was expected. Showing the main window means unminimize, show and focus in that order. With
 * a match live, the live entry, a left click and the hotkey route to /scores; with nothing live,
 * the hotkey routes to /schedule and a click only shows the window. make_live stores the matches
 * that make one live.
 */
#include <gtest/gtest.h>

#include "app/hotkey_handler.h"
#include "app/main_window.h"
#include "app/tray_actions.h"
#include "tray_world.h"

namespace kd {
namespace {

using test::match_with;
using test::Observed;

// The window calls, in order, that showing the main window makes.
const std::vector<std::string> SHOW = {"unminimize main", "show main", "focus main"};

// Expected effect: the main window shown, the given routes sent and no exit.
Observed shown_with(std::vector<nlohmann::json> routes) { return {SHOW, std::move(routes), {}}; }

class TrayHandlers : public ::testing::Test {
 protected:
  // One finished and one live match, so that handlers which depend on a live match have one.
  void make_live() {
    world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Finished, 2, 0),
                 match_with(2, "2026-06-12T02:00:00Z", MatchStatus::Live, 1, 1)});
  }
  test::TrayWorld world;
};

TEST_F(TrayHandlers, ShowingTheMainWindowUnminimizesShowsAndFocusesInThatOrder) {
  EXPECT_EQ(world.during([&] { show_main_window(world.shell()); }), shown_with({}));
  EXPECT_EQ(world.shell().focused_window(), "main");
}

// With no main window, showing it makes no window call at all.
TEST(MainWindow, ShowingItWhenMissingDoesNothing) {
  test::TrayWorld world(false);
  EXPECT_EQ(world.during([&] { show_main_window(world.shell()); }), Observed{});
}

TEST_F(TrayHandlers, MenuEntriesActWhateverIsLive) {
  struct Case {
    std::string_view id;
    Observed observed;
  };
  // Ids are matched exactly: "Quit" with a capital letter, the empty id and "schedule" do nothing,
  // while "live" and "scores" both route to /scores.
  const Case cases[] = {
      {"show", shown_with({})},
      {"live", shown_with({"/scores"})},
      {"overview", shown_with({"/overview"})},
      {"scores", shown_with({"/scores"})},
      {"Quit", {}},
      {"", {}},
      {"schedule", {}},
  };
  // The same table runs before and after a match goes live, since these entries act the same way
  // either way.
  for (bool live : {false, true}) {
    if (live) make_live();
    for (const Case& c : cases)
      EXPECT_EQ(world.during([&] { handle_tray_menu(world.app(), c.id); }), c.observed)
          << c.id << (live ? " while live" : "");
  }
}

TEST_F(TrayHandlers, QuitExitsWithCodeZeroAndShowsNothing) {
  // Only the lowercase "quit" exits, with code 0 and no window calls.
  EXPECT_EQ(world.during([&] { handle_tray_menu(world.app(), "quit"); }), (Observed{{}, {}, 0}));
}

TEST_F(TrayHandlers, OnlyALeftButtonReleaseActsOnTheIcon) {
  using Kind = TrayIconEvent::Kind;
  // Each of these events differs from a left-button release in kind, button or state, and none
  // acts even with a match live.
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
  EXPECT_EQ(world.during([&] {
    for (const TrayIconEvent& event : ignored) handle_tray_click(world.app(), event);
  }),
            Observed{});
  EXPECT_EQ(world.during([&] {
    handle_tray_click(world.app(), {Kind::Click, MouseButton::Left, ButtonState::Up});
  }),
            shown_with({"/scores"}));
}

TEST_F(TrayHandlers, LeftClickWithNothingLiveOnlyShowsTheWindow) {
  world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Scheduled)});
  // A value-initialised event is acted on here and shows the window; with only a scheduled match
  // nothing is live, so no route is sent.
  EXPECT_EQ(world.during([&] { handle_tray_click(world.app(), {}); }), shown_with({}));
}

TEST_F(TrayHandlers, HotKeyActsOnItsOwnPressOnly) {
  const Hotkey other = make_hotkey(HOTKEY_MOD_ALT | HOTKEY_MOD_CONTROL, 22);
  // The same modifiers and key as SCHEDULE_HOTKEY but a different id; the press is ignored, so the
  // handler compares the id as well.
  const Hotkey same_keys_other_id{SCHEDULE_HOTKEY.modifiers, SCHEDULE_HOTKEY.key, 1};
  auto press = [&](const Hotkey& fired, ShortcutState state) {
    return world.during(
        [&] { handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, fired, state); });
  };
  EXPECT_EQ(press(SCHEDULE_HOTKEY, ShortcutState::Released), Observed{});
  EXPECT_EQ(press(other, ShortcutState::Pressed), Observed{});
  EXPECT_EQ(press(same_keys_other_id, ShortcutState::Pressed), Observed{});
  EXPECT_EQ(press(SCHEDULE_HOTKEY, ShortcutState::Pressed), shown_with({"/schedule"}));
  make_live();
  // Once a match is live, the same hotkey routes to /scores instead of /schedule.
  EXPECT_EQ(press(SCHEDULE_HOTKEY, ShortcutState::Pressed), shown_with({"/scores"}));
}

TEST(HotKey, StillNavigatesWithoutAMainWindow) {
  test::TrayWorld world(false);
  // Without a main window no window call is made, yet the route is still sent.
  EXPECT_EQ(world.during([&] {
    handle_global_shortcut(world.app(), SCHEDULE_HOTKEY, SCHEDULE_HOTKEY, ShortcutState::Pressed);
  }),
            (Observed{{}, {"/schedule"}, {}}));
}

}  // namespace
}  // namespace kd
