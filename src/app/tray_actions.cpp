/*
 * Reacts to the tray icon and the tray menu. Each action shows the main window and may ask its
 * page to open a route through the tray-navigate event. Whether a match is live is read from the
 * stored matches on every call.
 */
#include "app/tray_actions.h"

#include <algorithm>

#include "app/main_window.h"
#include "services/tournament/match_store.h"

namespace kd {

void handle_tray_click(AppHandle& app, const TrayIconEvent& event) {
  // Only a left-button release counts; presses, other buttons and other event kinds are ignored.
  if (event.kind != TrayIconEvent::Kind::Click || event.button != MouseButton::Left ||
      event.state != ButtonState::Up)
    return;
  show_main_window(app.shell());
  if (has_live_match(app)) emit_tray_navigate(app, ROUTE_SCORES);
}

// An unknown id does nothing. The live entry and the scores entry both open the scores page.
void handle_tray_menu(AppHandle& app, std::string_view item_id) {
  if (item_id == TRAY_ITEM_SHOW) {
    show_main_window(app.shell());
  } else if (item_id == TRAY_ITEM_LIVE || item_id == TRAY_ITEM_SCORES) {
    show_main_window(app.shell());
    emit_tray_navigate(app, ROUTE_SCORES);
  } else if (item_id == TRAY_ITEM_OVERVIEW) {
    show_main_window(app.shell());
    emit_tray_navigate(app, ROUTE_OVERVIEW);
  } else if (item_id == TRAY_ITEM_QUIT) {
    app.shell().exit(0);
  }
}

bool has_live_match(AppState& state) {
  // Every call reads all stored matches anew and scans them for one whose status is Live.
  auto matches = load_all_matches(state);
  if (!matches) return false;
  return std::ranges::any_of(*matches,
                             [](const Match& match) { return match.status == MatchStatus::Live; });
}

bool has_live_match(const AppHandle& app) {
  auto state = app.state();
  return state && has_live_match(*state);
}

void emit_tray_navigate(AppHandle& app, std::string_view route) {
  // The route goes out as a JSON string payload, for example "/scores".
  app.shell().emit(TRAY_NAVIGATE_EVENT, nlohmann::json(std::string(route)));
}

}  // namespace kd
