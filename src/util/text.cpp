/*
 * Trims Unicode white space from both ends of a UTF-8 view by decoding one character at a time
 * through first_char and last_char. Its other functions fold only the ASCII letters a to z and A
 * to Z, for upper case, lower case and case-blind comparison.
 */
#include "util/text.h"

#include <algorithm>

#include "util/utf8.h"

namespace kd {

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  for (auto c = first_char(text); c && is_white_space(c->code_point); c = first_char(text)) {
    text.remove_prefix(c->length);
  }
  for (auto c = last_char(text); c && is_white_space(c->code_point); c = last_char(text)) {
    text.remove_suffix(c->length);
  }
  return text;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), to_upper);
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), to_lower);
  return out;
}

bool equals_ignore_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return to_lower(x) == to_lower(y); });
}

}  // namespace kd
