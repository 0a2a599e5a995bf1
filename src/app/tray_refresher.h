#pragma once

#include <string>

#include "core/error.h"
#include "models/match.h"
#include "models/overview.h"
#include "state/app_handle.h"
#include "util/kickoff_time.h"

namespace kd {

// "踢讯 Kickdesk · 进行中 {home} {h}-{a} {away}" for the first live match, else
// "… · 下一场 {home} vs {away} {beijing kick-off}" for the next match, else the title alone.
std::string tray_tooltip_text(const Result<Overview>& overview);

// The live menu entry's text for a live match, or the placeholder without one.
std::string live_menu_text(const Match* live);

// Rewrites the live menu entry: text first, then enabled with a match and disabled without.
void update_live_menu_item(Shell& shell, const Match* live);

// One refresh of the tooltip and the live entry from the overview at the clock's time.
void refresh_tray(AppHandle& app, const UtcClock& clock = utc_now);

// Refreshes at once and then every 30 seconds for the rest of the process.
void spawn_tray_refresher(AppHandle& app);

}  // namespace kd
