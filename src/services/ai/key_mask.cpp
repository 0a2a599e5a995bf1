#include "services/ai/key_mask.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "util/utf8.h"

namespace kd {

namespace {

// One character of the key: what it stands for and its bytes as written.
struct KeyChar {
  char32_t code_point;
  std::string_view bytes;
};

// The characters of a valid UTF-8 key.
std::vector<KeyChar> key_chars(std::string_view key) {
  std::vector<KeyChar> chars;
  while (auto c = first_char(key)) {
    chars.push_back({c->code_point, key.substr(0, c->length)});
    key.remove_prefix(c->length);
  }
  return chars;
}

// The value of the hexadecimal number that the text starts with, `digits` long, either case.
std::optional<char32_t> hex_value(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return std::nullopt;
  char32_t value = 0;
  for (char digit : text.substr(0, digits)) {
    value <<= 4;
    if (digit >= '0' && digit <= '9') {
      value |= static_cast<char32_t>(digit - '0');
    } else if ((digit | 0x20) >= 'a' && (digit | 0x20) <= 'f') {
      value |= static_cast<char32_t>((digit | 0x20) - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// The byte that the percent escape at the start of the text stands for.
std::optional<unsigned char> read_percent_escape(std::string_view text) {
  if (!text.starts_with('%')) return std::nullopt;
  const auto byte = hex_value(text.substr(1), 2);
  if (!byte) return std::nullopt;
  return static_cast<unsigned char>(*byte);
}

constexpr std::size_t PERCENT_ESCAPE_LENGTH = 3;

// The length of the text's start when it spells the bytes with a percent escape each; none
// otherwise.
std::optional<std::size_t> percent_spelling_length(std::string_view text, std::string_view bytes) {
  std::size_t length = 0;
  for (char byte : bytes) {
    if (read_percent_escape(text.substr(length)) != static_cast<unsigned char>(byte)) {
      return std::nullopt;
    }
    length += PERCENT_ESCAPE_LENGTH;
  }
  return length;
}

// The character that the JSON escape at the start of the text stands for, and the escape's
// length; none when the text does not start with an escape.
std::optional<std::pair<char32_t, std::size_t>> read_escape(std::string_view text) {
  if (text.size() < 2 || text[0] != '\\') return std::nullopt;
  switch (text[1]) {
    case '"':
    case '\\':
    case '/': return std::pair{static_cast<char32_t>(text[1]), std::size_t{2}};
    case 'b': return std::pair{U'\b', std::size_t{2}};
    case 'f': return std::pair{U'\f', std::size_t{2}};
    case 'n': return std::pair{U'\n', std::size_t{2}};
    case 'r': return std::pair{U'\r', std::size_t{2}};
    case 't': return std::pair{U'\t', std::size_t{2}};
    case 'u': break;
    default: return std::nullopt;
  }
  const auto unit = hex_value(text.substr(2), 4);
  if (!unit) return std::nullopt;
  if (*unit >= 0xD800 && *unit <= 0xDBFF && text.substr(6).starts_with("\\u")) {
    const auto low = hex_value(text.substr(8), 4);
    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
      return std::pair{0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00), std::size_t{12}};
    }
  }
  return std::pair{*unit, std::size_t{6}};
}

// The lengths of the spellings of the key's character that the text starts with: its bytes as
// written, a JSON escape, its bytes as percent escapes, and for a space the "+" of a form.
std::vector<std::size_t> spelling_lengths(std::string_view text, const KeyChar& c) {
  std::vector<std::size_t> lengths;
  if (text.starts_with(c.bytes)) lengths.push_back(c.bytes.size());
  const auto escape = read_escape(text);
  if (escape && escape->first == c.code_point) lengths.push_back(escape->second);
  if (const auto length = percent_spelling_length(text, c.bytes)) lengths.push_back(*length);
  if (c.code_point == U' ' && text.starts_with('+')) lengths.push_back(1);
  return lengths;
}

// The ends of the copies of the key that start at `at`, in ascending order: spellings of
// different lengths may fit (a backslash in the key may stand for itself or be escaped). Empty
// when no copy starts there.
std::vector<std::size_t> copy_ends(std::string_view text, std::size_t at,
                                   const std::vector<KeyChar>& key) {
  std::vector<std::size_t> ends{at};
  for (const KeyChar& c : key) {
    std::vector<std::size_t> next;
    for (std::size_t end : ends) {
      for (std::size_t length : spelling_lengths(text.substr(end), c)) {
        next.push_back(end + length);
      }
    }
    std::ranges::sort(next);
    const auto [first, last] = std::ranges::unique(next);
    next.erase(first, last);
    ends = std::move(next);
    if (ends.empty()) break;
  }
  return ends;
}

// One character of the text: what it stands for and its bytes.
struct TextChar {
  char32_t code_point;
  std::size_t length;       // its bytes
  std::size_t shown_chars;  // the characters it takes where the text is shown as it came
};

// The character the text starts with as it is shown; an invalid byte is one character of its
// own.
TextChar shown_char(std::string_view text) {
  if (const auto c = first_char(text)) return {c->code_point, c->length, 1};
  return {0xFFFD, 1, 1};
}

// The character the text starts with as the body's reader takes it: a JSON escape stands for
// one character, and so does a percent escape of a URL or a query; one of a byte past ASCII is
// read as a piece of a character that is no letter or digit.
TextChar read_char(std::string_view text) {
  if (const auto escape = read_escape(text)) {
    return {escape->first, escape->second, escape->second};
  }
  if (const auto byte = read_percent_escape(text)) {
    const char32_t code_point = *byte < 0x80 ? char32_t{*byte} : char32_t{0xFFFD};
    return {code_point, PERCENT_ESCAPE_LENGTH, PERCENT_ESCAPE_LENGTH};
  }
  return shown_char(text);
}

// Letters, digits and "_" make the words and names of a reply ("Incorrect", "invalid_api_key").
// Only ASCII ones count: a key that stands right beside a Chinese character still stands apart.
bool is_word_char(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Whether a copy of the key whose outer character is `edge` would be part of a longer word with
// the character beside it.
bool joins(std::optional<char32_t> beside, char32_t edge) {
  return beside && is_word_char(*beside) && is_word_char(edge);
}

// Where the copy of the key that starts at `at` and stands apart from the text around it ends,
// the longest one when several do; none when no such copy starts there. `before` is the
// character that ends just before `at`.
std::optional<std::size_t> standing_copy_end(std::string_view text, std::size_t at,
                                             std::optional<char32_t> before,
                                             const std::vector<KeyChar>& key) {
  if (key.empty() || joins(before, key.front().code_point)) return std::nullopt;
  const std::vector<std::size_t> ends = copy_ends(text, at, key);
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    std::optional<char32_t> after;
    if (*end < text.size()) after = read_char(text.substr(*end)).code_point;
    if (!joins(after, key.back().code_point)) return *end;
  }
  return std::nullopt;
}

// Where the longest copy of the key that starts at `at` ends, whatever stands around it; none
// when no copy starts there.
std::optional<std::size_t> longest_copy_end(std::string_view text, std::size_t at,
                                            const std::vector<KeyChar>& key) {
  const std::vector<std::size_t> ends = copy_ends(text, at, key);
  if (ends.empty()) return std::nullopt;
  return ends.back();
}

}  // namespace

std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars) {
  // Read as a reply body is read, an invalid byte as U+FFFD.
  const std::string readable_key = to_utf8_lossy(key);
  const std::vector<KeyChar> chars = key_chars(readable_key);
  const bool short_key = chars.size() <= SHORT_KEY_MAX_CHARS;
  std::string out;
  std::size_t kept = 0;
  std::size_t at = 0;
  std::optional<char32_t> before;
  while (at < text.size() && kept < max_chars) {
    const auto end =
        short_key ? standing_copy_end(text, at, before, chars) : longest_copy_end(text, at, chars);
    if (end) {
      out += KEY_MASK;
      kept += KEY_MASK.size();
      before = chars.back().code_point;
      at = *end;
      continue;
    }
    // A short key is looked for between the characters that the body's reader takes; a longer
    // one at every character shown, so that no copy hides behind the letters or digits of an
    // escape ("\nvapi-5f3a" shows the key "nvapi-5f3a").
    const TextChar c = short_key ? read_char(text.substr(at)) : shown_char(text.substr(at));
    out += text.substr(at, c.length);
    kept += c.shown_chars;
    before = c.code_point;
    at += c.length;
  }
  // A mask or an escape may reach past the last character kept.
  return kept > max_chars ? take_chars(out, max_chars) : out;
}

}  // namespace kd
