#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "state.h"

namespace kd::test {

// A credential store kept in memory.
class MemorySecretStore : public SecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> read(std::string_view account) override {
    auto it = entries_.find(std::string(account));
    if (it == entries_.end()) return std::optional<std::string>{};
    return std::optional<std::string>(it->second);
  }
  std::expected<void, std::string> write(std::string_view account, std::string_view secret) override {
    entries_[std::string(account)] = std::string(secret);
    return {};
  }
  std::expected<void, std::string> remove(std::string_view account) override {
    entries_.erase(std::string(account));
    return {};
  }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

// A shared state on a fresh, migrated app.db in the directory.
std::shared_ptr<AppState> make_feeds_state(const std::filesystem::path& dir,
                                           std::shared_ptr<SecretStore> secrets = nullptr);

// Runs one statement on the state's connection; fails the test on error.
void exec_sql(AppState& state, const std::string& sql);

}  // namespace kd::test
