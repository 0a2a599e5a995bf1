/*
 * Checks the kickoff reminder: how the stored enabled and lead-minutes settings are read, which
 * matches fall in the reminder window, and what a tick does against state imported from a
 * pre-tournament fixture. A tick reads the settings, then the match list, sends a notification for
 * each due match and records its id in ReminderState. That record lives only as long as its
 * ReminderState object.
 */
#include "services/reminder/kickoff_reminder.h"

#include <gtest/gtest.h>

#include "config/config_store.h"
#include "services/tournament/match_store.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/openfootball_import.h"
#include "support/test_store.h"

namespace kd {
namespace {

// The parse result is dereferenced unchecked, so every text passed here must parse.
UtcInstant at(const char* text) { return *parse_kickoff(text); }

TEST(ReminderSettings, EnabledUnlessExactlyFalse) {
  // Only the exact text "false" turns reminders off; a missing value, other letter cases, padding
  // or any other text leaves them on.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, true}, {"false", false}, {"False", true}, {" false", true},
      {"0", true},          {"true", true},   {"", true},
  };
  for (const auto& [stored, enabled] : cases) {
    SCOPED_TRACE(stored.value_or("missing"));
    EXPECT_EQ(reminders_enabled(stored), enabled);
  }
}

TEST(ReminderSettings, LeadMinutes) {
  // The lead is taken only as digits with an optional leading plus, from 1 to 120; zero, padding,
  // decimals, overflow and other text fall back to 15, and "0030" still gives 30.
  const std::pair<std::optional<std::string>, std::int64_t> cases[] = {
      {std::nullopt, 15},
      {"30", 30},
      {"+30", 30},
      {" 30", 15},
      {"30 ", 15},
      {"30.0", 15},
      {"1.5", 15},
      {"abc", 15},
      {"0", 15},
      {"-5", 15},
      {"121", 15},
      {"120", 120},
      {"1", 1},
      {"", 15},
      {"+", 15},
      {"+-5", 15},
      {"99999999999999999999", 15},
      {"0030", 30},
  };
  for (const auto& [stored, lead] : cases) {
    SCOPED_TRACE(stored.value_or("missing"));
    EXPECT_EQ(reminder_lead_minutes(stored), lead);
  }
}

Match scheduled(std::int64_t id, std::string kickoff, MatchStatus status = MatchStatus::Scheduled) {
  Match m;
  m.id = id;
  m.utc_kickoff = std::move(kickoff);
  m.status = status;
  return m;
}

TEST(ReminderWindow, HalfOpenBeforeKickoff) {
  const std::vector<Match> matches = {scheduled(1, "2026-06-11T20:00:00Z")};
  // With a 15-minute lead and kickoff at 20:00, the window runs from 19:45:00 up to but not
  // including 20:00:00.
  const std::pair<const char*, bool> cases[] = {
      {"2026-06-11T19:44:59Z", false}, {"2026-06-11T19:45:00Z", true},
      {"2026-06-11T19:50:00Z", true},  {"2026-06-11T19:59:59Z", true},
      {"2026-06-11T20:00:00Z", false}, {"2026-06-11T20:01:00Z", false},
  };
  for (const auto& [now, due] : cases) {
    SCOPED_TRACE(now);
    EXPECT_EQ(next_due_reminder(matches, {}, 15, at(now)).size(), due ? 1u : 0u);
  }
}

TEST(ReminderWindow, OnlyScheduledUnannouncedParsableMatches) {
  const std::vector<Match> matches = {
      scheduled(1, "2026-06-11T20:00:00Z", MatchStatus::Live),
      scheduled(2, "2026-06-11T20:00:00Z", MatchStatus::Finished),
      scheduled(3, "2026-06-11T20:00:00Z", MatchStatus::Postponed),
      scheduled(4, "2026-06-11T20:00:00Z"),
      scheduled(5, "2026-06-11T20:00:00Z"),
      scheduled(6, "June 11"),
      scheduled(7, "2026-06-11T20:05:00Z"),
  };
  // Match 5 is already announced, 1 to 3 are not Scheduled, 6 has no parsable time, and 7 at 20:05
  // is due because its window opens exactly at 19:50.
  ReminderState state;
  state.notified_ids = {5};
  auto due = next_due_reminder(matches, state, 15, at("2026-06-11T19:50:00Z"));
  std::vector<std::int64_t> ids;
  for (const Match* m : due) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 7}));
}

class ReminderTick : public ::testing::Test {
 protected:
  void SetUp() override {
    test::import_openfootball_fixture(*state, "openfootball/worldcup-2026-pre-tournament.json");
  }
  void tick(const char* now) {
    // The clock lambda returns one fixed instant, so the tick sees exactly the given time.
    run_reminder_tick(harness.app(), reminder, [instant = at(now)] { return instant; });
  }
  std::vector<std::string> bodies() const {
    std::vector<std::string> texts;
    // Every notification so far is collected, not only those from the last tick.
    for (const auto& n : harness.shell().notifications()) {
      EXPECT_EQ(n.title, "⚽ 开赛提醒");
      texts.push_back(n.body);
    }
    return texts;
  }

