#include "config/profile_key.h"

namespace kd {

std::optional<nlohmann::json> read_profile_object(std::string_view value) {
  auto parsed = nlohmann::json::parse(value, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

std::optional<std::string> profile_api_key(const nlohmann::json& profile) {
  auto member = profile.find("apiKey");
  if (member == profile.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

std::string profile_with_api_key(nlohmann::json profile, std::string_view api_key) {
  profile["apiKey"] = api_key;
  return profile.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kd
