#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "models/match.h"

namespace kd {

// The optional fields a schedule request narrows the match list by; an absent field holds for
// every match.
struct ScheduleFilter {
  std::optional<std::string> team;   // home or away code, ASCII case ignored
  std::optional<std::string> group;  // ASCII case ignored
  std::optional<std::string> stage;  // ASCII case ignored
  std::optional<std::string> date;   // prefix of the Beijing kick-off text, byte for byte

  bool operator==(const ScheduleFilter&) const = default;
};

bool passes_schedule_filter(const Match& match, const ScheduleFilter& filter);

// Reads a filter given as an object (keys team, group, stage, date; null or absent leaves a
// field absent; other keys are ignored) or as an array of exactly four values in that order.
// Each value is null or a string; anything else gives the JSON reader's message.
std::expected<ScheduleFilter, std::string> read_schedule_filter(const nlohmann::json& value);

}  // namespace kd
