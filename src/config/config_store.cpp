/*
 * Fronts config_rows for outside callers: each operation first runs the once-per-state move of
 * plain secrets, ignoring its answer, then delegates to the matching statement, so none runs
 * before the move was tried.
 */
#include "config/config_store.h"

#include "config/config_rows.h"
#include "config/secrets.h"

namespace kd {

Result<std::optional<std::string>> get_config_value(AppState& state, std::string_view key) {
  move_plain_secrets(state);
  return config_rows::get(state, key);
}

Result<void> set_config_value(AppState& state, std::string_view key, std::string_view value) {
  move_plain_secrets(state);
  return config_rows::set(state, key, value);
}

Result<std::vector<AppConfig>> list_config_values(AppState& state) {
  move_plain_secrets(state);
  return config_rows::list(state);
}

Result<std::int64_t> delete_config_value(AppState& state, std::string_view key) {
  move_plain_secrets(state);
  return config_rows::remove(state, key);
}

}  // namespace kd
