#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.h"
#include "core/error.h"
#include "state/app_state.h"

// The statements on app_config, each under the connection lock for that one statement. Rows are
// never removed: a deleted key is marked and every read skips marked rows. These do not wait for
// the move of plain secrets; callers outside the configuration store use config_store.h.
namespace kd::config_rows {

// None also when binding, stepping or reading fails; only a statement that cannot be prepared
// and a poisoned lock are errors.
Result<std::optional<std::string>> get(AppState& state, std::string_view key);
// Inserts the key, or gives it the new value and makes it visible again.
Result<void> set(AppState& state, std::string_view key, std::string_view value);
// Every visible row in byte order of the keys.
Result<std::vector<AppConfig>> list(AppState& state);
// Marks the visible row deleted; answers the number of rows marked. A row that may hold a secret
// (the football-data token's, the AI profile's) keeps no value once deleted.
Result<std::int64_t> remove(AppState& state, std::string_view key);
// Empties deleted rows that may hold a secret, as older versions left them; answers how many.
Result<std::int64_t> clear_deleted_secrets(AppState& state);

}  // namespace kd::config_rows
