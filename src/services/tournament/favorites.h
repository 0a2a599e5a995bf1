#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "state/app_state.h"

namespace kd {

inline constexpr std::string_view EMPTY_TEAM_CODE_TEXT = "球队码不能为空";

// The followed team codes, oldest first (codes added in the same second in text order).
Result<std::vector<std::string>> get_favorites(AppState& state);
// Follows the code, trimmed and ASCII upper-cased; an empty code is refused before any write,
// a code already followed keeps its first time.
Result<void> add_favorite(AppState& state, std::string_view code);
// Whether a followed code (trimmed and ASCII upper-cased) was removed.
Result<bool> remove_favorite(AppState& state, std::string_view code);

}  // namespace kd
