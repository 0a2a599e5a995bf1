/*
 * Opens SQLite databases for tests, either bare or set up as the program does it, and reads or
 * writes them directly. open_plain and query_text_rows inspect a file outside the program's
 * initialisation. open_test_state builds a shared state through init_database. execute_sql runs a
 * statement on the state's locked connection and reports failure through gtest.
 */
#include "support/database.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/init.h"
#include "support/memory_secret_store.h"

namespace kd::test {

db::Connection open_plain(const std::filesystem::path& path) {
  auto connection = db::Connection::open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Failures become exceptions, so a fixture that calls this stops instead of going on with no
  // connection.
  if (!connection) throw std::runtime_error(connection.error().message());
  return std::move(*connection);
}

std::vector<std::vector<std::string>> query_text_rows(db::Connection& connection,
                                                      std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The size is passed so the view need not end in a null byte; only the first statement in the
  // text is prepared.
  if (sqlite3_prepare_v2(connection.raw(), sql.data(), static_cast<int>(sql.size()), &statement,
                         nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(connection.raw()));
  }
  std::vector<std::vector<std::string>> rows;
  // Stepping stops at SQLITE_DONE or at an error alike, and the rows read so far are returned.
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      // sqlite3_column_text converts numbers to text and gives null for a NULL value, which is
      // stored here as the word NULL.
      row.emplace_back(text ? text : "NULL");
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

std::shared_ptr<AppState> open_test_state(const std::filesystem::path& dir,
                                          std::shared_ptr<SecretStore> secrets) {
  auto connection = init_database(dir / "app.db");
  if (!connection) throw std::runtime_error(connection.error().message());
  if (!secrets) secrets = std::make_shared<MemorySecretStore>();
  return std::make_shared<AppState>(std::move(*connection), std::move(secrets));
}

void execute_sql(AppState& state, std::string_view sql) {
  auto db = state.lock_db();
  // ASSERT_TRUE returns only from this void function, so the caller keeps running after a failure
  // unless it checks for a fatal failure.
  ASSERT_TRUE(db) << db.error().message();
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done) << done.error().message();
}

}  // namespace kd::test
