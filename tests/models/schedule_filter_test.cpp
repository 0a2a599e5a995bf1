/*
 * passes_schedule_filter checks a Match against the optional team, group, stage and date of a
 * ScheduleFilter. read_schedule_filter builds that filter from a JSON object or a four-element
 * array, or returns the reader's error text.
 */
#include "models/schedule_filter.h"

#include <gtest/gtest.h>

#include "support/match_builders.h"

namespace kd {
namespace {

using nlohmann::json;

// Team matches the home or away code in full, ignoring case; group and stage compare whole and
// ignore case. Date is a prefix of the Beijing kickoff "2026-06-12 03:00", so "2026-06",
// "2026-06-12 03" and "" pass but the UTC date does not. An empty team matches no code, and every
// present field must pass.
TEST(PassesScheduleFilter, ComparesEachPresentField) {
  // Beijing 2026-06-12 03:00.
  const Match match = test::make_match(1, "2026-06-11T19:00:00Z", "USA", "PAR", "D", "round_of_16");
  struct Case {
    ScheduleFilter filter;
    bool passes;
  };
  const Case cases[] = {
      {{}, true},
      {{.team = "usa"}, true},
      {{.team = "par"}, true},
      {{.team = "US"}, false},
      {{.team = " USA"}, false},
      {{.team = ""}, false},
      {{.group = "d"}, true},
      {{.group = "D "}, false},
      {{.stage = "ROUND_OF_16"}, true},
      {{.stage = "round of 16"}, false},
      {{.date = "2026-06-12"}, true},
      {{.date = "2026-06"}, true},
      {{.date = ""}, true},
      {{.date = "2026-06-11"}, false},
      {{.team = "USA", .group = "D", .stage = "round_of_16", .date = "2026-06-12 03"}, true},
      {{.team = "USA", .group = "E"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(passes_schedule_filter(match, c.filter), c.passes)
        << c.filter.team.value_or("-") << " " << c.filter.group.value_or("-") << " "
        << c.filter.stage.value_or("-") << " " << c.filter.date.value_or("-");
  }
  // A match with an empty group fails group D but passes an empty group filter.
  EXPECT_FALSE(passes_schedule_filter(test::make_match(2, "2026-06-11T19:00:00Z", "USA", "PAR", ""),
                                      {.group = "D"}));
  EXPECT_TRUE(passes_schedule_filter(test::make_match(2, "2026-06-11T19:00:00Z", "USA", "PAR", ""),
                                     {.group = ""}));
}

// Unknown keys are ignored and null counts as absent. The array form maps its positions to team,
// group, stage and date.
TEST(ReadScheduleFilter, AcceptsObjectsAndFourElementArrays) {
  struct Case {
    json value;
    ScheduleFilter filter;
  };
  const Case cases[] = {
      {json::object(), {}},
      {{{"other", 5}, {"teams", "USA"}}, {}},
      {{{"team", "USA"}, {"group", nullptr}, {"date", ""}}, {.team = "USA", .date = ""}},
      {{{"team", "a"}, {"group", "b"}, {"stage", "c"}, {"date", "d"}},
       {.team = "a", .group = "b", .stage = "c", .date = "d"}},
      {json::array({nullptr, "A", nullptr, nullptr}), {.group = "A"}},
      {json::array({"a", "b", "c", "d"}), {.team = "a", .group = "b", .stage = "c", .date = "d"}},
  };
  for (const auto& c : cases) {
    auto filter = read_schedule_filter(c.value);
    ASSERT_TRUE(filter.has_value()) << c.value.dump() << ": " << filter.error();
    EXPECT_EQ(*filter, c.filter) << c.value.dump();
  }
}

// Scalars are refused as a whole, wrong field types name the type found, and an array that is not
// four long reports its length. The texts are compared exactly.
TEST(ReadScheduleFilter, RejectsEveryOtherShapeWithTheReadersMessage) {
  struct Case {
    json value;
    std::string_view message;
  };
  const Case cases[] = {
      {"USA", "invalid type: string \"USA\", expected struct ScheduleFilter"},
      {7, "invalid type: integer `7`, expected struct ScheduleFilter"},
      {true, "invalid type: boolean `true`, expected struct ScheduleFilter"},
      {{{"team", 5}}, "invalid type: integer `5`, expected a string"},
      {{{"date", json::array()}}, "invalid type: sequence, expected a string"},
      {json::array({nullptr, "A", nullptr}),
       "invalid length 3, expected struct ScheduleFilter with 4 elements"},
      {json::array({nullptr, nullptr, nullptr, nullptr, nullptr}),
       "invalid length 5, expected fewer elements in array"},
      {json::array({nullptr, false, nullptr, nullptr}),
       "invalid type: boolean `false`, expected a string"},
  };
  for (const auto& c : cases) {
    auto filter = read_schedule_filter(c.value);
    ASSERT_FALSE(filter.has_value()) << c.value.dump();
    EXPECT_EQ(filter.error(), c.message);
  }
}

}  // namespace
}  // namespace kd
