#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"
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

// A real database file and credential store behind the real dispatcher.
class AiCommandsTest : public ::testing::Test {
 protected:
  AiCommandsTest()
      : secrets_(std::make_shared<CountingSecretStore>()),
        state_(open_test_state(dir_.path(), secrets_)),
        harness_(state_) {}

  // The answer as the page receives it: the value's JSON, or "rejected " and the rejection's.
  std::string call(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    auto reply = harness_.call(name, std::move(args));
    EXPECT_TRUE(reply) << name;
    if (!reply) return {};
    return reply->has_value() ? reply->value().dump() : "rejected " + reply->error().dump();
  }
  static std::string rejected(std::string_view code, std::string_view message) {
    return "rejected " + nlohmann::ordered_json{{"code", code}, {"message", message}}.dump();
  }

  std::vector<std::vector<std::string>> rows(std::string_view query) {
    auto db = state_->lock_db();
    return query_text_rows(**db, query);
  }
  void sql(std::string_view statement) {
    auto db = state_->lock_db();
    ASSERT_TRUE(db);
    ASSERT_TRUE((*db)->execute(statement));
  }
  std::optional<std::string> stored_key() {
    return secrets_->MemorySecretStore::read("ai_api_key").value();
  }

  TempDir dir_;
  std::shared_ptr<CountingSecretStore> secrets_;
  std::shared_ptr<AppState> state_;
  CommandHarness harness_;
};

}  // namespace kd::test
