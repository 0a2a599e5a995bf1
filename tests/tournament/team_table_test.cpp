/*
 * Checks the built-in team table and the lookups built on it. Codes must be distinct three-letter
 * upper-case entries, and aliases must point at real codes. Names resolve to codes and codes to
 * Chinese names, with trimming and case folding.
 */
#include "services/tournament/team_table.h"

#include <gtest/gtest.h>

#include <set>

namespace kd {
namespace {

TEST(TeamTable, HoldsDistinctUpperCaseCodesAndAliasesOfKnownCodes) {
  std::set<std::string_view> codes;
  for (const auto& row : TEAM_TABLE) {
    EXPECT_EQ(row.code.size(), 3u) << row.code;
    for (char c : row.code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << row.code;
    codes.insert(row.code);
  }
  // A set the same size as the table means no code repeats.
  EXPECT_EQ(codes.size(), TEAM_TABLE.size());
  EXPECT_EQ(TEAM_TABLE.front().code, "USA");
  EXPECT_EQ(TEAM_TABLE.back().code, "NZL");
  for (const auto& alias : TEAM_NAME_ALIASES)
    EXPECT_TRUE(codes.contains(alias.code)) << alias.alias;
}

struct CodeCase {
  std::string name;
  std::optional<std::string> code;
};

TEST(TeamLookup, EnglishNamesAndAliasesGiveCodes) {
  // Lookup trims ASCII and Unicode spaces such as U+3000 and U+00A0 and folds ASCII case only. A
  // typographic apostrophe is not taken as the ASCII one, and empty text finds nothing.
  const CodeCase cases[] = {
      {"Turkey", "TUR"},
      {"TURKEY", "TUR"},
      {"  turkey \t", "TUR"},
      {"Türkiye", "TUR"},
      {"TÜRKIYE", std::nullopt},  // the capital Ü is not lower-cased
      {"Côte d'Ivoire", "CIV"},
      {"Cote d'Ivoire", "CIV"},
      {"Côte d\u2019Ivoire", std::nullopt},
      {"Cote d\u2019Ivoire", std::nullopt},
      {"Ivory Coast", "CIV"},
      {"Bosnia & Herzegovina", "BIH"},
      {"Bosnia and Herzegovina", "BIH"},
      {"Cape Verde", "CPV"},
      {"Cabo Verde", "CPV"},
      {"Czechia", "CZE"},
      {"Czech Republic", "CZE"},
      {"China PR", "CHN"},
      {"China", "CHN"},
      {"South Korea", "KOR"},
      {"Korea Republic", "KOR"},
      {"North Korea", "PRK"},
      {"Korea DPR", "PRK"},
      {"Iran", "IRN"},
      {"IR Iran", "IRN"},
      {"United States", "USA"},
      {"USA", "USA"},
      {"usa", "USA"},
      {"United States of America", "USA"},
      {"Curaçao", "CUW"},
      {"\u3000Japan\u00a0", "JPN"},
      {"Atlantis", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookup_team_code(c.name), c.code);
  }
}

TEST(TeamLookup, ChineseNamesByCode) {
  // Codes are trimmed and folded to upper case but must match the whole code.
  EXPECT_EQ(lookup_team_name_zh(" kor "), "韩国");
  EXPECT_EQ(lookup_team_name_zh("KOR"), "韩国");
  EXPECT_EQ(lookup_team_name_zh("cuw"), "库拉索");
  EXPECT_EQ(lookup_team_name_zh("KORR"), std::nullopt);
  EXPECT_EQ(lookup_team_name_zh(""), std::nullopt);
}

TEST(TeamLookup, ResolveKeepsUnknownNamesTrimmedWithTheirCase) {
  // Unknown names fall back to the trimmed input with its case kept, so a placeholder like 'Winner
  // Match 73' passes through.
  EXPECT_EQ(resolve_team_code(" Mexico "), "MEX");
  EXPECT_EQ(resolve_team_code("  Atlantis  "), "Atlantis");
  EXPECT_EQ(resolve_team_code("Winner Match 73"), "Winner Match 73");
  EXPECT_EQ(resolve_team_code(""), "");
}

TEST(TeamLookup, DisplayNameFallsBackToTheCodeUnchanged) {
  EXPECT_EQ(team_display_name("MEX"), "墨西哥");
  EXPECT_EQ(team_display_name(" mex"), "墨西哥");
  // Unlike resolve_team_code, an unknown code comes back untrimmed, exactly as given.
  EXPECT_EQ(team_display_name(" xyz "), " xyz ");
  EXPECT_EQ(team_display_name(""), "");
}

}  // namespace
}  // namespace kd
