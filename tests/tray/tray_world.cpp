/*
 * Implements the tray test world. CallLog stands in for the shell and turns each window, tray,
 * event and exit request into one line of text. TrayWorld opens a real database in a temporary
 * directory, manages its state in the app and stores matches in it. Tests then read the log to see
 * which calls a handler made and in what order.
 */
#include "tray_world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "database/init.h"
#include "services/match_store.h"
#include "services/openfootball_convert.h"
#include "services/openfootball_doc.h"
#include "util/kickoff_time.h"

namespace kd::test {

std::vector<std::string> CallLog::calls() const {
  // Every access takes mutex_, and calls() returns a copy, so a reader never sees the vector
  // mid-change.
  std::lock_guard lock(mutex_);
  return calls_;
}
void CallLog::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}
void CallLog::record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}
void CallLog::emit(std::string_view event, const nlohmann::json& payload) {
  record(fmt::format("emit {} {}", event, payload.dump()));
}
void CallLog::notify(std::string_view title, std::string_view body) {
  record(fmt::format("notify {} {}", title, body));
}
// Only the main window exists, and only while main_window_exists is set.
bool CallLog::has_window(std::string_view label) { return label == "main" && main_window_exists; }
// Window calls record the request and always report success.
std::expected<void, std::string> CallLog::create_window(const WindowSpec& spec) {
  record("create " + spec.label);
  return {};
}
bool CallLog::is_window_visible(std::string_view) { return true; }
std::expected<void, std::string> CallLog::show_window(std::string_view label) {
  record(fmt::format("show {}", label));
  return {};
}
std::expected<void, std::string> CallLog::hide_window(std::string_view label) {
  record(fmt::format("hide {}", label));
  return {};
}
void CallLog::unminimize_window(std::string_view label) {
  record(fmt::format("unminimize {}", label));
}
void CallLog::focus_window(std::string_view label) { record(fmt::format("focus {}", label)); }
void CallLog::set_tray_tooltip(std::string_view text) { record(fmt::format("tooltip {}", text)); }
void CallLog::set_tray_live_text(std::string_view text) {
  record(fmt::format("live-text {}", text));
}
void CallLog::set_tray_live_enabled(bool enabled) {
  record(fmt::format("live-enabled {}", enabled));
}
// Records the code instead of ending the process.
void CallLog::exit(int code) { record(fmt::format("exit {}", code)); }

TrayWorld::TrayWorld() {
  auto connection = init_database(dir_.path() / "app.db");
  if (!connection) {
    ADD_FAILURE() << connection.error().message();
    // abort stops the run, because no check can proceed without a database.
    std::abort();
  }
  // The tray reads no secrets.
  state_ = std::make_shared<AppState>(std::move(*connection), nullptr);
  // Handlers reach the state through the app, so the state is managed here before any test uses
  // app().
  app_.manage(state_);
}

void TrayWorld::store(const std::vector<Match>& matches) {
  auto stored = upsert_matches(*state_, matches);
  ASSERT_TRUE(stored) << stored.error().message();
}

void TrayWorld::store_document(const std::string& moment) {
  auto doc = parse_openfootball_doc(read_fixture("openfootball/worldcup-2026-" + moment + ".json"));
  ASSERT_TRUE(doc) << doc.error();
  std::vector<Match> matches;
  // Each match is converted together with its position in the document.
  for (std::size_t i = 0; i < doc->matches.size(); ++i)
    matches.push_back(convert_of_match(doc->matches[i], i));
  store(matches);
}

void TrayWorld::execute(std::string_view sql) {
  auto db = state_->lock_db();
  ASSERT_TRUE(db);
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done) << done.error().message();
}

Match match_with(std::int64_t id, std::string utc_kickoff, MatchStatus status,
                 std::optional<std::int64_t> home_score, std::optional<std::int64_t> away_score,
                 std::string home, std::string away) {
  // Stage, group and venue are fixed. The Beijing text is derived from the UTC text after
  // construction, so the two fields agree.
  Match match{.id = id, .utc_kickoff = std::move(utc_kickoff), .stage = "group", .group = "A",
              .home = std::move(home), .away = std::move(away), .home_score = home_score,
              .away_score = away_score, .status = status, .venue = "Mexico City"};
  match.beijing_kickoff = to_beijing_text(match.utc_kickoff);
  return match;
}

}  // namespace kd::test
