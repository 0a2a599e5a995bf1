#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "support/command_harness.h"
#include "support/memory_secret_store.h"
#include "support/test_store.h"

namespace kd::test {

// A real database file and an in-memory credential store behind the real dispatcher, for tests
// that read the answers as the page receives them.
template <class Secrets = MemorySecretStore>
class CommandsTest : public ::testing::Test {
 protected:
  // The answer as the page receives it: the value's JSON, or "rejected " and the rejection's.
  std::string call(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    return reply_text(harness_.call(name, std::move(args)));
  }
  static std::string rejected(const nlohmann::ordered_json& payload) {
    return reply_text(Rejection(payload));
  }

  std::shared_ptr<Secrets> secrets_ = std::make_shared<Secrets>();
  TestStore store_{secrets_};
  CommandHarness harness_{store_.shared()};
};

}  // namespace kd::test
