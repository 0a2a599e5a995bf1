#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/match.h"
#include "state/app_handle.h"
#include "support/recording_shell.h"
#include "support/test_store.h"

namespace kd::test {

// What one action asked of the desktop.
struct Observed {
  std::vector<std::string> window_calls;  // "show main", in order
  std::vector<nlohmann::json> routes;     // payloads of "tray-navigate", in order
  std::optional<int> exit_code;

  bool operator==(const Observed&) const = default;
};

// A migrated database in a fresh directory, a recording desktop (with the main window open unless
// asked otherwise) and the handle that joins them.
class TrayWorld {
 public:
  explicit TrayWorld(bool with_main_window = true);
  AppHandle& app() { return app_; }
  AppState& state() { return store_.state(); }
  RecordingShell& shell() { return shell_; }

  Observed during(const std::function<void()>& action);

  void store(const std::vector<Match>& matches);
  // Stores every match of an openfootball fixture document ("pre-tournament", "final", …).
  void store_document(const std::string& moment);
  // Runs one statement; a failure fails the current test.
  void execute(std::string_view sql) { store_.execute(sql); }

 private:
  TestStore store_;
  RecordingShell shell_;
  Runtime runtime_{1};
  AppHandle app_{shell_, runtime_};
};

// A match of the opening group with the state and score given.
Match match_with(std::int64_t id, std::string utc_kickoff, MatchStatus status,
                 std::optional<std::int64_t> home_score = {},
                 std::optional<std::int64_t> away_score = {}, std::string home = "MEX",
                 std::string away = "RSA");

}  // namespace kd::test
