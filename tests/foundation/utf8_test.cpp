/*
 * Checks is_valid_utf8 against to_utf8_lossy: valid input passes through unchanged, including
 * multi-byte characters, and invalid bytes become U+FFFD.
 */
#include "util/utf8.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(Utf8, ValidityAndLossyConversion) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string lossy;
  };
  // The overlong, surrogate and above-range forms yield one replacement per byte. The truncated
  // sequence collapses into a single replacement, and the ASCII byte after it survives.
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

}  // namespace
}  // namespace kd
