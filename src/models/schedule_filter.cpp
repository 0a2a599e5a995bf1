/*
 * Reads a schedule filter from JSON in either object or positional-array form and tests matches
 * against it. Both forms go through FIELD_KEYS and fields_of, whose entries must stay in the same
 * order, so index i always names and fills the same field.
 */
#include "models/schedule_filter.h"

#include <fmt/format.h>

#include <array>

#include "util/json_type_message.h"
#include "util/text.h"

namespace kd {

namespace {

// Named in error messages as the type the JSON was expected to be.
constexpr std::string_view RECORD = "struct ScheduleFilter";
constexpr std::array<std::string_view, 4> FIELD_KEYS{"team", "group", "stage", "date"};

std::expected<std::optional<std::string>, std::string> read_field(const nlohmann::json& value) {
  if (value.is_null()) return std::optional<std::string>{};
  if (!value.is_string()) return std::unexpected(invalid_type_message(value, "a string"));
  return value.get<std::string>();
}

// Pointers into the caller's filter; they are only valid while that filter lives, which holds
// within read_schedule_filter.
std::array<std::optional<std::string>*, 4> fields_of(ScheduleFilter& filter) {
  return {&filter.team, &filter.group, &filter.stage, &filter.date};
}

}  // namespace

bool passes_schedule_filter(const Match& match, const ScheduleFilter& filter) {
  // A team filter holds when it equals either side, so a team's home and away matches are both
  // kept.
  if (filter.team && !equals_ignore_ascii_case(*filter.team, match.home) &&
      !equals_ignore_ascii_case(*filter.team, match.away)) {
    return false;
  }
  if (filter.group && !equals_ignore_ascii_case(*filter.group, match.group)) return false;
  if (filter.stage && !equals_ignore_ascii_case(*filter.stage, match.stage)) return false;
  // The date is matched as an exact, case-sensitive prefix, so a shorter date keeps more matches.
  if (filter.date && !match.beijing_kickoff.starts_with(*filter.date)) return false;
  return true;
}

std::expected<ScheduleFilter, std::string> read_schedule_filter(const nlohmann::json& value) {
  ScheduleFilter filter;
  auto fields = fields_of(filter);
  if (value.is_object()) {
    for (std::size_t i = 0; i < FIELD_KEYS.size(); ++i) {
      auto found = value.find(FIELD_KEYS[i]);
      if (found == value.end()) continue;
      auto field = read_field(*found);
      if (!field) return std::unexpected(field.error());
      *fields[i] = std::move(*field);
    }
    return filter;
  }
  if (value.is_array()) {
    // A three-element array fails here and names the expected record; a five-element array fails
    // in the next check.
    if (value.size() < FIELD_KEYS.size()) {
      return std::unexpected(
          fmt::format("invalid length {}, expected {} with 4 elements", value.size(), RECORD));
    }
    if (value.size() > FIELD_KEYS.size()) {
      return std::unexpected(
          fmt::format("invalid length {}, expected fewer elements in array", value.size()));
    }
    for (std::size_t i = 0; i < FIELD_KEYS.size(); ++i) {
      auto field = read_field(value[i]);
      if (!field) return std::unexpected(field.error());
      *fields[i] = std::move(*field);
    }
    return filter;
  }
  return std::unexpected(invalid_type_message(value, RECORD));
}

}  // namespace kd
