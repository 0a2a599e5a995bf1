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

std::optional<char32_t> hex_unit(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  char32_t unit = 0;
  for (char digit : text.substr(0, 4)) {
    unit <<= 4;
    if (digit >= '0' && digit <= '9') {
      unit |= static_cast<char32_t>(digit - '0');
    } else if ((digit | 0x20) >= 'a' && (digit | 0x20) <= 'f') {
      unit |= static_cast<char32_t>((digit | 0x20) - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return unit;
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
  const auto unit = hex_unit(text.substr(2));
  if (!unit) return std::nullopt;
  if (*unit >= 0xD800 && *unit <= 0xDBFF && text.substr(6).starts_with("\\u")) {
    const auto low = hex_unit(text.substr(8));
    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
      return std::pair{0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00), std::size_t{12}};
    }
  }
  return std::pair{*unit, std::size_t{6}};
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
      const std::string_view rest = text.substr(end);
      if (rest.starts_with(c.bytes)) next.push_back(end + c.bytes.size());
      const auto escape = read_escape(rest);
      if (escape && escape->first == c.code_point) next.push_back(end + escape->second);
    }
    std::ranges::sort(next);
    const auto [first, last] = std::ranges::unique(next);
    next.erase(first, last);
    ends = std::move(next);
    if (ends.empty()) break;
  }
  return ends;
}

// One character of the text as the body's reader takes it: a JSON escape stands for one
// character, and an invalid byte is one character of its own.
struct TextChar {
  char32_t code_point;
  std::size_t length;       // its bytes
  std::size_t shown_chars;  // the characters it takes where the text is shown as it came
};

TextChar read_char(std::string_view text) {
  if (const auto escape = read_escape(text)) {
    return {escape->first, escape->second, escape->second};
  }
  if (const auto c = first_char(text)) return {c->code_point, c->length, 1};
  return {0xFFFD, 1, 1};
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

}  // namespace

std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars) {
  // Read as a reply body is read, an invalid byte as U+FFFD.
  const std::string readable_key = to_utf8_lossy(key);
  const std::vector<KeyChar> chars = key_chars(readable_key);
  std::string out;
  std::size_t kept = 0;
  std::size_t at = 0;
  std::optional<char32_t> before;
  while (at < text.size() && kept < max_chars) {
    if (auto end = standing_copy_end(text, at, before, chars)) {
      out += KEY_MASK;
      kept += KEY_MASK.size();
      before = chars.back().code_point;
      at = *end;
      continue;
    }
    const TextChar c = read_char(text.substr(at));
    out += text.substr(at, c.length);
    kept += c.shown_chars;
    before = c.code_point;
    at += c.length;
  }
  // A mask or an escape may reach past the last character kept.
  return kept > max_chars ? take_chars(out, max_chars) : out;
}

}  // namespace kd
