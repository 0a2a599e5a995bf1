#pragma once

#include <cstdint>
#include <memory>

#include "core/error.h"
#include "services/feeds/openfootball_convert.h"
#include "state/app_handle.h"
#include "state/app_state.h"

namespace kd {

inline constexpr std::string_view SCHEDULE_READY_EVENT = "schedule-ready";
inline constexpr std::string_view SCHEDULE_ERROR_EVENT = "schedule-error";

// The shared state, which the start-up hook places before any background task starts; a task
// that finds none is a broken invariant and ends the process.
std::shared_ptr<AppState> get_app_state(AppHandle& app);

Result<std::int64_t> count_stored_matches(AppState& state);

// Writes the teams, then the matches, each in its own transaction; a failing teams write leaves
// both tables as they were.
Result<void> write_schedule(AppState& state, const ConvertedSchedule& schedule);

// Fetches the openfootball document, converts it and writes the teams, then the matches, each
// in its own transaction. Answers whether this was the first import (no cache before).
Result<bool> refresh_from_openfootball(AppState& state, bool had_cache);

void emit_schedule_ready(AppHandle& app);

// One whole schedule load: count, import, report with "schedule-ready" or "schedule-error",
// then the football-data step. It cannot fail; every outcome ends in log lines and events.
void preload_schedule(AppHandle& app);

// Starts one load on the runtime and returns at once.
void spawn_schedule_preload(AppHandle& app);

}  // namespace kd
