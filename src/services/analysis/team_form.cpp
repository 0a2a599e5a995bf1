/*
 * Sums one side's counted matches into points, goals and a short form text. summarize_team_form
 * upper-cases the code and gathers the side's counted matches. It sorts them stably by kick-off
 * text, then walks them once: totals take every match, and the form text takes only the last
 * FORM_LENGTH.
 */
#include "services/analysis/team_form.h"

#include "services/analysis/rating_model.h"
#include "util/text.h"

namespace kd {

bool next_finished_match_of_team(const Match& match, std::string_view code) {
  return is_counted_match(match) &&
         (equals_ignore_ascii_case(match.home, code) || equals_ignore_ascii_case(match.away, code));
}

SideResult side_result(const Match& match, std::string_view code) {
  if (equals_ignore_ascii_case(match.home, code)) {
    return {*match.home_score, *match.away_score, match.away};
  }
  // Any match whose home side does not match is read as the away side's. summarize_team_form only
  // passes matches that next_finished_match_of_team accepted, which also ensures both scores are
  // present.
  return {*match.away_score, *match.home_score, match.home};
}

std::string_view result_character(std::int64_t goals_for, std::int64_t goals_against) {
  if (goals_for > goals_against) return "胜";
  if (goals_for == goals_against) return "平";
  return "负";
}

TeamForm summarize_team_form(const std::vector<Match>& matches, std::string_view code) {
  const std::string key = ascii_upper(code);
  std::vector<const Match*> played;
  for (const auto& match : matches) {
    if (next_finished_match_of_team(match, key)) played.push_back(&match);
  }
  sort_by_kickoff_text(played);

  TeamForm form;
  form.played = static_cast<std::int64_t>(played.size());
  // With 7 played and a length of 5, form_start is 2, so matches 2 to 6 (oldest first) make the
  // form text. With 3 played it is 0 and all three count.
  const std::size_t form_start = played.size() > FORM_LENGTH ? played.size() - FORM_LENGTH : 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const SideResult result = side_result(*played[i], key);
    form.goals_for += result.goals_for;
    form.goals_against += result.goals_against;
    if (result.goals_for > result.goals_against) form.points += 3;
    if (result.goals_for == result.goals_against) form.points += 1;
    if (i >= form_start) form.form += result_character(result.goals_for, result.goals_against);
  }
  return form;
}

}  // namespace kd
