#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

inline constexpr std::string_view FOOTBALL_DATA_TOKEN_ACCOUNT = "football_data_token";
inline constexpr std::string_view AI_API_KEY_ACCOUNT = "ai_api_key";

// The user's credential store, one entry per account under the service "com.kickdesk.app".
// Failures carry the store's own error text.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // None when the store has no entry for the account.
  virtual std::expected<std::optional<std::string>, std::string> read(std::string_view account) = 0;
  virtual std::expected<void, std::string> write(std::string_view account,
                                                 std::string_view secret) = 0;
  // Removing an absent entry succeeds.
  virtual std::expected<void, std::string> remove(std::string_view account) = 0;
};

}  // namespace kd
