/*
 * Converts between team codes, Chinese names and English names by scanning the fixed tables in
 * order. When nothing matches, the display and resolve helpers fall back to the input.
 */
#include "services/tournament/team_table.h"

#include "util/text.h"

namespace kd {

std::string normalize_team_code(std::string_view code) {
  // Stored codes rarely carry white space: visible ASCII at both ends has nothing to trim, and
  // the replay normalises every code it meets.
  auto visible_ascii = [](char c) { return c > ' ' && c < 0x7f; };
  // For example, "bra" is upper-cased straight to "BRA", while " bra" has a space at the front and
  // is trimmed first; an empty code takes the trimming path.
  if (!code.empty() && visible_ascii(code.front()) && visible_ascii(code.back())) {
    return ascii_upper(code);
  }
  return ascii_upper(trim_white_space(code));
}

std::optional<std::string> lookup_team_name_zh(std::string_view code) {
  const std::string wanted = normalize_team_code(code);
  for (const TeamTableRow& row : TEAM_TABLE) {
    if (row.code == wanted) return std::string(row.name_zh);
  }
  return std::nullopt;
}

std::optional<std::string> lookup_team_code(std::string_view name) {
  // "  Brazil " becomes "brazil". It is compared case-insensitively with the English names and
  // exactly with the aliases, which are already lower case.
  const std::string wanted = ascii_lower(trim_white_space(name));
  for (const TeamTableRow& row : TEAM_TABLE) {
    if (equals_ignore_ascii_case(row.name_en, wanted)) return std::string(row.code);
  }
  for (const TeamNameAlias& alias : TEAM_NAME_ALIASES) {
    if (alias.alias == wanted) return std::string(alias.code);
  }
  return std::nullopt;
}

std::string resolve_team_code(std::string_view name) {
  if (auto code = lookup_team_code(name)) return std::move(*code);
  // The fallback is only trimmed, not upper-cased: an unknown "Foo FC" comes back as "Foo FC".
  return std::string(trim_white_space(name));
}

std::string team_display_name(std::string_view code) {
  if (auto name = lookup_team_name_zh(code)) return std::move(*name);
  // An unknown code is returned exactly as given, without normalising it.
  return std::string(code);
}

}  // namespace kd
