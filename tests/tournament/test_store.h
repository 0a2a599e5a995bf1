#pragma once

#include <memory>
#include <string_view>

#include "state/app_state.h"
#include "support/fixtures.h"

namespace kd::test {

// A migrated app.db in a fresh directory, behind a shared state.
class TestStore {
 public:
  TestStore();
  AppState& state() { return *state_; }
  std::shared_ptr<AppState> shared() { return state_; }
  // Runs one statement on the connection; a failure fails the current test.
  void execute(std::string_view sql);

 private:
  TempDir dir_;
  std::shared_ptr<AppState> state_;
};

}  // namespace kd::test
