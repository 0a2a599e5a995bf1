#include "database/init.h"

#include <fmt/format.h>

#include "database/schema.h"
#include "util/log.h"
#include "util/utf8.h"

namespace kd {

Result<db::Connection> init_database(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (!is_valid_utf8(text)) {
    return fail(AppError::database(fmt::format("Invalid path: {}", to_utf8_lossy(text))));
  }
  db::Connection connection = TRY(db::Connection::open(text, DB_OPEN_FLAGS));
  sqlite3_extended_result_codes(connection.raw(), 1);
  TRY(connection.set_busy_timeout(DB_BUSY_TIMEOUT_MS));
  // What a statement deletes or overwrites is cleared in the file, not only marked free: a moved
  // secret leaves no copy behind.
  TRY(connection.execute("PRAGMA secure_delete = ON"));
  // The mode SQLite answers is not checked: a database that stays in another mode still works.
  TRY(connection.execute("PRAGMA journal_mode = WAL"));
  TRY(connection.set_busy_timeout(DB_BUSY_TIMEOUT_MS));
  TRY(migrate_schema(connection));
  log::info(log::APP, fmt::format("数据库初始化完成: {}", to_utf8_lossy(text)));
  return connection;
}

}  // namespace kd
