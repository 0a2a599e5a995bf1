/*
 * Moves the football-data token and the AI key out of plain app_config rows into the credential
 * store, and reads secrets from the store with those plain rows as fallback. The move runs once
 * per AppState through std::call_once. A row is deleted or emptied only after the store accepted
 * its secret, so a failed write leaves the plain value for read_secret and for the next process.
 */
#include "config/secrets.h"

#include <fmt/format.h>

#include "config/ai_profile_reader.h"
#include "config/config_rows.h"
#include "util/text.h"

namespace kd {

namespace {

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

std::optional<std::string> plain_football_data_token(AppState& state) {
  auto value = config_rows::get(state, FOOTBALL_DATA_TOKEN_ACCOUNT);
  // A failed read, a missing row and a blank value all count as no token.
  if (!value || !*value || is_blank(**value)) return std::nullopt;
  return std::move(**value);
}

std::optional<ProfileRowKey> plain_profile_key(AppState& state) {
  auto value = config_rows::get(state, AI_PROFILE_KEY);
  if (!value || !*value) return std::nullopt;
  auto found = profile_row_key(**value);
  // A blank key gives none, so a row whose key was already emptied is not moved again.
  if (!found || is_blank(found->api_key)) return std::nullopt;
  return found;
}

std::optional<std::string> plain_secret(AppState& state, std::string_view account) {
  if (account == FOOTBALL_DATA_TOKEN_ACCOUNT) return plain_football_data_token(state);
  if (account == AI_API_KEY_ACCOUNT) {
    if (auto plain = plain_profile_key(state)) return std::move(plain->api_key);
  }
  return std::nullopt;
}

// Failures are left for the next process to try again. Answers whether a row that held a secret
// was changed.
bool move_plain_secrets_now(AppState& state) {
  bool changed = false;
  if (auto token = plain_football_data_token(state)) {
    if (store_secret(state.secrets(), FOOTBALL_DATA_TOKEN_ACCOUNT, *token)) {
      // Deleting the token row also empties its value, because the token account is one of the
      // secret keys remove clears.
      auto removed = config_rows::remove(state, FOOTBALL_DATA_TOKEN_ACCOUNT);
      changed |= removed && *removed > 0;
    }
  }
  if (auto plain = plain_profile_key(state)) {
    if (store_secret(state.secrets(), AI_API_KEY_ACCOUNT, plain->api_key)) {
      // The profile keeps its own form, object or array, with an empty text in the key's place.
      changed |=
          config_rows::set(state, AI_PROFILE_KEY, profile_row_with_key(std::move(plain->row), ""))
              .has_value();
    }
  }
  // Empties secrets in rows that older versions deleted without clearing them.
  auto cleared = config_rows::clear_deleted_secrets(state);
  changed |= cleared && *cleared > 0;
  return changed;
}

}  // namespace

std::optional<std::string> read_secret(AppState& state, std::string_view account) {
  move_plain_secrets(state);
  auto stored = state.secrets().read(account);
  if (stored && *stored) return std::move(**stored);
  return plain_secret(state, account);
}

Result<void> store_secret(SecretStore& store, std::string_view account, std::string_view secret) {
  auto written = store.write(account, secret);
  if (!written) return fail(AppError::custom(fmt::format("凭据存储写入失败: {}", written.error())));
  return {};
}

Result<void> delete_secret(SecretStore& store, std::string_view account) {
  auto removed = store.remove(account);
  if (!removed) return fail(AppError::custom(fmt::format("凭据存储删除失败: {}", removed.error())));
  return {};
}

bool move_plain_secrets(AppState& state) {
  PlainSecretMove& move = state.plain_secret_move();
  std::call_once(move.done, [&] { move.changed_rows = move_plain_secrets_now(state); });
  return move.changed_rows;
}

}  // namespace kd
