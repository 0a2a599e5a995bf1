#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.h"
#include "core/error.h"
#include "state/app_state.h"

// The settings of the program as text values under text keys. Each operation first makes sure
// that plain secrets older data left in the table have been moved to the credential store.
namespace kd {

// The value of the visible row, or none (also when the row cannot be read as text).
Result<std::optional<std::string>> get_config_value(AppState& state, std::string_view key);
Result<void> set_config_value(AppState& state, std::string_view key, std::string_view value);
// Every visible row in byte order of the keys.
Result<std::vector<AppConfig>> list_config_values(AppState& state);
// The number of rows marked deleted: 0 when the key is absent or already deleted.
Result<std::int64_t> delete_config_value(AppState& state, std::string_view key);

}  // namespace kd
