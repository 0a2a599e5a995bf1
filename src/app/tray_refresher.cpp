/*
 * Keeps the tray tooltip and the live menu entry in step with the tournament overview.
 * refresh_tray builds the overview at the clock's time, writes the tooltip from it and rewrites
 * the live entry from its first live match. spawn_tray_refresher repeats this on the runtime's
 * 30-second timer. A missing state or a failed overview falls back to the bare title and the
 * placeholder entry.
 */
#include "app/tray_refresher.h"

#include <fmt/format.h>

#include "app/tray_actions.h"
#include "services/tournament/schedule_queries.h"
#include "services/tournament/team_table.h"

namespace kd {
namespace {

// "{home} {h}-{a} {away}"; a score not known yet counts as 0.
std::string score_line(const Match& match) {
  // Example: a home score of 2 with the away score unknown gives "{home} 2-0 {away}".
  return fmt::format("{} {}-{} {}", team_display_name(match.home), match.home_score.value_or(0),
                     match.away_score.value_or(0), team_display_name(match.away));
}

const Match* first_live(const Result<Overview>& overview) {
  // When several matches are live, only the first one is shown.
  return overview && !overview->live.empty() ? &overview->live.front() : nullptr;
}

}  // namespace

std::string tray_tooltip_text(const Result<Overview>& overview) {
  if (const Match* live = first_live(overview))
    return fmt::format("{} · 进行中 {}", TRAY_TITLE, score_line(*live));
  // The next match is shown only when nothing is live, and its kick-off is the stored Beijing text
  // as it stands.
  if (overview && overview->next_match) {
    const Match& next = *overview->next_match;
    return fmt::format("{} · 下一场 {} vs {} {}", TRAY_TITLE, team_display_name(next.home),
                       team_display_name(next.away), next.beijing_kickoff);
  }
  return std::string(TRAY_TITLE);
}

std::string live_menu_text(const Match* live) {
  if (live == nullptr) return std::string(TRAY_LIVE_PLACEHOLDER);
  return fmt::format("🔴 正在直播  {}", score_line(*live));
}

void update_live_menu_item(Shell& shell, const Match* live) {
  shell.set_tray_item_text(TRAY_ITEM_LIVE, live_menu_text(live));
  shell.set_tray_item_enabled(TRAY_ITEM_LIVE, live != nullptr);
}

void refresh_tray(AppHandle& app, const UtcClock& clock) {
  auto state = app.state();
  // Without managed state, a custom error is used as the overview, so both writes still run and
  // show the fallback.
  Result<Overview> overview = state ? build_overview(*state, clock)
                                    : Result<Overview>(fail(AppError::custom("state not managed")));
  app.shell().set_tray_tooltip(tray_tooltip_text(overview));
  update_live_menu_item(app.shell(), first_live(overview));
}

void spawn_tray_refresher(AppHandle& app) {
  // The lambda holds the handle by reference, so the handle must outlive the timer.
  app.runtime().every(TRAY_REFRESH_SECS, [&app] { refresh_tray(app); });
}

}  // namespace kd
