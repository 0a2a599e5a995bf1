/*
 * Turns settings into ordered JSON, so each object lists key before value and a list keeps the
 * input order.
 */
#include "config/app_config.h"

namespace kd {

nlohmann::ordered_json app_config_json(const AppConfig& config) {
  nlohmann::ordered_json object;
  object["key"] = config.key;
  object["value"] = config.value;
  return object;
}

nlohmann::ordered_json app_config_list_json(const std::vector<AppConfig>& configs) {
  // An empty vector gives an empty array.
  auto list = nlohmann::ordered_json::array();
  for (const auto& config : configs) list.push_back(app_config_json(config));
  return list;
}

}  // namespace kd
