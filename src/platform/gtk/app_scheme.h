#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "platform/assets.h"

namespace kd::gtk {

// The app's own scheme: kickdesk://app/<path> answers with the carried front-end file.
inline constexpr const char* APP_SCHEME = "kickdesk";
inline constexpr std::string_view APP_ORIGIN_PREFIX = "kickdesk://app/";

// Serves the app's pages on the context; the table must outlive it.
void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& assets);

// Whether the address is one of the app's own pages.
bool is_app_page(std::string_view uri);

}  // namespace kd::gtk
