#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "models/team.h"

namespace kd {

// {"code", "nameZh", "nameEn", "group"}, in this order.
nlohmann::ordered_json write_team(const Team& team);
nlohmann::ordered_json write_teams(const std::vector<Team>& teams);

}  // namespace kd
