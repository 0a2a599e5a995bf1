/*
 * Tests the strict JSON reader for openfootball documents: which inputs parse, how both the object
 * form and the positional array form of each record are read, the exact error texts, and that
 * every fixture stage of the real document parses. parse_openfootball_doc returns either the
 * document or an error string, which the tests print on failure.
 */
#include "services/feeds/openfootball_doc.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace kd {
namespace {

// label only names the row in the trace; readable says whether parsing must succeed.
struct DocCase {
  std::string label;
  std::string text;
  bool readable;
};

// The table pins these rules. Known fields are type-checked and may be null, but matches may not.
// Unknown keys are ignored even when repeated, while a repeated known key fails. num must be a
// plain integer within i64 range, and negatives are allowed. Array-form records must have exactly
// 9 elements for a match and 1 for a score, and 1 or 2 for the document. Trailing whitespace is
// allowed, but any other trailing text fails.
TEST(OpenfootballDoc, ToleranceRules) {
  const DocCase cases[] = {
      {"empty object", "{}", true},
      {"empty matches", R"({"matches": []})", true},
      {"matches null", R"({"matches": null})", false},
      {"matches an object", R"({"matches": {}})", false},
      {"name null", R"({"name": null, "matches": []})", true},
      {"name a number", R"({"name": 1})", false},
      {"unknown keys of any kind", R"({"x": [1, {"a": 1, "a": 2}], "matches": [{"goals1": null}]})",
       true},
      {"key case matters", R"({"Matches": null})", true},
      {"repeated matches", R"({"matches": [], "matches": []})", false},
      {"repeated name", R"({"name": "a", "name": "a"})", false},
      {"repeated unknown key", R"({"x": 1, "x": 2})", true},
      {"repeated num", R"({"matches": [{"num": 1, "num": 1}]})", false},
      {"repeated ft", R"({"matches": [{"score": {"ft": [1, 0], "ft": [1, 0]}}]})", false},
      {"num as text", R"({"matches": [{"num": "1"}]})", false},
      {"num with fraction", R"({"matches": [{"num": 1.0}]})", false},
      {"num with exponent", R"({"matches": [{"num": 1e2}]})", false},
      {"num at the i64 limit", R"({"matches": [{"num": 9223372036854775807}]})", true},
      {"num above the i64 limit", R"({"matches": [{"num": 9223372036854775808}]})", false},
      {"num negative", R"({"matches": [{"num": -3}]})", true},
      {"every field null", R"({"matches": [{"num": null, "round": null, "date": null, "time": null,
          "team1": null, "team2": null, "score": null, "group": null, "ground": null}]})",
       true},
      {"team as number", R"({"matches": [{"team1": 5}]})", false},
      {"ground as list", R"({"matches": [{"ground": []}]})", false},
      {"round as object", R"({"matches": [{"round": {}}]})", false},
      {"ft with text", R"({"matches": [{"score": {"ft": [1, "0"]}}]})", false},
      {"ft with null", R"({"matches": [{"score": {"ft": [1, null]}}]})", false},
      {"ft with fraction", R"({"matches": [{"score": {"ft": [1, 0.5]}}]})", false},
      {"ft null", R"({"matches": [{"score": {"ft": null}}]})", true},
      {"ft short", R"({"matches": [{"score": {"ft": [1]}}]})", true},
      {"score a number", R"({"matches": [{"score": 1}]})", false},
      {"match null", R"({"matches": [null]})", false},
      {"match a text", R"({"matches": ["x"]})", false},
      {"match as array of nine",
       R"({"matches": [[1, "Final", "2026-07-19", "15:00 UTC-4", "A", "B", [[1, 0]], null, "X"]]})",
       true},
      {"match as array of eight",
       R"({"matches": [[1, "Final", "2026-07-19", "15:00 UTC-4", "A", "B", null, null]]})", false},
      {"match as array of ten",
       R"({"matches": [[1, "Final", "2026-07-19", "15:00", "A", "B", null, null, "X", 1]]})",
       false},
      {"score as array of none", R"({"matches": [{"score": []}]})", false},
      {"score as array of two", R"({"matches": [{"score": [[1, 0], [0, 0]]}]})", false},
      {"document as array of two", R"(["World Cup", []])", true},
      {"document as array of one", R"(["World Cup"])", true},
      {"document as empty array", R"([])", false},
      {"document as array of three", R"(["World Cup", [], 1])", false},
      {"document a text", R"("World Cup")", false},
      {"white space after", "{}\n \t", true},
      {"text after", "{} x", false},
      {"second document after", "{}{}", false},
      {"html page", "<!DOCTYPE html><html></html>", false},
      {"empty body", "", false},
      {"cut short", R"({"matches": [{"num": 1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto doc = parse_openfootball_doc(c.text);
    // The error text is printed only when parsing failed, so an unexpected refusal shows its
    // reason.
    EXPECT_EQ(doc.has_value(), c.readable) << (doc ? "" : doc.error());
  }
}

