#pragma once

#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// How deeply arrays and objects may nest in any JSON text the program accepts. Far above any
// real document, and low enough that writing a value out again (which recurses) is safe.
inline constexpr std::size_t MAX_JSON_DEPTH = 256;

// The text as one JSON value (only white space may follow it). The error is a short reason with
// its place, such as "unexpected character '<' at line 1 column 1" or "nesting deeper than 256
// levels at line 1 column 257".
std::expected<nlohmann::json, std::string> read_json(std::string_view text);

// The reason a text nests too deeply, none when it does not. Looks only at brackets outside
// strings, so it is cheap enough to run before any parser.
std::optional<std::string> json_nesting_error(std::string_view text);

// Why a parser stopped at the byte: what it found there and where (line and column, counted
// from 1, the column in characters).
std::string json_syntax_error(std::string_view text, std::size_t byte);

// The JSON text with every \u escape of half a UTF-16 pair that has no other half (what
// JSON.stringify writes for a string cut inside an emoji) replaced by \ufffd; the parser
// refuses such escapes, and a lone half stands for no character anyway.
std::string replace_lone_surrogates(std::string_view text);

}  // namespace kd
