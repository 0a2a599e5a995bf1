#include "database/rebuild.h"

namespace kd::db {

namespace {

bool is_busy(int code) { return (code & 0xff) == SQLITE_BUSY; }

Result<std::int64_t> busy_timeout(Connection& connection) {
  Statement statement = TRY(connection.prepare("PRAGMA busy_timeout"));
  TRY(statement.step());
  return statement.column_int(0);
}

Result<Rebuild> vacuum_and_fold(Connection& connection) {
  sqlite3* handle = connection.raw();
  const int vacuumed = sqlite3_exec(handle, "VACUUM", nullptr, nullptr, nullptr);
  if (is_busy(vacuumed)) return Rebuild::Busy;
  if (vacuumed != SQLITE_OK) return fail(database_error(handle));
  // Without a busy handler a reader in the way is not waited for: what it does not read is folded
  // back, and the rest stays in the log.
  const int folded =
      sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (folded != SQLITE_OK && !is_busy(folded)) return fail(database_error(handle));
  return Rebuild::Done;
}

}  // namespace

Result<Rebuild> rebuild_file(Connection& connection) {
  const std::int64_t timeout = TRY(busy_timeout(connection));
  TRY(connection.set_busy_timeout(0));
  auto rebuilt = vacuum_and_fold(connection);
  TRY(connection.set_busy_timeout(static_cast<int>(timeout)));
  return rebuilt;
}

}  // namespace kd::db
