#pragma once

#include <memory>
#include <optional>

#include "support/loopback_server.h"
#include "support/memory_secret_store.h"
#include "support/scoped_env.h"
#include "support/test_store.h"

namespace kd::test {

// A real store with an in-memory credential store, and a loopback server in football-data's
// place, with no token in the environment.
struct FootballDataWorld {
  std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
  TestStore store{secrets};
  std::shared_ptr<AppState> state = store.shared();
  LoopbackServer server;
  ScopedEnv feed_url{"KICKDESK_FOOTBALL_DATA_URL", server.url("/")};
  ScopedEnv no_env_token{"FOOTBALL_DATA_TOKEN", std::nullopt};
};

}  // namespace kd::test
