#include "test_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kd::test {

namespace {

class NoSecrets : public SecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> read(std::string_view) override {
    return std::optional<std::string>{};
  }
  std::expected<void, std::string> write(std::string_view, std::string_view) override { return {}; }
  std::expected<void, std::string> remove(std::string_view) override { return {}; }
};

constexpr std::string_view SCHEMA[] = {
    "CREATE TABLE teams (code TEXT PRIMARY KEY, name_zh TEXT NOT NULL, name_en TEXT NOT NULL, "
    "group_name TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT (datetime('now')))",
    "CREATE TABLE matches (id INTEGER PRIMARY KEY, utc_kickoff TEXT NOT NULL, "
    "stage TEXT NOT NULL DEFAULT 'group', group_name TEXT NOT NULL DEFAULT '', "
    "home TEXT NOT NULL DEFAULT '', away TEXT NOT NULL DEFAULT '', home_score INTEGER, "
    "away_score INTEGER, status TEXT NOT NULL DEFAULT 'SCHEDULED', "
    "venue TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT (datetime('now')))",
    "CREATE TABLE favorites (team_code TEXT PRIMARY KEY, "
    "created_at TEXT NOT NULL DEFAULT (datetime('now')))",
    "CREATE TABLE predictions (match_id INTEGER PRIMARY KEY, pick TEXT NOT NULL, "
    "created_at TEXT NOT NULL DEFAULT (datetime('now')))",
};

}  // namespace

TestStore::TestStore() {
  auto connection = db::Connection::open((dir_.path() / "app.db").string(),
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                             SQLITE_OPEN_NOMUTEX);
  if (!connection) throw std::runtime_error(connection.error().message());
  state_ = std::make_shared<AppState>(std::move(*connection), std::make_shared<NoSecrets>());
  for (std::string_view sql : SCHEMA) execute(sql);
}

void TestStore::execute(std::string_view sql) {
  auto db = state_->lock_db();
  ASSERT_TRUE(db.has_value());
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done.has_value()) << done.error().message();
}

}  // namespace kd::test
