#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

struct TeamTableRow {
  std::string_view code;
  std::string_view name_zh;
  std::string_view name_en;
};

struct TeamNameAlias {
  std::string_view alias;  // already lower case
  std::string_view code;
};

// The 84 national teams the program knows, in the order every code list of the program follows.
extern const std::array<TeamTableRow, 84> TEAM_TABLE;
// Further English spellings that the feeds use for some of them.
extern const std::array<TeamNameAlias, 12> TEAM_NAME_ALIASES;

// A team code as the program keeps and compares it: trimmed, ASCII letters upper-cased,
// everything else as it is.
std::string normalize_team_code(std::string_view code);

// The Chinese name of a code (normalised before the look-up).
std::optional<std::string> lookup_team_name_zh(std::string_view code);
// The code of an English team name (trimmed, compared ASCII-case-insensitively), by the table's
// English names first and then by the aliases.
std::optional<std::string> lookup_team_code(std::string_view name);
// The code of the name, else the name trimmed with its case kept.
std::string resolve_team_code(std::string_view name);
// The Chinese name of the code, else the code unchanged.
std::string team_display_name(std::string_view code);

}  // namespace kd
