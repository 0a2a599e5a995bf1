#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Where the ai_profile row keeps an AI key: older versions kept it there in plain text.
namespace kd {

// The row's value as read, and the key found in it.
struct ProfileRowKey {
  nlohmann::json row;
  std::string api_key;
};

// The key of the row read as the profile loader reads it: the profile's key, in whichever form
// the loader reads (an object's member apiKey, an array's fourth element). From an object that
// is no profile, its member apiKey when a text. None for any other value.
std::optional<ProfileRowKey> profile_row_key(std::string_view value);
// The member apiKey when it is a text.
std::optional<std::string> profile_api_key(const nlohmann::json& profile);
// The row in compact JSON with the text in the key's place; the rest unchanged.
std::string profile_row_with_key(nlohmann::json row, std::string_view api_key);

}  // namespace kd
