/*
 * Runs single SQL statements on the app_config table, each holding the database lock from AppState
 * for one statement only. Deletion is soft: remove sets deleted_at, reads filter on deleted_at IS
 * NULL, and set clears the mark again. The two rows that may hold secrets are matched in SQL by a
 * key IN test whose placeholders bind_secret_keys fills, so remove and clear_deleted_secrets share
 * one condition at different parameter positions.
 */
#include "config/config_rows.h"

#include <fmt/format.h>

#include "config/ai_profile_reader.h"
#include "core/secret_store.h"

namespace kd::config_rows {

namespace {

// Whether the row may hold a secret: the token's own, and the profile's, where older versions
// kept the AI key. The two keys are the parameters `first` and the one after it.
std::string holds_secret(int first) { return fmt::format("key IN (?{}, ?{})", first, first + 1); }

// Binds the token account at `first` and the profile key at `first` + 1, matching the placeholders
// holds_secret(first) writes; the first failed bind is returned.
Result<void> bind_secret_keys(db::Statement& statement, int first) {
  TRY(statement.bind(first, FOOTBALL_DATA_TOKEN_ACCOUNT));
  return statement.bind(first + 1, AI_PROFILE_KEY);
}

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
  // On an existing key the upsert replaces value and updated_at and clears deleted_at, so setting
  // a deleted key brings the row back with the new value.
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
  // ?1 is the key to delete and ?2, ?3 are the secret keys: removing ai_profile marks the row and
  // sets its value to '', while removing any other key keeps its value.
  db::Statement statement = TRY(db->prepare(fmt::format(
      "UPDATE app_config SET deleted_at = datetime('now', 'localtime'),"
      " value = CASE WHEN {} THEN '' ELSE value END WHERE key = ?1 AND deleted_at IS NULL",
      holds_secret(2))));
  TRY(statement.bind(1, key));
  TRY(bind_secret_keys(statement, 2));
  TRY(statement.run());
  return db->changes();
}

Result<std::int64_t> clear_deleted_secrets(AppState& state) {
  auto db = TRY(state.lock_db());
  // value <> '' keeps rows that are already empty out of the count, so a second run answers 0.
  db::Statement statement = TRY(db->prepare(fmt::format(
      "UPDATE app_config SET value = '' WHERE {} AND deleted_at IS NOT NULL AND value <> ''",
      holds_secret(1))));
  TRY(bind_secret_keys(statement, 1));
  TRY(statement.run());
  return db->changes();
}

}  // namespace kd::config_rows
