/*
 * Builds the block of the system's own numbers on one match that the assistant answers from, with
 * Chinese keys. match_data_block_text loads the stored matches once and hands the same list to
 * analyze_match and to the recent-results lists. It then renders the block through to_pretty_json.
 * analyze_match has to run first, because its NotFound result is what stops a missing id before
 * the match is looked up here.
 */
#include "services/ai/match_data_block.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "services/ai/pretty_json.h"
#include "services/analysis/team_form.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_table.h"

namespace kd {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> STAGE_NAMES{{
    {"group", "小组赛"},
    {"round_of_32", "32 强淘汰赛"},
    {"round_of_16", "16 强淘汰赛"},
    {"quarter", "四分之一决赛"},
    {"semi", "半决赛"},
    {"third_place", "季军赛"},
    {"final", "决赛"},
}};

nlohmann::json home_and_away(nlohmann::json home, nlohmann::json away) {
  return {{"主队", std::move(home)}, {"客队", std::move(away)}};
}

}  // namespace

// Linear scan of the seven stage keys. An unknown key such as "playoff" comes back as the caller's
// own text, so the returned view then lives only as long as the argument.
std::string_view stage_name(std::string_view stage) {
  for (const auto& [key, name] : STAGE_NAMES) {
    if (key == stage) return name;
  }
  return stage;
}

std::vector<std::string> list_recent_results(const std::vector<Match>& matches,
                                             std::string_view code) {
  // The code is normalized once, and that one key is given to both next_finished_match_of_team and
  // side_result, so every match is tested and read against the same spelling of the side.
  const std::string key = normalize_team_code(code);
  std::vector<const Match*> played;
  for (const auto& match : matches) {
    if (next_finished_match_of_team(match, key)) played.push_back(&match);
  }
  // Kick-off texts compared in descending order put the newest first, and stable_sort keeps list
  // order among equal texts. The resize then keeps only the FORM_LENGTH newest.
  std::stable_sort(played.begin(), played.end(),
                   [](const Match* a, const Match* b) { return a->utc_kickoff > b->utc_kickoff; });
  if (played.size() > FORM_LENGTH) played.resize(FORM_LENGTH);

  std::vector<std::string> lines;
  for (const Match* match : played) {
    const SideResult result = side_result(*match, key);
    // A code with no Chinese name is shown as the stored opponent code, so a line is always
    // written for each kept match.
    const std::string opponent =
        lookup_team_name_zh(result.opponent).value_or(std::string(result.opponent));
    lines.push_back(fmt::format("{} {}-{} {}",
                                result_character(result.goals_for, result.goals_against),
                                result.goals_for, result.goals_against, opponent));
  }
  return lines;
}

nlohmann::json build_prompt_data_block(const MatchAnalysis& analysis, const Match& match,
                                       const std::vector<Match>& matches) {
  nlohmann::json comparisons = nlohmann::json::array();
  for (const auto& row : analysis.comparisons) {
    comparisons.push_back({{"主队", row.home}, {"客队", row.away}, {"指标", row.label}});
  }
  // nlohmann::json stores object keys sorted, so the block is written in key byte order rather
  // than in the order listed here; only the comparison rows keep their order, being an array.
  return {
      {"主队", team_display_name(match.home)},
      {"口径说明", DATA_BLOCK_NOTE},
      {"客队", team_display_name(match.away)},
      {"数据对比", std::move(comparisons)},
      {"比赛",
       {{"小组", match.group},
        {"开球北京时间", match.beijing_kickoff},
        {"阶段", stage_name(match.stage)}}},
      {"胜负概率",
       {{"主胜", analysis.home_win_prob},
        {"客胜", analysis.away_win_prob},
        {"平局", analysis.draw_prob}}},
      {"赛前实力评分Elo", home_and_away(analysis.home_elo, analysis.away_elo)},
      {"近期战绩概览", home_and_away(analysis.home_form, analysis.away_form)},
      {"近期结果明细", home_and_away(list_recent_results(matches, analysis.home),
                                     list_recent_results(matches, analysis.away))},
  };
}

Result<std::string> match_data_block_text(AppState& state, std::int64_t match_id) {
  const std::vector<Match> matches = TRY(load_all_matches(state));
  const MatchAnalysis analysis = TRY(analyze_match(matches, match_id));
  // When no match has the id, analyze_match has already returned NotFound through TRY, so this
  // lookup runs only for an id that is present and the dereference finds a match.
  auto match = std::find_if(matches.begin(), matches.end(),
                            [&](const Match& candidate) { return candidate.id == match_id; });
  return to_pretty_json(build_prompt_data_block(analysis, *match, matches));
}

}  // namespace kd
