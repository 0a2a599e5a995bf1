/*
 * Checks refresh_tray, which sets the tray tooltip and the live entry's text and enabled flag from
 * the stored matches at the instant a given clock reports. Each moment builds its own TrayWorld,
 * stores what it needs, refreshes at a fixed instant and compares all three values read back from
 * the recording shell. A further test checks that the background refresher started by
 * spawn_tray_refresher writes the texts promptly.
 */
#include "app/tray_refresher.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <tuple>

#include "app/tray_actions.h"
#include "tray_world.h"

namespace kd {
namespace {

using test::match_with;

// The clock returns the same parsed instant on every call; the literal must parse, since the
// result is dereferenced without a check.
UtcClock at(std::string_view utc) {
  return [instant = *parse_kickoff(utc)] { return instant; };
}

// The tooltip, the live entry's text and whether it is enabled.
using TrayTexts = std::tuple<std::string, std::string, bool>;

TrayTexts refreshed(const std::string& tooltip, const std::string& live_text, bool enabled) {
  return {tooltip, live_text, enabled};
}

// Reads back exactly what the last refresh wrote to the shell.
TrayTexts shown(const RecordingShell& shell) {
  return {shell.tray_tooltip(), shell.tray_item_text(TRAY_ITEM_LIVE),
          shell.tray_item_enabled(TRAY_ITEM_LIVE)};
}

const std::string TITLE = "踢讯 Kickdesk";
const std::string NOTHING_LIVE = "（暂无进行中比赛）";

TEST(TrayRefresher, TextsFollowTheTournament) {
  struct Moment {
    const char* name;
    std::function<void(test::TrayWorld&)> stored;
    const char* now;
    TrayTexts texts;
  };
  // A kick-off at 2026-06-11T19:00Z shows as 2026-06-12 03:00, eight hours ahead of UTC; when the
  // overview cannot be read, as when the table is dropped, the texts fall back to the bare title
  // and the placeholder.
  const Moment moments[] = {
      {"nothing stored", [](auto&) {}, "2026-06-01T00:00:00Z",
       refreshed(TITLE, NOTHING_LIVE, false)},
      {"before the tournament: the opening match is next",
       [](auto& world) { world.store_document("pre-tournament"); }, "2026-06-01T00:00:00Z",
       refreshed(TITLE + " · 下一场 墨西哥 vs 南非 2026-06-12 03:00", NOTHING_LIVE, false)},
      {"a kick-off at this very instant is still next",
       [](auto& world) { world.store_document("pre-tournament"); }, "2026-06-11T19:00:00Z",
       refreshed(TITLE + " · 下一场 墨西哥 vs 南非 2026-06-12 03:00", NOTHING_LIVE, false)},
      {"two live: the first in list order, a missing score as 0",
       [](auto& world) {
         world.store(
             {match_with(7, "2026-06-12T02:00:00Z", MatchStatus::Live, 1, 2, "CAN", "BIH"),
              match_with(3, "2026-06-12T02:00:00Z", MatchStatus::Live, {}, {}, "KOR", "CZE"),
              match_with(9, "2026-06-20T00:00:00Z", MatchStatus::Scheduled)});
       },
       "2026-06-12T03:00:00Z",
       refreshed(TITLE + " · 进行中 韩国 0-0 捷克", "🔴 正在直播  韩国 0-0 捷克", true)},
      {"a code outside the team table shows as itself",
       [](auto& world) {
         world.store(
             {match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Live, 3, 1, "XYZ", "RSA")});
       },
       "2026-06-11T20:00:00Z",
       refreshed(TITLE + " · 进行中 XYZ 3-1 南非", "🔴 正在直播  XYZ 3-1 南非", true)},
      {"after the final: nothing live, nothing next",
       [](auto& world) { world.store_document("final"); }, "2026-07-25T00:00:00Z",
       refreshed(TITLE, NOTHING_LIVE, false)},
      {"the overview fails", [](auto& world) { world.execute("DROP TABLE matches"); },
       "2026-06-01T00:00:00Z", refreshed(TITLE, NOTHING_LIVE, false)},
  };
  // A fresh world for each moment, so no match stored for one moment carries over to the next.
  for (const Moment& moment : moments) {
    test::TrayWorld world;
    moment.stored(world);
    refresh_tray(world.app(), at(moment.now));
    EXPECT_EQ(shown(world.shell()), moment.texts) << moment.name;
  }
}

TEST(TrayRefresher, ALiveMatchGivesWayToThePlaceholderOnceItEnds) {
  test::TrayWorld world;
  world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Live, 1, 0)});
  refresh_tray(world.app(), at("2026-06-11T20:00:00Z"));
  // Storing match 1 again updates it in place to finished, and the second refresh must drop the
  // live texts.
  world.store({match_with(1, "2026-06-11T19:00:00Z", MatchStatus::Finished, 2, 0)});
  refresh_tray(world.app(), at("2026-06-11T21:00:00Z"));
  EXPECT_EQ(shown(world.shell()), refreshed(TITLE, NOTHING_LIVE, false));
}

TEST(TrayRefresher, FirstRefreshComesAtOnce) {
  test::TrayWorld world;
  spawn_tray_refresher(world.app());
  // Polls up to 200 times at 10 ms, about two seconds, until the live entry has any text, which
  // shows the first refresh ran promptly.
  for (int i = 0; i < 200 && world.shell().tray_item_text(TRAY_ITEM_LIVE).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(shown(world.shell()), refreshed(TITLE, NOTHING_LIVE, false));
}

}  // namespace
}  // namespace kd
