#include "feeds_state.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "database/init.h"

namespace kd::test {

std::shared_ptr<AppState> make_feeds_state(const std::filesystem::path& dir,
                                           std::shared_ptr<SecretStore> secrets) {
  auto connection = init_database(dir / "app.db");
  if (!connection) {
    ADD_FAILURE() << connection.error().message();
    std::abort();
  }
  if (!secrets) secrets = std::make_shared<MemorySecretStore>();
  return std::make_shared<AppState>(std::move(*connection), std::move(secrets));
}

void exec_sql(AppState& state, const std::string& sql) {
  auto db = state.lock_db();
  ASSERT_TRUE(db);
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done) << done.error().message();
}

}  // namespace kd::test
