#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 as the program reads it: strict throughout, so no overlong forms, no surrogates and
// nothing above U+10FFFF.
namespace kd {

// One character of a UTF-8 text: its code point and the bytes its sequence takes.
struct Utf8Char {
  char32_t code_point;
  std::size_t length;
};

// The character the text begins with, or none when the text is empty or does not begin with a
// valid sequence.
std::optional<Utf8Char> first_char(std::string_view text);
// The character the text ends with, or none when the text is empty or does not end with a valid
// sequence.
std::optional<Utf8Char> last_char(std::string_view text);

bool is_valid_utf8(std::string_view bytes);
// Each invalid sequence becomes U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);
// The first n characters (Unicode scalar values) of a UTF-8 text; each invalid sequence counts
// as one character, as it would once replaced.
std::string take_chars(std::string_view text, std::size_t n);
// The number of characters of a UTF-8 text, counted as take_chars counts them.
std::size_t count_chars(std::string_view text);
// Where the character that holds the byte at `at` begins, characters counted as take_chars
// counts them.
std::size_t char_start(std::string_view text, std::size_t at);

}  // namespace kd
