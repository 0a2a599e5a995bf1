#include "feeds_state.h"

#include <gtest/gtest.h>

namespace kd::test {

std::shared_ptr<AppState> make_feeds_state(const std::filesystem::path& dir,
                                           std::shared_ptr<SecretStore> secrets) {
  auto connection = db::Connection::open(
      (dir / "app.db").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  EXPECT_TRUE(connection) << connection.error().message();
  if (!secrets) secrets = std::make_shared<MemorySecretStore>();
  auto state = std::make_shared<AppState>(std::move(*connection), std::move(secrets));
  exec_sql(*state,
           "CREATE TABLE teams (code TEXT PRIMARY KEY, name_zh TEXT NOT NULL, name_en TEXT NOT "
           "NULL, group_name TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT "
           "(datetime('now')))");
  return state;
}

void exec_sql(AppState& state, const std::string& sql) {
  auto db = state.lock_db();
  ASSERT_TRUE(db);
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done) << done.error().message();
}

}  // namespace kd::test
