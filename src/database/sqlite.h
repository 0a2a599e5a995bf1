#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace kd::db {

class Statement;

// One SQLite connection; closed with the object.
class Connection {
 public:
  static Result<Connection> open(const std::string& path, int flags);

  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();
  // Closes it now; SQLite folds the write-ahead log back into the file when it closes the last
  // connection. Nothing may be run on it afterwards.
  void close();

  // Prepares one statement; text after the first statement is an error.
  Result<Statement> prepare(std::string_view sql);
  // Runs a statement that may answer rows; the rows are discarded.
  Result<void> execute(std::string_view sql);
  Result<void> set_busy_timeout(int milliseconds);
  std::int64_t changes() const;
  sqlite3* raw() const { return handle_; }

 private:
  explicit Connection(sqlite3* handle) : handle_(handle) {}
  sqlite3* handle_ = nullptr;
};

// A prepared statement. Parameters are bound by position, starting at 1.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Result<void> bind(int index, std::int64_t value);
  Result<void> bind(int index, std::string_view text);
  Result<void> bind(int index, const std::string& text) {
    return bind(index, std::string_view(text));
  }
  Result<void> bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Result<void> bind_null(int index);
  template <class T>
  Result<void> bind(int index, const std::optional<T>& value) {
    if (!value) return bind_null(index);
    return bind(index, *value);
  }

  // Steps once: true when a row is ready, false when the statement is done.
  Result<bool> step();
  // Steps to the end, for statements that answer no rows, and resets the statement so that it
  // can be bound and run again.
  Result<void> run();

  // Typed column reads of the current row; a value of another storage class is an error.
  Result<std::int64_t> column_int(int index) const;
  Result<std::string> column_text(int index) const;
  Result<std::optional<std::int64_t>> column_optional_int(int index) const;
  Result<std::optional<std::string>> column_optional_text(int index) const;

 private:
  friend class Connection;
  Statement(sqlite3* db, sqlite3_stmt* handle) : db_(db), handle_(handle) {}
  AppError type_error(int index) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* handle_ = nullptr;
};

// BEGIN on construction; rolled back on destruction unless committed.
class Transaction {
 public:
  static Result<Transaction> begin(Connection& connection);
  Transaction(Transaction&& other) noexcept;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  Result<void> commit();

 private:
  explicit Transaction(Connection& connection) : connection_(&connection) {}
  Connection* connection_;
};

// The engine's message for the connection's last failure.
AppError database_error(sqlite3* db);

}  // namespace kd::db
