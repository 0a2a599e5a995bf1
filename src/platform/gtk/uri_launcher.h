#pragma once

#include <expected>
#include <string>

namespace kd::gtk {

// Opens the address with the user's default handler for its scheme (the browser, the mail
// program), as a process of its own; no shell ever sees the address.
std::expected<void, std::string> open_with_default_handler(const std::string& uri);

}  // namespace kd::gtk
