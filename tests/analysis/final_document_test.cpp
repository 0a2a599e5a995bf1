/*
 * Checks the analysis services end to end against the separate reference model, on the whole
 * tournament imported into a real store. Before each test the fixture imports the post-final
 * document and reloads all 104 matches. Each test then computes the same figures with
 * reference_replay, reference_percentages or reference_form over those matches and compares them
 * with what the services return. Every comparison uses the ratings after the last match, so a
 * match's own result is part of its analysis and its hint.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

#include "analysis/reference_model.h"
#include "services/analysis/match_analysis.h"
#include "services/analysis/pick_hints.h"
#include "services/analysis/track_record.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_table.h"
#include "support/openfootball_import.h"
#include "support/test_store.h"

namespace kd {
namespace {

// The whole tournament after the final, stored in a real database file.
class FinalDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    test::import_openfootball_fixture(store_.state(), "openfootball/worldcup-2026-final.json");
    auto stored = load_all_matches(store_.state());
    ASSERT_TRUE(stored);
    matches_ = std::move(*stored);
    // Later checks divide by 104 directly, so this count must hold for them to mean anything.
    ASSERT_EQ(matches_.size(), 104u);
  }

  // Precondition: the id is one of the loaded matches, because the search result is dereferenced
  // as found.
  const Match& match(std::int64_t id) const {
    return *std::find_if(matches_.begin(), matches_.end(),
                         [&](const Match& m) { return m.id == id; });
  }

  void expect_analysis_matches_reference(std::int64_t id) {
    SCOPED_TRACE(fmt::format("match {}", id));
    const auto analysis = build_match_analysis(store_.state(), id);
    ASSERT_TRUE(analysis) << analysis.error().debug();
    const Match& m = match(id);
    // Replays every match, including the one analysed, so the expected ratings are the final ones.
    const auto replay = test::reference_replay(matches_);
    const double home_rating = replay.ratings.at(m.home);
    const double away_rating = replay.ratings.at(m.away);
    const auto percentages = test::reference_percentages(home_rating, away_rating);
    const auto home = test::reference_form(matches_, m.home);
    const auto away = test::reference_form(matches_, m.away);

    EXPECT_EQ(analysis->home, m.home);
    EXPECT_EQ(analysis->away, m.away);
    // llround rounds halves away from zero, the same rule the rating tests pin for the shown
    // ratings.
    EXPECT_EQ(analysis->home_elo, std::llround(home_rating));
    EXPECT_EQ(analysis->away_elo, std::llround(away_rating));
    EXPECT_EQ(analysis->home_win_prob, percentages[0]);
    EXPECT_EQ(analysis->draw_prob, percentages[1]);
    EXPECT_EQ(analysis->away_win_prob, percentages[2]);
    EXPECT_EQ(analysis->home_form, home.last_five);
    EXPECT_EQ(analysis->away_form, away.last_five);
    ASSERT_EQ(analysis->comparisons.size(), 4u);
    // Rows are expected in the order played, points, goals for per match, goals against per match,
    // with home first in each.
    const double expected_rows[4][2] = {
        {home.played, away.played},
        {home.points, away.points},
        {home.goals_for_per_match, away.goals_for_per_match},
        {home.goals_against_per_match, away.goals_against_per_match},
    };
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(analysis->comparisons[row].home, expected_rows[row][0]) << row;
      EXPECT_EQ(analysis->comparisons[row].away, expected_rows[row][1]) << row;
    }
    const std::string home_name = team_display_name(m.home);
    const std::string away_name = team_display_name(m.away);
    // Only the ratings clause of the note is checked, built from the display names and the already
    // rounded ratings.
    EXPECT_NE(analysis->note.find(fmt::format("（赛前实力评分 {} {} · {} {}，", home_name,
                                              analysis->home_elo, away_name, analysis->away_elo)),
              std::string::npos)
        << analysis->note;
  }

  test::TestStore store_;
  std::vector<Match> matches_;
};

TEST_F(FinalDocument, TrackRecordJudgesEveryMatchWithoutHindsight) {
  const auto record = get_ai_track_record(store_.state());
  ASSERT_TRUE(record) << record.error().debug();
  const auto replay = test::reference_replay(matches_);
  EXPECT_EQ(record->revealed, 104);
  EXPECT_EQ(record->hits, replay.favourites_right);
  // Integer division truncates, so 66 hits give 6600 / 104 = 63.
  EXPECT_EQ(record->hit_rate, replay.favourites_right * 100 / 104);
  // Pins the absolute figures, so a change made the same way in both service and reference still
  // fails here.
  EXPECT_EQ(*record, (AiTrackRecord{104, 66, 63}));
}

TEST_F(FinalDocument, AnalysisOfTheOpeningMatch) {
  ASSERT_EQ(match(1).home, "MEX");
  ASSERT_EQ(match(1).away, "RSA");
  expect_analysis_matches_reference(1);
}

TEST_F(FinalDocument, AnalysisOfTheFinal) {
  // Spain and Argentina, goalless after ninety minutes.
  ASSERT_EQ(match(104).home, "ESP");
  ASSERT_EQ(match(104).away, "ARG");
  expect_analysis_matches_reference(104);
}

TEST_F(FinalDocument, PickHintsFollowTheFinalRatings) {
  const auto hints = get_pick_hints(store_.state());
  ASSERT_TRUE(hints) << hints.error().debug();
  ASSERT_EQ(hints->size(), matches_.size());
  const auto replay = test::reference_replay(matches_);
  // Hints must come in the same order as the loaded matches, and the id assertion stops at the
  // first mismatch instead of comparing wrong pairs.
  for (std::size_t i = 0; i < hints->size(); ++i) {
    const Match& m = matches_[i];
    const auto expected =
        test::reference_percentages(replay.ratings.at(m.home), replay.ratings.at(m.away));
    ASSERT_EQ((*hints)[i].match_id, m.id);
    EXPECT_EQ((*hints)[i].home_win_prob, expected[0]) << m.id;
    EXPECT_EQ((*hints)[i].draw_prob, expected[1]) << m.id;
    EXPECT_EQ((*hints)[i].away_win_prob, expected[2]) << m.id;
  }
}

}  // namespace
}  // namespace kd
