#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/secret_store.h"
#include "state/app_state.h"

// The two secret settings, kept in the user's credential store rather than in app_config.
namespace kd {

// Reported in place of a secret that is set; the secret itself is never handed back.
inline constexpr std::string_view SECRET_SET_MARKER = "********";

// The secret from the credential store; when the store has no entry (or cannot be read), the
// plain value older data left in app_config if that is not blank. Never fails.
std::optional<std::string> read_secret(AppState& state, std::string_view account);
// Creates or replaces the entry. The error text names the store's failure, never the secret.
Result<void> store_secret(SecretStore& store, std::string_view account, std::string_view secret);
// Removes the entry; an absent entry is no error.
Result<void> delete_secret(SecretStore& store, std::string_view account);

// Moves plain secrets that older data left in app_config into the credential store. Runs once
// per state: the first caller does the work, callers meanwhile wait for it, later calls return at
// once. A value that cannot be moved stays where it is and is tried again by the next process.
// Answers every caller whether the move changed a row that held a secret: what older versions
// wrote of it may then still be in the file's free space and its log.
bool move_plain_secrets(AppState& state);

}  // namespace kd
