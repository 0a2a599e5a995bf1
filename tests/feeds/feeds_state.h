#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "state.h"

namespace kd::test {

// A shared state on a fresh, migrated app.db in the directory.
std::shared_ptr<AppState> make_feeds_state(const std::filesystem::path& dir,
                                           std::shared_ptr<SecretStore> secrets = nullptr);

// The whole content of a file; empty when it cannot be read.
std::string read_text_file(const std::filesystem::path& path);

// An http URL on 127.0.0.1 at a port that nothing listens on.
std::string refused_url(const std::string& path);

// Runs one statement on the state's connection; fails the test on error.
void exec_sql(AppState& state, const std::string& sql);

}  // namespace kd::test
