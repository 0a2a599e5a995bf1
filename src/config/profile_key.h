#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The AI key as older data kept it: the member apiKey of the JSON object in the ai_profile row.
namespace kd {

// The stored value read as a JSON object; none for any other value.
std::optional<nlohmann::json> read_profile_object(std::string_view value);
// The member apiKey when it is a text.
std::optional<std::string> profile_api_key(const nlohmann::json& profile);
// The profile in compact JSON with apiKey set to the text; the other members unchanged.
std::string profile_with_api_key(nlohmann::json profile, std::string_view api_key);

}  // namespace kd
