#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/error.h"
#include "core/secret_store.h"
#include "database/sqlite.h"

namespace kd {

// What an operation meets once the process has closed the database on its way out.
inline constexpr std::string_view CLOSED_DATABASE_TEXT = "数据库已关闭：程序正在退出";

// Exclusive use of the shared connection for one operation or one transaction.
class DbGuard {
 public:
  DbGuard(std::unique_lock<std::mutex> lock, db::Connection& connection, bool& poisoned)
      : lock_(std::move(lock)),
        connection_(&connection),
        poisoned_(&poisoned),
        exceptions_at_entry_(std::uncaught_exceptions()) {}
  DbGuard(DbGuard&&) = default;
  // A holder that unwinds out of its critical section leaves the lock poisoned.
  ~DbGuard() {
    if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_entry_) *poisoned_ = true;
  }
  db::Connection& operator*() const { return *connection_; }
  db::Connection* operator->() const { return connection_; }

 private:
  std::unique_lock<std::mutex> lock_;
  db::Connection* connection_;
  bool* poisoned_;
  int exceptions_at_entry_;
};

// The one move of plain secrets that older data left in app_config, and whether it changed a row
// that held one.
struct PlainSecretMove {
  std::once_flag done;
  bool changed_rows = false;
};

// The shared state of the process: the one database connection behind its mutex, and the
// user's credential store that keeps the secret settings.
class AppState {
 public:
  AppState(db::Connection connection, std::shared_ptr<SecretStore> secrets)
      : connection_(std::move(connection)), secrets_(std::move(secrets)) {}

  Result<DbGuard> lock_db() {
    std::unique_lock lock(mutex_);
    if (poisoned_) return fail(AppError::custom(std::string(POISONED_LOCK_TEXT)));
    if (closed_) return fail(AppError::custom(std::string(CLOSED_DATABASE_TEXT)));
    return DbGuard(std::move(lock), connection_, poisoned_);
  }
  // Closes the connection as the process ends, once the operation under way is done, so that
  // SQLite folds its log back into app.db; later operations fail.
  void close_db() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    connection_.close();
  }
  // Marks the lock as poisoned for the rest of the process.
  void poison() {
    std::lock_guard lock(mutex_);
    poisoned_ = true;
  }
  SecretStore& secrets() { return *secrets_; }
  PlainSecretMove& plain_secret_move() { return plain_secret_move_; }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;
  bool closed_ = false;
  db::Connection connection_;
  std::shared_ptr<SecretStore> secrets_;
  PlainSecretMove plain_secret_move_;
};

}  // namespace kd
