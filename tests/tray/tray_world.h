#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app_handle.h"
#include "models/match.h"
#include "support/fixtures.h"

namespace kd::test {

// The desktop as the tray sees it: every call written down in order, e.g. "show main",
// "emit tray-navigate \"/scores\"", "tooltip 踢讯 Kickdesk", "live-enabled false", "exit 0".
// Safe to call from the runtime's workers.
class CallLog : public Shell {
 public:
  std::vector<std::string> calls() const;
  void clear();
  bool main_window_exists = true;

  void emit(std::string_view event, const nlohmann::json& payload) override;
  void notify(std::string_view title, std::string_view body) override;
  void post_to_main(std::function<void()> work) override { work(); }
  bool has_window(std::string_view label) override;
  std::expected<void, std::string> create_window(const WindowSpec& spec) override;
  bool is_window_visible(std::string_view label) override;
  std::expected<void, std::string> show_window(std::string_view label) override;
  std::expected<void, std::string> hide_window(std::string_view label) override;
  void unminimize_window(std::string_view label) override;
  void focus_window(std::string_view label) override;
  void set_tray_tooltip(std::string_view text) override;
  void set_tray_live_text(std::string_view text) override;
  void set_tray_live_enabled(bool enabled) override;
  void exit(int code) override;

 private:
  void record(std::string call);
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// A migrated database in a fresh directory, the call log and the handle that joins them.
class TrayWorld {
 public:
  TrayWorld();
  AppHandle& app() { return app_; }
  AppState& state() { return *state_; }
  std::vector<std::string> calls() const { return shell_.calls(); }
  CallLog& shell() { return shell_; }

  void store(const std::vector<Match>& matches);
  // Stores every match of an openfootball fixture document ("pre-tournament", "final", …).
  void store_document(const std::string& moment);
  // Runs one statement; a failure fails the current test.
  void execute(std::string_view sql);

 private:
  TempDir dir_;
  CallLog shell_;
  Runtime runtime_{1};
  AppHandle app_{shell_, runtime_};
  std::shared_ptr<AppState> state_;
};

// A match of the opening group with the state and score given.
Match match_with(std::int64_t id, std::string utc_kickoff, MatchStatus status,
                 std::optional<std::int64_t> home_score = {},
                 std::optional<std::int64_t> away_score = {}, std::string home = "MEX",
                 std::string away = "RSA");

}  // namespace kd::test
