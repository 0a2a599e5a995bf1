/*
 * Reads JSON with nlohmann::json and turns its failures into texts naming a line, a column and the
 * offending character. read_json first scans the nesting with json_nesting_error, then parses, and
 * maps a parse_error's byte through json_syntax_error, which uses place and character_at.
 * replace_lone_surrogates is a separate pass that rewrites escapes of unpaired UTF-16 surrogates
 * inside strings.
 */
#include "util/json_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "util/utf8.h"

namespace kd {

namespace {

std::string place(std::string_view text, std::size_t byte) {
  std::string_view before = text.substr(0, std::min(byte, text.size()));
  // The line is one more than the newlines before the byte and the column counts from the last
  // one: for "{\n  x" at byte 4 the line is 2 and the column one more than count_chars of the two
  // spaces.
  std::size_t line_start = before.rfind('\n');
  line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
  return fmt::format("line {} column {}", std::ranges::count(before, '\n') + 1,
                     count_chars(before.substr(line_start)) + 1);
}

// The character that starts at the byte, as a reader would want to see it.
std::string character_at(std::string_view text, std::size_t byte) {
  auto c = first_char(text.substr(byte));
  if (!c) return fmt::format("byte 0x{:02X}", static_cast<unsigned char>(text[byte]));
  // Only printable ASCII other than space is quoted; a space, control or non-ASCII character shows
  // as U+XXXX, e.g. U+0020, and a byte first_char rejects shows in hex.
  if (c->code_point >= 0x21 && c->code_point < 0x7F) {
    return fmt::format("'{}'", static_cast<char>(c->code_point));
  }
  return fmt::format("U+{:04X}", static_cast<std::uint32_t>(c->code_point));
}

// The code unit of the \uXXXX escape at `at`, none when there is no such escape.
std::optional<unsigned> escaped_unit(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    char c = text[i];
    unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : 16;
    if (digit == 16) return std::nullopt;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string replace_lone_surrogates(std::string_view text) {
  if (text.find("\\u") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An escaped quote never reaches this toggle: its backslash takes it along as a two-byte
    // escape below.
    if (c == '"') in_string = !in_string;
    if (!in_string || c != '\\') {
      out += c;
      continue;
    }
    auto unit = escaped_unit(text, i);
    if (!unit) {
      // Another escape: its second character is never the end of the string.
      out += text.substr(i, 2);
      ++i;
      continue;
    }
    if (is_high_surrogate(*unit)) {
      auto next = escaped_unit(text, i + 6);
      if (next && is_low_surrogate(*next)) {
        // A high surrogate followed by a low one is a valid pair and keeps its 12 bytes; i += 11
        // plus the loop's ++i steps past both.
        out += text.substr(i, 12);
        i += 11;
        continue;
      }
    }
    if (is_high_surrogate(*unit) || is_low_surrogate(*unit)) {
      out += "\\ufffd";
    } else {
      out += text.substr(i, 6);
    }
    i += 5;
  }
  return out;
}

std::optional<std::string> json_nesting_error(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // The escaped byte is skipped, so a \" inside a string does not end it.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Caught before parsing so deep input is refused with its place; with a limit of N, the open
      // bracket that makes depth N + 1 is reported.
      if (++depth > MAX_JSON_DEPTH) {
        return fmt::format("nesting deeper than {} levels at {}", MAX_JSON_DEPTH, place(text, i));
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::string json_syntax_error(std::string_view text, std::size_t byte) {
  // The parser may stop past the last byte; that is an end of input, still with its line and
  // column.
  if (byte >= text.size()) return fmt::format("unexpected end of input at {}", place(text, byte));
  byte = char_start(text, byte);
  return fmt::format("unexpected character {} at {}", character_at(text, byte), place(text, byte));
}

std::expected<nlohmann::json, std::string> read_json(std::string_view text) {
  if (auto too_deep = json_nesting_error(text)) return std::unexpected(std::move(*too_deep));
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser counts the byte it stopped on from 1.
    return std::unexpected(json_syntax_error(text, error.byte == 0 ? 0 : error.byte - 1));
  } catch (const nlohmann::json::exception&) {
    // Other library exceptions thrown while parsing, such as for a number too large to store, end
    // here.
    return std::unexpected(std::string("number out of range"));
  }
}

}  // namespace kd
