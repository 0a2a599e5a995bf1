#pragma once

#include <string>
#include <string_view>

namespace kd {

// Removes Unicode white space (the White_Space property: tab to carriage return, space, U+0085,
// U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) at both ends of a
// UTF-8 text; nothing inside changes. Bytes that are not valid UTF-8 stop the trimming.
std::string_view trim_white_space(std::string_view text);

// ASCII case rules only: a to z and A to Z change, every other byte (accented letters in
// UTF-8 included) stays as it is.
std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);
// Whole texts of the same length, equal byte for byte once ASCII letters are folded.
bool equals_ignore_ascii_case(std::string_view a, std::string_view b);

}  // namespace kd
