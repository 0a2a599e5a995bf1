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

// Where a copy of the key that starts at `at` ends; the longest copy when spellings of different
// lengths fit (a backslash in the key may stand for itself or be escaped), none when no copy
// starts there.
std::optional<std::size_t> copy_end(std::string_view text, std::size_t at,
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
    if (next.empty()) return std::nullopt;
    std::ranges::sort(next);
    const auto [first, last] = std::ranges::unique(next);
    next.erase(first, last);
    ends = std::move(next);
  }
  return ends.back();
}

}  // namespace

std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars) {
  // Read as a reply body is read, an invalid byte as U+FFFD.
  const std::string readable_key = to_utf8_lossy(key);
  const std::vector<KeyChar> chars = key_chars(readable_key);
  std::string out;
  std::size_t kept = 0;
  std::size_t at = 0;
  while (at < text.size() && kept < max_chars) {
    if (!chars.empty()) {
      if (auto end = copy_end(text, at, chars)) {
        out += KEY_MASK;
        kept += KEY_MASK.size();
        at = *end;
        continue;
      }
    }
    const auto c = first_char(text.substr(at));
    const std::size_t length = c ? c->length : 1;
    out += text.substr(at, length);
    ++kept;
    at += length;
  }
  // A mask may reach past the last character kept.
  return kept > max_chars ? take_chars(out, max_chars) : out;
}

}  // namespace kd
