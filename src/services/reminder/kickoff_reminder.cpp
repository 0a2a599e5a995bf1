/*
 * Sends a desktop notification shortly before each scheduled match kicks off.
 * spawn_kickoff_reminder shares one ReminderState with a repeating task. Each run_reminder_tick
 * reads the enabled and lead settings, loads all matches, picks the due ones with
 * next_due_reminder and notifies each of them. It records each notified id in the state so later
 * ticks skip that match. The state lives only in memory, so announced ids are forgotten when the
 * process restarts.
 */
#include "services/reminder/kickoff_reminder.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "config/config_store.h"
#include "services/feeds/schedule_load.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_table.h"
#include "util/decimal.h"
#include "util/log.h"

namespace kd {

namespace {

constexpr std::string_view ENABLED_KEY = "reminder_enabled";
constexpr std::string_view LEAD_KEY = "reminder_lead_minutes";

// A failed read counts as a missing key.
std::optional<std::string> read_setting(AppState& state, std::string_view key) {
  auto value = get_config_value(state, key);
  // A failed read and a missing key both become nullopt, so either one falls back to the defaults.
  return value ? *value : std::nullopt;
}

}  // namespace

// A missing value, an empty text or any text other than "false" counts as on.
bool reminders_enabled(const std::optional<std::string>& stored) { return stored != "false"; }

std::int64_t reminder_lead_minutes(const std::optional<std::string>& stored) {
  if (!stored) return DEFAULT_REMINDER_LEAD_MINUTES;
  auto minutes = parse_decimal<std::int64_t>(*stored);
  // Example: "0" or "121" gives 15, "120" gives 120, and a text that does not parse gives 15.
  if (!minutes || *minutes < 1 || *minutes > MAX_REMINDER_LEAD_MINUTES) {
    return DEFAULT_REMINDER_LEAD_MINUTES;
  }
  return *minutes;
}

std::vector<const Match*> next_due_reminder(const std::vector<Match>& matches,
                                            const ReminderState& state, std::int64_t lead,
                                            UtcInstant now) {
  std::vector<const Match*> due;
  for (const Match& match : matches) {
    if (match.status != MatchStatus::Scheduled || state.notified_ids.contains(match.id)) continue;
    auto kickoff = parse_kickoff(match.utc_kickoff);
    if (!kickoff) continue;
    // Example: with a lead of 15 and a kick-off at 20:00, the match is due from 19:45 inclusive
    // until just before 20:00; at 20:00 itself it no longer qualifies.
    if (*kickoff - std::chrono::minutes(lead) <= now && now < *kickoff) due.push_back(&match);
  }
  return due;
}

std::string reminder_body(const Match& match) {
  return fmt::format("{} vs {} 将于北京时间 {} 开赛", team_display_name(match.home),
                     team_display_name(match.away), match.beijing_kickoff);
}

void run_reminder_tick(AppHandle& app, ReminderState& reminder,
                       const std::function<UtcInstant()>& clock) {
  const std::shared_ptr<AppState> state = get_app_state(app);
  const bool enabled = reminders_enabled(read_setting(*state, ENABLED_KEY));
  const std::int64_t lead = reminder_lead_minutes(read_setting(*state, LEAD_KEY));
  if (!enabled) return;
  auto matches = load_all_matches(*state);
  if (!matches) {
    log::warn(log::REMINDER, fmt::format("提醒任务读取赛程失败: {}", matches.error().message()));
    return;
  }
  // clock() is called once per tick, after the matches are loaded.
  for (const Match* match : next_due_reminder(*matches, reminder, lead, clock())) {
    if (auto shown = app.shell().notify(REMINDER_TITLE, reminder_body(*match)); !shown) {
      log::warn(log::REMINDER, fmt::format("发送开赛通知失败: {}", shown.error()));
    }
    // The id is recorded even when the notification failed, so a failed notice is not retried.
    reminder.notified_ids.insert(match->id);
    log::info(log::REMINDER, fmt::format("已发送开赛提醒: 比赛 {}", match->id));
  }
}

void spawn_kickoff_reminder(AppHandle& app) {
  auto reminder = std::make_shared<ReminderState>();
  app.runtime().every(std::chrono::seconds(REMINDER_TICK_SECS),
                      [&app, reminder] { run_reminder_tick(app, *reminder, utc_now); });
}

}  // namespace kd
