#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "app/routes.h"
#include "platform/tray_icon_event.h"
#include "platform/tray_menu.h"
#include "state/app_handle.h"

namespace kd {

inline constexpr std::string_view TRAY_ICON_ID = "main-tray";
inline constexpr std::string_view TRAY_TITLE = "踢讯 Kickdesk";

inline constexpr std::string_view TRAY_ITEM_LIVE = "live";
inline constexpr std::string_view TRAY_ITEM_OVERVIEW = "overview";
inline constexpr std::string_view TRAY_ITEM_SCORES = "scores";
inline constexpr std::string_view TRAY_ITEM_SHOW = "show";
inline constexpr std::string_view TRAY_ITEM_QUIT = "quit";
inline constexpr std::string_view TRAY_LIVE_PLACEHOLDER = "（暂无进行中比赛）";

// The tray menu, top to bottom. Only the live entry changes at run time.
inline constexpr std::array<TrayMenuItem, 7> TRAY_MENU_ITEMS = {{
    {TRAY_ITEM_LIVE, TRAY_LIVE_PLACEHOLDER, false},
    {},
    {TRAY_ITEM_OVERVIEW, "今日概览", true},
    {TRAY_ITEM_SCORES, "比分", true},
    {TRAY_ITEM_SHOW, "显示窗口", true},
    {},
    {TRAY_ITEM_QUIT, "退出", true},
}};

inline constexpr std::chrono::seconds TRAY_REFRESH_SECS{30};

// A left click (on release) shows the main window, and opens the scores while a match is live.
void handle_tray_click(AppHandle& app, const TrayIconEvent& event);
// The menu entry chosen, by id.
void handle_tray_menu(AppHandle& app, std::string_view item_id);

// Whether any stored match is live; a failed read counts as none.
bool has_live_match(AppState& state);
// Same, for callers that hold the handle: no shared state yet counts as none.
bool has_live_match(const AppHandle& app);

// Asks the main window's page to open the route.
void emit_tray_navigate(AppHandle& app, std::string_view route);

}  // namespace kd
