/*
 * Derives one match's analysis from the whole match list. It finds the match, summarizes each
 * side's form and replays Elo over every counted match. The two ratings become whole win, draw and
 * loss percentages. It also builds comparison rows and a note that quotes the shown ratings.
 * build_match_analysis only adds loading the stored matches, and write_match_analysis turns the
 * result into JSON with camelCase keys in a fixed order.
 */
#include "services/analysis/match_analysis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "services/analysis/outcome_percentages.h"
#include "services/analysis/rating_model.h"
#include "services/analysis/team_form.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_table.h"

namespace kd {

namespace {

// Goals per match to one decimal, rounded half away from zero.
double per_match(std::int64_t goals, std::int64_t played) {
  // Zero played gives 0.0 instead of dividing by zero. For 7 goals in 3 matches: 7/3*10 = 23.33,
  // rounded to 23, divided by 10 gives 2.3.
  if (played == 0) return 0.0;
  return std::round(static_cast<double>(goals) / static_cast<double>(played) * 10.0) / 10.0;
}

// Rows come in the order played, points, goals for per match and goals against per match, each
// holding the home and the away value. Counts become doubles so that every row shares one type.
std::vector<AnalysisCompare> compare_forms(const TeamForm& home, const TeamForm& away) {
  return {
      {"已赛场次", static_cast<double>(home.played), static_cast<double>(away.played)},
      {"积分", static_cast<double>(home.points), static_cast<double>(away.points)},
      {"场均进球", per_match(home.goals_for, home.played), per_match(away.goals_for, away.played)},
      {"场均失球", per_match(home.goals_against, home.played),
       per_match(away.goals_against, away.played)},
  };
}

std::string analysis_note(const std::string& home_name, const std::string& away_name,
                          std::int64_t home_elo, std::int64_t away_elo) {
  // Positional arguments let each team name appear twice: {0} and {1} are the names, {2} and {3}
  // their shown ratings.
  return fmt::format(
      "{0} 与 {1} 的胜负概率基于 Elo 评分模型（赛前实力评分 {0} {2} · {1} {3}"
      "，每完赛一场按净胜球更新）的确定性测算，仅供赛事资讯参考，"
      "不构成任何投注、竞猜或决策建议。",
      home_name, away_name, home_elo, away_elo);
}

}  // namespace

Result<MatchAnalysis> analyze_match(const std::vector<Match>& matches, std::int64_t match_id) {
  auto match = std::find_if(matches.begin(), matches.end(),
                            [&](const Match& candidate) { return candidate.id == match_id; });
  if (match == matches.end()) {
    return fail(AppError::not_found(fmt::format("比赛 {} 不存在", match_id)));
  }
  const TeamForm home_form = summarize_team_form(matches, match->home);
  const TeamForm away_form = summarize_team_form(matches, match->away);
  // The ratings come from every counted match of the list, later ones included. A team with no
  // entry falls back to its seed rating inside lookup_rating.
  const RatingMap ratings = replay_elo_ratings(matches);
  const double home_rating = lookup_rating(ratings, match->home);
  const double away_rating = lookup_rating(ratings, match->away);
  const OutcomePercentages percentages = outcome_percentages(home_rating, away_rating);

  MatchAnalysis analysis;
  analysis.match_id = match_id;
  analysis.home = match->home;
  analysis.away = match->away;
  // The note below reads these rounded fields, so the ratings quoted in its text match homeElo and
  // awayElo exactly.
  analysis.home_elo = shown_rating(home_rating);
  analysis.away_elo = shown_rating(away_rating);
  analysis.home_win_prob = percentages.home;
  analysis.draw_prob = percentages.draw;
  analysis.away_win_prob = percentages.away;
  analysis.home_form = home_form.form;
  analysis.away_form = away_form.form;
  analysis.comparisons = compare_forms(home_form, away_form);
  // The note uses display names, while analysis.home and analysis.away keep the stored codes.
  analysis.note = analysis_note(team_display_name(match->home), team_display_name(match->away),
                                analysis.home_elo, analysis.away_elo);
  return analysis;
}

Result<MatchAnalysis> build_match_analysis(AppState& state, std::int64_t match_id) {
  const std::vector<Match> matches = TRY(load_all_matches(state));
  return analyze_match(matches, match_id);
}

// ordered_json keeps keys in insertion order, so the output starts with matchId and ends with
// note, unlike the byte-sorted prompt block.
nlohmann::ordered_json write_match_analysis(const MatchAnalysis& analysis) {
  nlohmann::ordered_json comparisons = nlohmann::ordered_json::array();
  for (const auto& row : analysis.comparisons) {
    comparisons.push_back({{"label", row.label}, {"home", row.home}, {"away", row.away}});
  }
  return {
      {"matchId", analysis.match_id},
      {"home", analysis.home},
      {"away", analysis.away},
      {"homeElo", analysis.home_elo},
      {"awayElo", analysis.away_elo},
      {"homeWinProb", analysis.home_win_prob},
      {"drawProb", analysis.draw_prob},
      {"awayWinProb", analysis.away_win_prob},
      {"homeForm", analysis.home_form},
      {"awayForm", analysis.away_form},
      {"comparisons", std::move(comparisons)},
      {"note", analysis.note},
  };
}

}  // namespace kd
