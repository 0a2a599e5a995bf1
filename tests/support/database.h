#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/secret_store.h"
#include "database/sqlite.h"
#include "state/app_state.h"

namespace kd::test {

// A connection to the file with SQLite's defaults, without the program's set-up.
db::Connection open_plain(const std::filesystem::path& path);

// Every row of the query, each column as SQLite's text form ("NULL" for null).
std::vector<std::vector<std::string>> query_text_rows(db::Connection& connection,
                                                      std::string_view sql);

// A shared state on app.db in the directory, set up as the program does it (write-ahead logging,
// schema migrated, seeds in place). Without a secret store it gets an empty one in memory.
std::shared_ptr<AppState> open_test_state(const std::filesystem::path& dir,
                                          std::shared_ptr<SecretStore> secrets = nullptr);

// Runs one statement on the state's connection; a failure fails the current test.
void execute_sql(AppState& state, std::string_view sql);

}  // namespace kd::test
