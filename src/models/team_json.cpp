/*
 * Writes teams as ordered JSON objects, one per team, keeping the list's order; the initializer
 * gives the keys in output order.
 */
#include "models/team_json.h"

namespace kd {

nlohmann::ordered_json write_team(const Team& team) {
  return {{"code", team.code},
          {"nameZh", team.name_zh},
          {"nameEn", team.name_en},
          {"group", team.group}};
}

nlohmann::ordered_json write_teams(const std::vector<Team>& teams) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Team& team : teams) list.push_back(write_team(team));
  return list;
}

}  // namespace kd
