#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "state/app_state.h"

namespace kd {

struct AnalysisCompare {
  std::string label;
  double home = 0;
  double away = 0;
};

struct MatchAnalysis {
  std::int64_t match_id = 0;
  std::string home;  // as stored, not a display name
  std::string away;
  std::int64_t home_elo = 0;
  std::int64_t away_elo = 0;
  std::int64_t home_win_prob = 0;
  std::int64_t draw_prob = 0;
  std::int64_t away_win_prob = 0;
  std::string home_form;
  std::string away_form;
  std::vector<AnalysisCompare> comparisons;  // played, points, goals for and against per match
  std::string note;
};

// The analysis of one match of the list, from every counted match of it (the match's own result
// included when it is counted). NotFound "比赛 {id} 不存在" when no match has the id.
Result<MatchAnalysis> analyze_match(const std::vector<Match>& matches, std::int64_t match_id);

// The same over the stored matches.
Result<MatchAnalysis> build_match_analysis(AppState& state, std::int64_t match_id);

nlohmann::ordered_json write_match_analysis(const MatchAnalysis& analysis);

}  // namespace kd