// The second match is in array form with all nine elements null except score. Its score [null]
// still makes score present, with ft absent. For the first match, ht is ignored and ft keeps all
// three values; the reader does not cut it to two.
TEST(OpenfootballDoc, ReadsFieldsOfBothForms) {
  auto doc = parse_openfootball_doc(R"({"name": "WC", "matches": [
      {"num": 7, "round": "Round of 32", "date": "2026-06-28", "time": "12:00 UTC-7",
       "team1": "Canada", "team2": "Mexico", "score": {"ft": [2, 1, 5], "ht": [0, 0]},
       "group": "Group B", "ground": "Toronto"},
      [null, null, null, null, null, null, [null], null, null]]})");
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ(doc->name, "WC");
  ASSERT_EQ(doc->matches.size(), 2u);
  const OfMatch& first = doc->matches[0];
  EXPECT_EQ(first.num, 7);
  EXPECT_EQ(first.round, "Round of 32");
  EXPECT_EQ(first.date, "2026-06-28");
  EXPECT_EQ(first.time, "12:00 UTC-7");
  EXPECT_EQ(first.team1, "Canada");
  EXPECT_EQ(first.team2, "Mexico");
  ASSERT_TRUE(first.score && first.score->ft);
  EXPECT_EQ(*first.score->ft, (std::vector<std::int64_t>{2, 1, 5}));
  EXPECT_EQ(first.group, "Group B");
  EXPECT_EQ(first.ground, "Toronto");
  const OfMatch& second = doc->matches[1];
  EXPECT_FALSE(second.num || second.round || second.team1 || second.ground);
  ASSERT_TRUE(second.score);
  EXPECT_FALSE(second.score->ft);
}

// The error strings are compared exactly. Type errors name the found value and the expected
// record, and length errors also give the expected element count.
TEST(OpenfootballDoc, ErrorsNameTheExpectedRecord) {
  EXPECT_EQ(parse_openfootball_doc(R"({"matches": [null]})").error(),
            "invalid type: null, expected struct OfMatch");
  EXPECT_EQ(parse_openfootball_doc(R"({"matches": [[1]]})").error(),
            "invalid length 1, expected struct OfMatch with 9 elements");
  EXPECT_EQ(parse_openfootball_doc(R"({"matches": [{"score": []}]})").error(),
            "invalid length 0, expected struct OfScore with 1 element");
  EXPECT_EQ(parse_openfootball_doc("[]").error(),
            "invalid length 0, expected struct OpenfootballDoc with 2 elements");
  EXPECT_EQ(parse_openfootball_doc("1").error(),
            "invalid type: integer `1`, expected struct OpenfootballDoc");
  EXPECT_EQ(parse_openfootball_doc(R"({"matches": [{"num": "1"}]})").error(),
            "invalid type: string \"1\", expected i64");
  EXPECT_EQ(parse_openfootball_doc(R"({"matches": [{"num": 1, "num": 2}]})").error(),
            "duplicate field `num`");
}

// Each of the four tournament-stage fixtures must parse and hold the tournament name and 104
// matches.
TEST(OpenfootballDoc, ReadsEveryRealDocument) {
  for (const char* name : {"pre-tournament", "group-stage", "knockouts", "final"}) {
    SCOPED_TRACE(name);
    auto doc = parse_openfootball_doc(
        test::read_fixture(std::string("openfootball/worldcup-2026-") + name + ".json"));
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc->name, "World Cup 2026");
    EXPECT_EQ(doc->matches.size(), 104u);
  }
}

}  // namespace
}  // namespace kd