  // Members are built in declaration order: state comes from store, the harness wraps state and
  // the log capture reads the store's logs directory, so store must come first.
  test::TestStore store;
  std::shared_ptr<AppState> state = store.shared();
  test::CommandHarness harness{state};
  test::LogCapture log_file{store.dir() / "logs"};
  ReminderState reminder;
};

TEST_F(ReminderTick, AnnouncesEachMatchOnceWithDisplayNames) {
  // Match 1: Mexico v South Africa at 2026-06-11T19:00:00Z.
  tick("2026-06-11T18:44:00Z");
  EXPECT_TRUE(bodies().empty());
  // 18:45 is exactly 15 minutes before 19:00, the first instant of the default window; Beijing
  // time is UTC+8, hence 03:00 the next day.
  tick("2026-06-11T18:45:00Z");
  EXPECT_EQ(bodies(),
            std::vector<std::string>{"墨西哥 vs 南非 将于北京时间 2026-06-12 03:00 开赛"});
  tick("2026-06-11T18:46:00Z");
  EXPECT_EQ(bodies().size(), 1u);
  EXPECT_TRUE(reminder.notified_ids.contains(1));
}

TEST_F(ReminderTick, ReadsTheLeadEveryTickAndSkipsWhenOff) {
  ASSERT_TRUE(set_config_value(*state, "reminder_lead_minutes", "60"));
  // With a 60-minute lead, 18:00 opens match 1's window, so the lead is read from the store on
  // this tick.
  tick("2026-06-11T18:00:00Z");
  EXPECT_EQ(bodies().size(), 1u);

  ASSERT_TRUE(set_config_value(*state, "reminder_enabled", "false"));
  // Without the table any read of the match list fails and logs a warning, so the absent warning
  // below shows the off switch is checked first.
  test::execute_sql(*state, "DROP TABLE matches");
  tick("2026-06-12T01:30:00Z");  // match 2 is due, but reminders are off: the list is not read
  EXPECT_EQ(bodies().size(), 1u);
  EXPECT_EQ(log_file.text().find("提醒任务读取赛程失败"), std::string::npos);

  ASSERT_TRUE(set_config_value(*state, "reminder_enabled", "true"));
  tick("2026-06-12T01:30:00Z");
  EXPECT_NE(log_file.text().find(
                "[kick_desk_lib::services::reminder][WARN] 提醒任务读取赛程失败: 数据库错误: "
                "no such table: matches"),
            std::string::npos);
}

TEST_F(ReminderTick, FailedNotificationIsLoggedAndCountsAsAnnounced) {
  harness.shell().fail_notifications("org.freedesktop.Notifications was not provided");
  // The send fails here, yet the match id is still recorded as announced.
  tick("2026-06-11T18:50:00Z");
  const std::string log = log_file.text();
  EXPECT_NE(log.find("[kick_desk_lib::services::reminder][WARN] 发送开赛通知失败: "
                     "org.freedesktop.Notifications was not provided"),
            std::string::npos);
  EXPECT_TRUE(reminder.notified_ids.contains(1));

  harness.shell().fail_notifications(std::nullopt);
  tick("2026-06-11T18:51:00Z");
  EXPECT_EQ(bodies().size(), 1u);  // the attempt that failed is not repeated
}

TEST_F(ReminderTick, MatchesAtTheSameKickoffAndUnknownCodes) {
  Match a = scheduled(900, "2026-08-01T12:00:00Z");
  a.home = "XYZ";
  a.away = "KOR";
  a.beijing_kickoff = to_beijing_text(a.utc_kickoff);
  Match b = a;
  b.id = 901;
  b.home = "JPN";
  // Stored as b then a at the same kickoff, the expected bodies follow the ids 900 then 901; the
  // unknown code XYZ appears as is while known codes get display names.
  ASSERT_TRUE(upsert_matches(*state, {b, a}));
  tick("2026-08-01T11:50:00Z");
  EXPECT_EQ(bodies(),
            (std::vector<std::string>{"XYZ vs 韩国 将于北京时间 2026-08-01 20:00 开赛",
                                      "日本 vs 韩国 将于北京时间 2026-08-01 20:00 开赛"}));
}

TEST_F(ReminderTick, AnnouncedMatchMovedLaterIsNotAnnouncedAgain) {
  tick("2026-06-11T18:50:00Z");
  ASSERT_EQ(bodies().size(), 1u);
  // Kickoff at 19:30 opens a new window at 19:15 that includes 19:20, but the id already in
  // notified_ids blocks a second announcement.
  test::execute_sql(*state, "UPDATE matches SET utc_kickoff = '2026-06-11T19:30:00Z' WHERE id = 1");
  tick("2026-06-11T19:20:00Z");
  EXPECT_EQ(bodies().size(), 1u);
  // A new run of the program starts with no announced matches.
  ReminderState fresh;
  run_reminder_tick(harness.app(), fresh, [] { return at("2026-06-11T19:20:00Z"); });
  EXPECT_EQ(bodies().size(), 2u);
}

}  // namespace
}  // namespace kd
