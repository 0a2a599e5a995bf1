#include "test_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/init.h"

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

}  // namespace

TestStore::TestStore() {
  auto connection = init_database(dir_.path() / "app.db");
  if (!connection) throw std::runtime_error(connection.error().message());
  state_ = std::make_shared<AppState>(std::move(*connection), std::make_shared<NoSecrets>());
}

void TestStore::execute(std::string_view sql) {
  auto db = state_->lock_db();
  ASSERT_TRUE(db.has_value());
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done.has_value()) << done.error().message();
}

}  // namespace kd::test
