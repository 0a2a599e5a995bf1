/*
 * Wraps the SQLite C interface in move-only owners that turn each failing return code into an
 * AppError carrying the engine's message. A Connection owns the database handle and hands out
 * Statements, which keep that raw handle to read error text, so a Statement must not outlive the
 * Connection it came from. Transaction runs BEGIN through its connection and ROLLBACK from its
 * destructor unless commit succeeded.
 */
#include "database/sqlite.h"

#include <fmt/format.h>

namespace kd::db {

namespace {

// Names the storage class that sqlite3_column_type reports, for type_error's message; any other
// code falls to Null.
std::string_view storage_class_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    default: return "Null";
  }
}

}  // namespace

AppError database_error(sqlite3* db) {
  // With no connection there is no message to ask for; the text matches the case of an allocation
  // that failed.
  if (db == nullptr) return AppError::database("out of memory");
  return AppError::database(sqlite3_errmsg(db));
}

Result<Connection> Connection::open(const std::string& path, int flags) {
  // c_str() would stop at an embedded NUL and name a different file, so such a path is refused
  // before SQLite sees it.
  if (path.find('\0') != std::string::npos) {
    return fail(AppError::database("path contains a NUL character"));
  }
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still return a handle that holds the reason; it is read first and then
    // closed, and closing a null handle does nothing.
    AppError error = handle ? database_error(handle) : AppError::database(sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    return fail(std::move(error));
  }
  return Connection(handle);
}

Connection::Connection(Connection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // The current handle is closed before the other's is taken; the self-move check keeps a handle
    // from being closed and then kept.
    sqlite3_close_v2(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Connection::~Connection() { sqlite3_close_v2(handle_); }

// Nulling the member makes the destructor's later close a no-op.
void Connection::close() { sqlite3_close_v2(std::exchange(handle_, nullptr)); }

Result<Statement> Connection::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) !=
      SQLITE_OK) {
    return fail(database_error(handle_));
  }
  // Built before the checks below so that an early return still finalizes the prepared statement.
  Statement statement(handle_, stmt);
  // tail points just past the first statement; anything but whitespace or semicolons after it is a
  // second statement that would otherwise be dropped without notice.
  std::string_view rest(tail, sql.data() + sql.size() - tail);
  if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
    return fail(AppError::database("multiple statements provided"));
  }
  // Text of only whitespace or comments prepares without error but yields no statement.
  if (stmt == nullptr) return fail(AppError::database("empty statement"));
  return statement;
}

Result<void> Connection::execute(std::string_view sql) {
  Statement statement = TRY(prepare(sql));
  while (TRY(statement.step())) {
  }
  return {};
}

Result<void> Connection::set_busy_timeout(int milliseconds) {
  if (sqlite3_busy_timeout(handle_, milliseconds) != SQLITE_OK)
    return fail(database_error(handle_));
  return {};
}

std::int64_t Connection::changes() const { return sqlite3_changes64(handle_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), handle_(std::exchange(other.handle_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(handle_);
    db_ = other.db_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(handle_); }

Result<void> Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(handle_, index, value) != SQLITE_OK) return fail(database_error(db_));
  return {};
}

Result<void> Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the viewed buffer may end before the
  // statement steps.
  if (sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    return fail(database_error(db_));
  }
  return {};
}

Result<void> Statement::bind_null(int index) {
  if (sqlite3_bind_null(handle_, index) != SQLITE_OK) return fail(database_error(db_));
  return {};
}

Result<bool> Statement::step() {
  int rc = sqlite3_step(handle_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return fail(database_error(db_));
}

Result<void> Statement::run() {
  while (TRY(step())) {
  }
  // Reset only after stepping reaches SQLITE_DONE; the bindings stay, so a second run uses the
  // same values unless they are bound again.
  sqlite3_reset(handle_);
  return {};
}

AppError Statement::type_error(int index) const {
  const char* name = sqlite3_column_name(handle_, index);
  return AppError::database(fmt::format("Invalid column type {} at index: {}, name: {}",
                                        storage_class_name(sqlite3_column_type(handle_, index)),
                                        index, name ? name : ""));
}

Result<std::int64_t> Statement::column_int(int index) const {
  // No conversion: an integer stored as text, or a real, fails instead of being coerced.
  if (sqlite3_column_type(handle_, index) != SQLITE_INTEGER) {
    return fail(type_error(index));
  }
  return sqlite3_column_int64(handle_, index);
}

Result<std::string> Statement::column_text(int index) const {
  if (sqlite3_column_type(handle_, index) != SQLITE_TEXT) return fail(type_error(index));
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, index));
  // The byte count is read after column_text, so embedded NUL bytes are kept in the string.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle_, index)));
}

Result<std::optional<std::int64_t>> Statement::column_optional_int(int index) const {
  // NULL becomes an empty optional; any other non-integer value still fails in column_int.
  if (sqlite3_column_type(handle_, index) == SQLITE_NULL) return std::optional<std::int64_t>{};
  return TRY(column_int(index));
}

Result<std::optional<std::string>> Statement::column_optional_text(int index) const {
  if (sqlite3_column_type(handle_, index) == SQLITE_NULL) return std::optional<std::string>{};
  return TRY(column_text(index));
}

Result<Transaction> Transaction::begin(Connection& connection) {
  TRY(connection.execute("BEGIN"));
  return Transaction(connection);
}

Transaction::Transaction(Transaction&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

Transaction::~Transaction() {
  // A failing ROLLBACK is ignored because the destructor has no way to report it.
  if (connection_ != nullptr) (void)connection_->execute("ROLLBACK");
}

Result<void> Transaction::commit() {
  TRY(connection_->execute("COMMIT"));
  // Cleared only after COMMIT succeeds; when it fails, the destructor still rolls back.
  connection_ = nullptr;
  return {};
}

}  // namespace kd::db
