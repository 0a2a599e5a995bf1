#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/command_harness.h"
#include "support/memory_secret_store.h"
#include "support/test_store.h"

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

// A real database file and credential store behind the real dispatcher.
class AiCommandsTest : public ::testing::Test {
 protected:
  AiCommandsTest()
      : secrets_(std::make_shared<CountingSecretStore>()),
        store_(secrets_),
        harness_(store_.shared()) {}

  // The answer as the page receives it: the value's JSON, or "rejected " and the rejection's.
  std::string call(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    return reply_text(harness_.call(name, std::move(args)));
  }
  static std::string rejected(std::string_view code, std::string_view message) {
    return "rejected " + nlohmann::ordered_json{{"code", code}, {"message", message}}.dump();
  }

  std::optional<std::string> stored_key() {
    return secrets_->MemorySecretStore::read("ai_api_key").value();
  }

  std::shared_ptr<CountingSecretStore> secrets_;
  TestStore store_;
  CommandHarness harness_;
};

}  // namespace kd::test
