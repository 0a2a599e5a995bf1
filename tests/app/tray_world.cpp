/*
 * Builds the desktop-and-database world that the tray tests share. It gives the store's shared
 * state to the app handle and, unless asked not to, opens a window under the main label straight
 * through the shell. during() reports what one action did by comparing the shell's window calls,
 * navigation events and exit code before and after the action. Matches go in through
 * upsert_matches, and match_with builds a match and sets its score and status.
 */
#include "tray_world.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/tray_actions.h"
#include "services/tournament/match_store.h"
#include "support/match_builders.h"
#include "support/openfootball_import.h"

namespace kd::test {

TrayWorld::TrayWorld(bool with_main_window) {
  app_.manage(store_.shared());
  // Made through the shell directly, so the setup involves no handler; the result is deliberately
  // ignored.
  if (with_main_window) (void)shell_.create_window({.label = std::string(MAIN_WINDOW_LABEL)});
}

// Only the entries added while the action runs are reported, so setup and earlier actions never
// show up.
Observed TrayWorld::during(const std::function<void()>& action) {
  const std::size_t calls_before = shell_.window_calls().size();
  const std::size_t routes_before = shell_.events_named(TRAY_NAVIGATE_EVENT).size();
  const bool exited_before = shell_.exit_code().has_value();
  action();
  Observed observed;
  const auto calls = shell_.window_calls();
  for (std::size_t i = calls_before; i < calls.size(); ++i)
    observed.window_calls.push_back(calls[i].action + " " + calls[i].label);
  const auto routes = shell_.events_named(TRAY_NAVIGATE_EVENT);
  for (std::size_t i = routes_before; i < routes.size(); ++i)
    observed.routes.push_back(routes[i].payload);
  // An exit code counts only if none was set before the action.
  if (!exited_before) observed.exit_code = shell_.exit_code();
  return observed;
}

void TrayWorld::store(const std::vector<Match>& matches) {
  auto stored = upsert_matches(state(), matches);
  // Being an ASSERT in a void helper, a failure returns from this helper only, and the calling
  // test carries on marked as failed.
  ASSERT_TRUE(stored) << stored.error().message();
}

void TrayWorld::store_document(const std::string& moment) {
  store(openfootball_matches(
      read_openfootball_fixture("openfootball/worldcup-2026-" + moment + ".json")));
}

Match match_with(std::int64_t id, std::string utc_kickoff, MatchStatus status,
                 std::optional<std::int64_t> home_score, std::optional<std::int64_t> away_score,
                 std::string home, std::string away) {
  return with_result(make_match(id, std::move(utc_kickoff), std::move(home), std::move(away)),
                     home_score, away_score, status);
}

}  // namespace kd::test
