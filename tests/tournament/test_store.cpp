/*
 * Opens the test state in the store's own temporary directory and runs single SQL statements
 * through the shared helper.
 */
#include "test_store.h"

#include "support/database.h"

namespace kd::test {

TestStore::TestStore() : state_(open_test_state(dir_.path())) {}

void TestStore::execute(std::string_view sql) { execute_sql(*state_, sql); }

}  // namespace kd::test
