#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/commands_test.h"
#include "support/memory_secret_store.h"

namespace kd::test {

// The in-memory credential store, counting how often it is asked for a secret.
class CountingSecretStore : public MemorySecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> read(std::string_view account) override {
    ++reads;
    return MemorySecretStore::read(account);
  }
  std::atomic<int> reads = 0;
};

// The AI commands on a real database file, with a credential store that counts its reads.
class AiCommandsTest : public CommandsTest<CountingSecretStore> {
 protected:
  static std::string rejected(std::string_view code, std::string_view message) {
    return CommandsTest::rejected({{"code", code}, {"message", message}});
  }

  std::optional<std::string> stored_key() {
    return secrets_->MemorySecretStore::read("ai_api_key").value();
  }
};

}  // namespace kd::test
