#include "config/profile_key.h"

#include "util/json_reader.h"

namespace kd {

std::optional<nlohmann::json> read_profile_object(std::string_view value) {
  auto parsed = read_json(value);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return std::move(*parsed);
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
