#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/match.h"
#include "models/stage.h"

namespace kd {

// The knockout stages in bracket order, each with its label.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> BRACKET_ROUNDS{{
    {stage::ROUND_OF_32, "32 强"},
    {stage::ROUND_OF_16, "16 强"},
    {stage::QUARTER, "1/4 决赛"},
    {stage::SEMI, "半决赛"},
    {stage::THIRD_PLACE, "季军赛"},
    {stage::FINAL, "决赛"},
}};

struct BracketRound {
  std::string stage;
  std::string stage_label;
  std::vector<Match> matches;  // in the order of the match list

  bool operator==(const BracketRound&) const = default;
};

// A list of {"stage", "stageLabel", "matches"}.
nlohmann::ordered_json write_bracket(const std::vector<BracketRound>& rounds);

}  // namespace kd
