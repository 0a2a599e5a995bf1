/*
 * Reads UTF-8 strictly through sequence_at, which measures one sequence from its lead byte and
 * checks each following byte against its allowed range. Validation stops at the first bad
 * sequence, and lossy conversion swaps each bad one for U+FFFD. take_chars, count_chars and
 * char_start step by that length, so an invalid run counts as one character. first_char and
 * last_char decode one valid sequence at either end.
 */
#include "util/utf8.h"

namespace kd {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t length;  // for an invalid sequence, its longest prefix that could have begun one
  bool valid;
};

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The tighter second-byte ranges for leads E0, ED, F0 and F4 refuse overlong forms, surrogates and
// values above U+10FFFF. A bad lead returns length 1, and a stop at byte i returns i, so a
// trailing "\xE2\x82" gives {2, false} and becomes one U+FFFD.
Sequence sequence_at(std::string_view bytes, std::size_t pos) {
  auto lead = static_cast<unsigned char>(bytes[pos]);
  if (lead < 0x80) return {1, true};
  std::size_t length;
  unsigned char second_min = 0x80, second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= bytes.size()) return {i, false};
    auto next = static_cast<unsigned char>(bytes[pos + i]);
    unsigned char min = i == 1 ? second_min : 0x80, max = i == 1 ? second_max : 0xBF;
    if (next < min || next > max) return {i, false};
  }
  return {length, true};
}

// The code point of a sequence that sequence_at found valid.
char32_t decode(std::string_view sequence) {
  auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  // The lead keeps only its payload bits. For é the code gives 0xC3 & 0x1F = 0x03, then (0x03 <<
  // 6) | (0xA9 & 0x3F) = 0xE9.
  char32_t c = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return c;
}

std::optional<Utf8Char> char_at(std::string_view text, std::size_t pos) {
  Sequence sequence = sequence_at(text, pos);
  if (!sequence.valid) return std::nullopt;
  return Utf8Char{decode(text.substr(pos, sequence.length)), sequence.length};
}

}  // namespace

std::optional<Utf8Char> first_char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return char_at(text, 0);
}

std::optional<Utf8Char> last_char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // A sequence is at most four bytes: its lead and up to three continuation bytes.
  std::size_t start = text.size() - 1;
  // Steps back over at most three continuation bytes. For "a\xC3\xA9", start moves from 2 to 1,
  // and the sequence found there must end exactly at the text's end; otherwise there is no
  // character.
  while (start > 0 && text.size() - start < 4 &&
         is_continuation(static_cast<unsigned char>(text[start]))) {
    --start;
  }
  auto c = char_at(text, start);
  if (!c || start + c->length != text.size()) return std::nullopt;
  return c;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    Sequence sequence = sequence_at(bytes, pos);
    if (!sequence.valid) return false;
    pos += sequence.length;
  }
  return true;
}

std::string to_utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    Sequence sequence = sequence_at(bytes, pos);
    out.append(sequence.valid ? bytes.substr(pos, sequence.length) : REPLACEMENT_CHARACTER);
    pos += sequence.length;
  }
  return out;
}

std::string take_chars(std::string_view text, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < n; ++taken) {
    end += sequence_at(text, end).length;
  }
  return std::string(text.substr(0, end));
}

std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  // Every step advances by at least one byte, because sequence_at never returns length 0, so the
  // loop ends even on invalid input.
  for (std::size_t pos = 0; pos < text.size(); pos += sequence_at(text, pos).length) ++count;
  return count;
}

std::size_t char_start(std::string_view text, std::size_t at) {
  std::size_t start = 0;
  while (start < at && start < text.size()) {
    std::size_t next = start + sequence_at(text, start).length;
    if (next > at) break;
    start = next;
  }
  return start;
}

}  // namespace kd
