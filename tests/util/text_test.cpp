/*
 * Tests text helpers: trimming of Unicode white space from both ends, which stops at any byte that
 * is not valid UTF-8, and case mapping and comparison that touch only ASCII letters.
 */
#include "util/text.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  struct Case {
    std::string_view input;
    std::string_view trimmed;
  };
  // White space inside the text is kept, and text that is all white space trims to empty. U+0085
  // counts as white space, while U+200B does not.
  const Case cases[] = {
      {"  USA  ", "USA"},
      {"\t\r\nUSA\n", "USA"},
      {"\u3000韩国\u3000", "韩国"},              // ideographic space
      {"\u00A0Turkey\u00A0", "Turkey"},          // no-break space
      {"\u2003\u205F\u0085Mali\u2029", "Mali"},  // em space, math space, next line, paragraph
      {"New  Zealand", "New  Zealand"},
      {" \u3000 ", ""},
      {"", ""},
      {"\u200BUSA", "\u200BUSA"},  // zero-width space is not white space
      {"Curaçao ", "Curaçao"},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.input), c.trimmed) << c.input;
}

// Trimming stops at the first invalid sequence from each end. In the first case the leading space
// goes, but the truncated E3 80 ends the trim. Overlong C0 A0 would decode to a space if read
// loosely, yet it stays.
TEST(TrimWhiteSpace, StopsAtBytesThatAreNotUtf8) {
  EXPECT_EQ(trim_white_space(" \xE3\x80 x"), "\xE3\x80 x");
  EXPECT_EQ(trim_white_space("x \x80"), "x \x80");
  // Overlong forms of white space are not UTF-8 either.
  EXPECT_EQ(trim_white_space("\xC0\xA0"
                             "abc"),
            "\xC0\xA0"
            "abc");
  EXPECT_EQ(trim_white_space("abc\xC0\xA0"), "abc\xC0\xA0");
  EXPECT_EQ(trim_white_space("\xF0\x83\x80\x80-\xE0\x80\xA0"), "\xF0\x83\x80\x80-\xE0\x80\xA0");
}

// Bytes outside a-z and A-Z pass through unchanged, so ü and Ü differ. Comparison also needs equal
// lengths and does no trimming.
TEST(AsciiCase, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(ascii_upper("türkiye côte"), "TüRKIYE CôTE");
  EXPECT_EQ(ascii_lower("TÜRKIYE Ä"), "tÜrkiye Ä");
  EXPECT_TRUE(equals_ignore_ascii_case("usa", "USA"));
  EXPECT_TRUE(equals_ignore_ascii_case("ROUND_OF_16", "round_of_16"));
  EXPECT_FALSE(equals_ignore_ascii_case("US", "USA"));
  EXPECT_FALSE(equals_ignore_ascii_case("ü", "Ü"));
  EXPECT_FALSE(equals_ignore_ascii_case(" USA", "USA"));
}

}  // namespace
}  // namespace kd
