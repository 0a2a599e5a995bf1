/*
 * Tests the UTF-8 helpers: validity, lossy repair with U+FFFD, decoding the first and last
 * characters, and counting, taking and locating characters. Every helper that counts splits
 * invalid bytes into characters the same way. A truncated prefix of a valid sequence counts as one
 * character, while any other invalid byte, including each byte of an overlong or surrogate form,
 * counts as one by itself.
 */
#include "util/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kd {
namespace {

TEST(Utf8, ValidityAndLossyConversion) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string lossy;
  };
  // Lossy output follows the same split: E8 B8 is a valid prefix cut short and gives one U+FFFD.
  // The overlong, surrogate and above-U+10FFFF forms give one U+FFFD per byte.
  const Case cases[] = {
      {"", true, ""},
      {"com.kickdesk.app/踢讯", true, "com.kickdesk.app/踢讯"},
      {"\xF0\x9F\x8F\x86", true, "\xF0\x9F\x8F\x86"},  // U+1F3C6
      {"a\xFF"
       "b",
       false,
       "a\uFFFD"
       "b"},                                          // a byte that never starts a character
      {"\xC0\xAF", false, "\uFFFD\uFFFD"},            // overlong form
      {"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xE8\xB8"
       "x",
       false,
       "\uFFFD"
       "x"},                                                    // truncated: one replacement
      {"\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
    EXPECT_EQ(to_utf8_lossy(c.bytes), c.lossy);
  }
}

TEST(Utf8, FirstAndLastCharacters) {
  struct Case {
    std::string text;
    std::optional<Utf8Char> first;
    std::optional<Utf8Char> last;
  };
  // Each end is decoded on its own, and `length` is in bytes. So a surrogate at the front gives no
  // first character, yet `x` is still the last.
  const Case cases[] = {
      {"", std::nullopt, std::nullopt},
      {"a", Utf8Char{U'a', 1}, Utf8Char{U'a', 1}},
      {"踢x🏆", Utf8Char{U'踢', 3}, Utf8Char{U'🏆', 4}},
      {"\xC0\xA0x\xC0\xA0", std::nullopt, std::nullopt},              // overlong U+0020
      {"\xE0\x80\xA0-\xF0\x83\x80\x80", std::nullopt, std::nullopt},  // overlong U+0020, U+3000
      {"\xED\xA0\x80x", std::nullopt, Utf8Char{U'x', 1}},             // surrogate
      {"x\x80", Utf8Char{U'x', 1}, std::nullopt},                     // stray continuation byte
      {"x\xE3\x80", Utf8Char{U'x', 1}, std::nullopt},                 // truncated
      {"\x80\x80\x80\x80", std::nullopt, std::nullopt},
  };
  // Utf8Char has no comparison of its own.
  auto fields = [](std::optional<Utf8Char> c) -> std::optional<std::pair<char32_t, std::size_t>> {
    if (!c) return std::nullopt;
    return std::pair(c->code_point, c->length);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fields(first_char(c.text)), fields(c.first));
    EXPECT_EQ(fields(last_char(c.text)), fields(c.last));
  }
}

TEST(Utf8, TakeCharsCountsCharactersNotBytes) {
  EXPECT_EQ(take_chars("阿根廷abc", 4), "阿根廷a");
  EXPECT_EQ(take_chars("短", 60), "短");
  EXPECT_EQ(take_chars("", 3), "");
  EXPECT_EQ(take_chars("🔴x", 1), "🔴");
  // FF is one character and the truncated E8 B8 is a second, so two characters span three bytes.
  EXPECT_EQ(take_chars("\xFF\xE8\xB8x", 2), "\xFF\xE8\xB8");  // each invalid sequence is one
}

TEST(Utf8, CountsAndFindsCharactersAsTakeCharsCountsThem) {
  EXPECT_EQ(count_chars(""), 0u);
  EXPECT_EQ(count_chars("阿根廷abc"), 6u);
  EXPECT_EQ(count_chars("\xFF\xE8\xB8x"), 3u);
  EXPECT_EQ(count_chars("\xC0\xA0"), 2u);  // an overlong form is two invalid bytes

  const std::string text = "a踢\xC0\xA0🏆";
  // The text's bytes are a at 0, 踢 at 1 to 3, C0 at 4, A0 at 5, and 🏆 at 6 to 9. Any byte inside a
  // valid character maps back to that character's first byte.
  const std::size_t starts[] = {0, 1, 1, 1, 4, 5, 6, 6, 6, 6};
  for (std::size_t at = 0; at < text.size(); ++at) {
    EXPECT_EQ(char_start(text, at), starts[at]) << at;
  }
}

}  // namespace
}  // namespace kd
