#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kd {

// The name pages post their calls to: window.webkit.messageHandlers.kickdesk.
inline constexpr std::string_view BRIDGE_HANDLER_NAME = "kickdesk";

// What a page posts once its bridge exists; scripts for the page wait for it.
inline constexpr std::string_view BRIDGE_READY_MESSAGE = "bridge-ready";

// What a page posts, followed by the colour, when its theme colour (its <meta name="theme-color">)
// is read and whenever it changes: the window shows it where the page has not drawn.
inline constexpr std::string_view THEME_COLOUR_MESSAGE = "theme-colour:";

// What every page of the app's own origin runs at document start: window.__KICKDESK__ for the
// window with the label, naming the flag images' service, the opener's rule that sends web and
// mail links to the system's default handler, and the report of the page's theme colour. Events
// that come before the page listens to them are kept and handed to its first listeners: a load
// that fails while the page is still starting is not lost.
std::string page_script(std::string_view label, std::string_view flag_service);

// Settles the page's call `id`: resolved with the value when ok, rejected with it otherwise.
std::string answer_script(std::uint64_t id, bool ok, const nlohmann::ordered_json& value);

// Hands the event to the page's listeners; a page without the bridge ignores it.
std::string event_script(std::string_view event, const nlohmann::json& payload);

}  // namespace kd
