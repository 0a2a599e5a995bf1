#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/secret_store.h"
#include "state/app_state.h"
#include "support/fixtures.h"

namespace kd::test {

// A migrated app.db in a fresh directory, behind a shared state, set up as the program does it.
class TestStore {
 public:
  // Without a secret store the state gets an empty one in memory.
  explicit TestStore(std::shared_ptr<SecretStore> secrets = nullptr);
  AppState& state() { return *state_; }
  std::shared_ptr<AppState> shared() { return state_; }
  // The directory that holds app.db.
  const std::filesystem::path& dir() const { return dir_.path(); }

  // Runs one statement on the connection; a failure fails the current test.
  void execute(std::string_view sql);
  // Every row of the query, each column as SQLite's text form ("NULL" for null).
  std::vector<std::vector<std::string>> rows(std::string_view query);

 private:
  TempDir dir_;
  std::shared_ptr<AppState> state_;
};

}  // namespace kd::test
