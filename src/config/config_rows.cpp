#include "config/config_rows.h"

#include <fmt/format.h>

namespace kd::config_rows {

namespace {

// The rows that may hold a secret: the token's own, and the profile's, where older versions kept
// the AI key.
constexpr std::string_view HOLDS_SECRET = "key IN ('football_data_token', 'ai_profile')";

}  // namespace

Result<std::optional<std::string>> get(AppState& state, std::string_view key) {
  auto db = TRY(state.lock_db());
  db::Statement statement =
      TRY(db->prepare("SELECT value FROM app_config WHERE key = ?1 AND deleted_at IS NULL"));
  if (!statement.bind(1, key)) return std::nullopt;
  auto row = statement.step();
  if (!row || !*row) return std::nullopt;
  auto value = statement.column_text(0);
  if (!value) return std::nullopt;
  return std::move(*value);
}

Result<void> set(AppState& state, std::string_view key, std::string_view value) {
  auto db = TRY(state.lock_db());
  db::Statement statement = TRY(db->prepare(
      "INSERT INTO app_config (key, value, updated_at) VALUES (?1, ?2, datetime('now', "
      "'localtime'))"
      " ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at,"
      " deleted_at = NULL"));
  TRY(statement.bind(1, key));
  TRY(statement.bind(2, value));
  return statement.run();
}

Result<std::vector<AppConfig>> list(AppState& state) {
  auto db = TRY(state.lock_db());
  db::Statement statement =
      TRY(db->prepare("SELECT key, value FROM app_config WHERE deleted_at IS NULL ORDER BY key"));
  std::vector<AppConfig> rows;
  while (TRY(statement.step())) {
    rows.push_back({TRY(statement.column_text(0)), TRY(statement.column_text(1))});
  }
  return rows;
}

Result<std::int64_t> remove(AppState& state, std::string_view key) {
  auto db = TRY(state.lock_db());
  db::Statement statement = TRY(db->prepare(fmt::format(
      "UPDATE app_config SET deleted_at = datetime('now', 'localtime'),"
      " value = CASE WHEN {} THEN '' ELSE value END WHERE key = ?1 AND deleted_at IS NULL",
      HOLDS_SECRET)));
  TRY(statement.bind(1, key));
  TRY(statement.run());
  return db->changes();
}

Result<void> clear_deleted_secrets(AppState& state) {
  auto db = TRY(state.lock_db());
  return db->execute(fmt::format(
      "UPDATE app_config SET value = '' WHERE {} AND deleted_at IS NOT NULL AND value <> ''",
      HOLDS_SECRET));
}

}  // namespace kd::config_rows
