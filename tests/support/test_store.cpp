/*
 * Opens the app state in a fresh temporary directory and gives tests raw SQL access through that
 * state's own connection.
 */
#include "support/test_store.h"

#include <stdexcept>

#include "support/database.h"

namespace kd::test {

// dir_ is declared before state_, so the directory exists before the state opens its database in
// it.
TestStore::TestStore(std::shared_ptr<SecretStore> secrets)
    : state_(open_test_state(dir_.path(), std::move(secrets))) {}

void TestStore::execute(std::string_view sql) { execute_sql(*state_, sql); }

// The database lock is held for the whole query, and a lock failure is thrown as an exception.
std::vector<std::vector<std::string>> TestStore::rows(std::string_view query) {
  auto db = state_->lock_db();
  if (!db) throw std::runtime_error(db.error().message());
  return query_text_rows(**db, query);
}

}  // namespace kd::test
