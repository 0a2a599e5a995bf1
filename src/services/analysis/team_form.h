#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/match.h"

namespace kd {

// Results in a form text, and lines of recent results per side.
inline constexpr std::size_t FORM_LENGTH = 5;

// One side's counted matches.
struct TeamForm {
  std::string form;  // "胜", "平", "负" of the last five, oldest first
  std::int64_t played = 0;
  std::int64_t points = 0;
  std::int64_t goals_for = 0;
  std::int64_t goals_against = 0;
};

// A counted match in which the side plays, its code compared ignoring ASCII case.
bool next_finished_match_of_team(const Match& match, std::string_view code);

// The side's goals and the opponent's in a match it plays; the home side when it is listed on
// both.
struct SideResult {
  std::int64_t goals_for = 0;
  std::int64_t goals_against = 0;
  std::string_view opponent;
};
SideResult side_result(const Match& match, std::string_view code);

// "胜" for a win, "平" for a draw, "负" for a loss.
std::string_view result_character(std::int64_t goals_for, std::int64_t goals_against);

// Form of the code as stored: case never separates a team here, surrounding white space does.
TeamForm summarize_team_form(const std::vector<Match>& matches, std::string_view code);

}  // namespace kd
