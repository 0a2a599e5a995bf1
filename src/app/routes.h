#pragma once

#include <string_view>

namespace kd {

// The event that asks the main window's page to open a route, and the routes it is sent with.
inline constexpr std::string_view TRAY_NAVIGATE_EVENT = "tray-navigate";
inline constexpr std::string_view ROUTE_SCORES = "/scores";
inline constexpr std::string_view ROUTE_OVERVIEW = "/overview";
inline constexpr std::string_view ROUTE_SCHEDULE = "/schedule";

}  // namespace kd
