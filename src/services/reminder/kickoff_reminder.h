#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/match.h"
#include "state/app_handle.h"
#include "util/kickoff_time.h"

namespace kd {

inline constexpr std::int64_t REMINDER_TICK_SECS = 60;
inline constexpr std::int64_t DEFAULT_REMINDER_LEAD_MINUTES = 15;
inline constexpr std::int64_t MAX_REMINDER_LEAD_MINUTES = 120;

inline constexpr std::string_view REMINDER_TITLE = "⚽ 开赛提醒";

// What the reminder keeps between ticks: the matches it has already announced in this run.
struct ReminderState {
  std::set<std::int64_t> notified_ids;
};

// Off only for the stored text "false" exactly.
bool reminders_enabled(const std::optional<std::string>& stored);
// The stored minutes when they are a decimal integer within 1..120, else 15.
std::int64_t reminder_lead_minutes(const std::optional<std::string>& stored);

// The SCHEDULED matches not yet announced whose kick-off is at most `lead` minutes after `now`
// and still ahead of it, in list order.
std::vector<const Match*> next_due_reminder(const std::vector<Match>& matches,
                                            const ReminderState& state, std::int64_t lead,
                                            UtcInstant now);

// "{home} vs {away} 将于北京时间 {beijingKickoff} 开赛"
std::string reminder_body(const Match& match);

// One tick: reads both settings, then notifies every due match once.
void run_reminder_tick(AppHandle& app, ReminderState& state,
                       const std::function<UtcInstant()>& clock);

// Ticks at once and then every REMINDER_TICK_SECS, for as long as the runtime runs.
void spawn_kickoff_reminder(AppHandle& app);

}  // namespace kd
