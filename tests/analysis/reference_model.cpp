/*
 * Recomputes ratings, favourite hits, whole percentages and team form in plain code, from a copy
 * of the matches sorted by kick-off text and then id. The replay walks each match once and seeds a
 * team the first time it appears. It judges the highest-probability outcome against the result
 * using the ratings from before the match. It then moves both ratings by the same amount in
 * opposite directions.
 */
#include "analysis/reference_model.h"

#include <algorithm>
#include <cmath>

#include "services/analysis/seed_ratings.h"

namespace kd::test {

namespace {

// Equal kick-off texts fall back to the id.
void sort_by_kickoff(std::vector<Match>& matches) {
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    return std::tie(a.utc_kickoff, a.id) < std::tie(b.utc_kickoff, b.id);
  });
}

double win_expectancy(double home, double away) {
  return 1.0 / (1.0 + std::pow(10.0, (away - home) / 400.0));
}

std::array<double, 3> probabilities(double home, double away) {
  const double e = win_expectancy(home, away);
  // The draw share is 0.3 at E = 0.5 and shrinks linearly as E moves away from it. The cap
  // 2·min(E, 1−E) keeps each side's E − draw/2 from going below zero.
  const double draw = std::min((1.0 - std::abs(2.0 * e - 1.0)) * 0.3, 2.0 * std::min(e, 1.0 - e));
  return {e - draw / 2.0, draw, 1.0 - e - draw / 2.0};
}

double seed(const std::string& code) {
  for (const auto& row : ELO_SEED_RATINGS) {
    // Comparison is exact, with no case folding, which is why the inputs must already be
    // upper-case.
    if (row.code == code) return row.seed;
  }
  return 1500.0;
}

// std::round takes halves away from zero, for example 0.25 × 10 = 2.5 → 3 → 0.3.
double one_decimal(double value) { return std::round(value * 10.0) / 10.0; }

}  // namespace

ReferenceReplay reference_replay(std::vector<Match> matches) {
  sort_by_kickoff(matches);
  ReferenceReplay replay;
  for (const Match& m : matches) {
    if (!replay.ratings.contains(m.home)) replay.ratings[m.home] = seed(m.home);
    if (!replay.ratings.contains(m.away)) replay.ratings[m.away] = seed(m.away);
    const double home = replay.ratings[m.home];
    const double away = replay.ratings[m.away];
    const std::int64_t h = *m.home_score;
    const std::int64_t a = *m.away_score;

    const auto p = probabilities(home, away);
    // Ties go to home before draw, and to draw before away.
    const int favourite = p[0] >= p[1] && p[0] >= p[2] ? 0 : p[1] >= p[2] ? 1 : 2;
    const int outcome = h > a ? 0 : h == a ? 1 : 2;
    ++replay.judged;
    if (favourite == outcome) ++replay.favourites_right;

    const std::int64_t margin = std::abs(h - a);
    // A margin of 3 gives 14 / 8 = 1.75, and a margin of 5 gives 2.0.
    const double factor = margin <= 1 ? 1.0 : margin == 2 ? 1.5 : (margin + 11) / 8.0;
    const double score = h > a ? 1.0 : h == a ? 0.5 : 0.0;
    // Both updates use the pre-match ratings read above, so the pair's total stays the same.
    const double change = 60.0 * factor * (score - win_expectancy(home, away));
    replay.ratings[m.home] = home + change;
    replay.ratings[m.away] = away - change;
  }
  return replay;
}

std::array<std::int64_t, 3> reference_percentages(double home_rating, double away_rating) {
  const auto p = probabilities(home_rating, away_rating);
  const double total = p[0] + p[1] + p[2];
  std::array<std::int64_t, 3> whole{};
  std::array<std::pair<double, int>, 3> fractions{};
  std::int64_t handed_out = 0;
  for (int i = 0; i < 3; ++i) {
    const double share = p[i] / total * 100.0;
    whole[i] = static_cast<std::int64_t>(std::floor(share));
    fractions[i] = {share - std::floor(share), i};
    handed_out += whole[i];
  }
  // The stable sort keeps home, draw, away order among equal fractions, so leftover points on ties
  // go out in that order.
  std::stable_sort(fractions.begin(), fractions.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::int64_t k = 0; k < 100 - handed_out; ++k) ++whole[fractions[k].second];
  return whole;
}

ReferenceForm reference_form(std::vector<Match> matches, const std::string& code) {
  sort_by_kickoff(matches);
  ReferenceForm form;
  std::vector<std::string> results;
  double scored = 0, conceded = 0;
  for (const Match& m : matches) {
    if (m.home != code && m.away != code) continue;
    const bool home = m.home == code;
    const double gf = static_cast<double>(home ? *m.home_score : *m.away_score);
    const double ga = static_cast<double>(home ? *m.away_score : *m.home_score);
    form.played += 1;
    scored += gf;
    conceded += ga;
    form.points += gf > ga ? 3 : gf == ga ? 1 : 0;
    results.push_back(gf > ga ? "胜" : gf == ga ? "平" : "负");
  }
  // Starts five from the end, or at zero when there are fewer than five results.
  for (std::size_t i = results.size() > 5 ? results.size() - 5 : 0; i < results.size(); ++i) {
    form.last_five += results[i];
  }
  // A team with no matches keeps averages of zero instead of dividing by zero.
  if (form.played > 0) {
    form.goals_for_per_match = one_decimal(scored / form.played);
    form.goals_against_per_match = one_decimal(conceded / form.played);
  }
  return form;
}

}  // namespace kd::test
