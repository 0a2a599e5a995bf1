/*
 * Tests init_database end to end. A new file ends at schema version 5 in WAL mode, with a 5000 ms
 * busy timeout and precise constraint codes, while an in-memory database keeps its memory journal.
 * A text file posing as the database, a newer schema or an unusable path makes it fail, and each
 * of these leaves the file or directory as it found it.
 */
#include "database/init.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/schema.h"
#include "support/database.h"
#include "support/fixtures.h"

namespace kd {
namespace {

using test::query_text_rows;

// Reads the first column of the first row; at() throws when the query returns nothing, which fails
// the test instead of reading out of range.
std::string single_value(db::Connection& connection, std::string_view sql) {
  return query_text_rows(connection, sql).at(0).at(0);
}

TEST(InitDatabase, NewFileEndsMigratedInWriteAheadMode) {
  test::TempDir dir;
  auto path = dir.path() / "app.db";
  auto connection = init_database(path);
  ASSERT_TRUE(connection) << connection.error().message();
  EXPECT_EQ(read_schema_version(*connection).value(), 5);
  EXPECT_EQ(single_value(*connection, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(single_value(*connection, "PRAGMA busy_timeout"), "5000");
  // The -wal side file beside the database shows that write-ahead mode took effect on disk.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "app.db-wal"));
  // Extended result codes: a constraint failure reports its precise code.
  ASSERT_FALSE(connection->execute("INSERT INTO predictions (match_id) VALUES (1)"));
  // pick is NOT NULL without a default, so inserting only match_id fails with the not-null
  // constraint's own extended code.
  EXPECT_EQ(sqlite3_extended_errcode(connection->raw()), SQLITE_CONSTRAINT_NOTNULL);
}

TEST(InitDatabase, AcceptsADatabaseThatStaysInAnotherJournalMode) {
  // An in-memory database does not switch to WAL and stays in memory mode; init still succeeds and
  // migrates it.
  auto connection = init_database(":memory:");
  ASSERT_TRUE(connection) << connection.error().message();
  EXPECT_EQ(single_value(*connection, "PRAGMA journal_mode"), "memory");
  EXPECT_EQ(read_schema_version(*connection).value(), 5);
}

TEST(InitDatabase, FileThatIsNoDatabaseFailsAtTheJournalModeStep) {
  test::TempDir dir;
  auto path = dir.path() / "app.db";
  std::string text;
  for (int i = 0; i < 100; ++i) text += "this file holds notes, not tables\n";
  // The file is plain text where a database is expected.
  std::ofstream(path, std::ios::binary) << text;

  auto connection = init_database(path);
  ASSERT_FALSE(connection);
  EXPECT_EQ(connection.error().code(), "DATABASE_ERROR");
  EXPECT_EQ(connection.error().message(), "数据库错误: file is not a database");
  std::ifstream in(path, std::ios::binary);
  // The file is compared byte for byte: the failed open must not rewrite or truncate it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

TEST(InitDatabase, NewerDatabaseStopsWithItsTextAndKeepsItsSchema) {
  test::TempDir dir;
  auto path = dir.path() / "app.db";
  {
    // A plain connection runs no migration; version 6 is one above the supported version.
    db::Connection connection = test::open_plain(path);
    ASSERT_TRUE(connection.execute("CREATE TABLE from_the_future (x TEXT)"));
    ASSERT_TRUE(write_schema_version(connection, 6));
  }
  auto connection = init_database(path);
  ASSERT_FALSE(connection);
  EXPECT_EQ(connection.error().code(), "INTERNAL");
  EXPECT_EQ(connection.error().message(), "数据库版本(6)高于应用支持的版本(5), 请升级应用");

  db::Connection check = test::open_plain(path);
  EXPECT_EQ(read_schema_version(check).value(), 6);
  const std::vector<std::vector<std::string>> objects = {{"from_the_future"}};
  // Only the table created here exists, so init stopped before running any migration batch.
  EXPECT_EQ(query_text_rows(check, "SELECT name FROM sqlite_master"), objects);
}

TEST(InitDatabase, RefusesPathsThatAreNotUtf8OrHoldANul) {
  test::TempDir dir;
  // One name holds a byte that is invalid UTF-8, the other an embedded NUL; the explicit length 7
  // keeps the NUL inside the string.
  const std::string names[] = {"app\xff.db", std::string("app\0.db", 7)};
  for (const auto& name : names) {
    auto connection = init_database(dir.path() / name);
    ASSERT_FALSE(connection);
    EXPECT_EQ(connection.error().code(), "DATABASE_ERROR");
  }
  // Neither name left a database or side file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kd
