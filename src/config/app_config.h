/*
 * Declares a listed setting as a key and value compared member by member, and its conversion to
 * ordered JSON objects and arrays.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kd {

// One listed setting.
struct AppConfig {
  std::string key;
  std::string value;
  bool operator==(const AppConfig&) const = default;
};

// {"key": …, "value": …}
nlohmann::ordered_json app_config_json(const AppConfig& config);
nlohmann::ordered_json app_config_list_json(const std::vector<AppConfig>& configs);

}  // namespace kd
