#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// An instant in UTC at the clock's full precision.
using UtcInstant = std::chrono::sys_time<std::chrono::nanoseconds>;

// Beijing time is UTC plus eight hours, all year.
inline constexpr std::int64_t BEIJING_OFFSET_SECS = 28800;

// Kick-off layouts without an offset, tried in this order and read as UTC wall-clock times.
inline constexpr std::array<std::string_view, 3> NAIVE_KICKOFF_FORMATS{
    "%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M"};

UtcInstant utc_now();
// Where an operation reads the current time; tests give a fixed one.
using UtcClock = std::function<UtcInstant()>;

// The instant of a kick-off text (trimmed first): RFC 3339 with an offset, else one of
// NAIVE_KICKOFF_FORMATS. None for anything else, and for instants the clock cannot hold
// (before 1678 or after 2261).
std::optional<UtcInstant> parse_kickoff(std::string_view text);

// "%Y-%m-%d %H:%M" in Beijing time; the text unchanged when it does not parse.
std::string to_beijing_text(std::string_view text);

// Whether the kick-off falls on the Beijing calendar date of `now`; false when it does not parse.
bool is_today_in_beijing(std::string_view text, UtcInstant now);
bool is_today_in_beijing(std::string_view text);

}  // namespace kd
