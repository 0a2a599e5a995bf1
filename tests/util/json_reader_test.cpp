#include "util/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace kd {
namespace {

// A reader of an error wants the place in characters and the character as it would see it;
// bytes that are no valid UTF-8 are named as bytes, never as the character they imitate.
TEST(JsonReader, SyntaxErrorsNameTheCharacterAndItsPlace) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"<html>", "unexpected character '<' at line 1 column 1"},
      {"{\"a\": 1,\n  \"b\": 2,\n  ,}", "unexpected character ',' at line 3 column 3"},
      {"[\"踢讯\", 中]", "unexpected character U+4E2D at line 1 column 8"},
      {"[1]\x01", "unexpected character U+0001 at line 1 column 4"},
      {"[\"阿根廷\",", "unexpected end of input at line 1 column 8"},
      {"\xC0\xA0[1]", "unexpected character byte 0xC0 at line 1 column 1"},     // overlong space
      {"[\xED\xA0\x80]", "unexpected character byte 0xED at line 1 column 2"},  // surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = read_json(c.text);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
}

TEST(JsonReader, NestingTooDeepIsRefusedWithItsPlace) {
  std::string text = "\"踢\"" + std::string(300, '[');
  EXPECT_EQ(json_nesting_error(text), "nesting deeper than 256 levels at line 1 column 260");
  EXPECT_EQ(json_nesting_error("[[\"[[[\"]]"), std::nullopt);
}

}  // namespace
}  // namespace kd
