#pragma once

#include <string>
#include <string_view>

namespace kd::permissions {

// Whether the window with the label may call the shell operation "group|operation". Only the
// windows "main" and "ticker" have permissions; every operation not granted is refused.
bool is_allowed(std::string_view label, std::string_view group, std::string_view operation);

// Whether opener's open_url may open the URL: mailto:, tel:, http:// and https:// only, the
// scheme read strictly (no leading blanks or control characters, ASCII case ignored).
bool is_openable_url(std::string_view url);

// The refusal of a call that is not allowed: "<group>.<operation> not allowed on window <label>".
std::string refusal_text(std::string_view label, std::string_view group,
                         std::string_view operation);

}  // namespace kd::permissions
