/*
 * Passes the address to GIO's default application for its scheme, and turns a failed launch into
 * an error message for the caller.
 */
#include "platform/gtk/uri_launcher.h"

#include <gio/gio.h>

namespace kd::gtk {

std::expected<void, std::string> open_with_default_handler(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string text = error != nullptr ? error->message : "no handler for the address";
    // The message is copied into text first, because clearing frees the error it points into.
    g_clear_error(&error);
    return std::unexpected(text);
  }
  return {};
}

}  // namespace kd::gtk
