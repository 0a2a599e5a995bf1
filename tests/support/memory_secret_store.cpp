/*
 * Keeps credentials in a map guarded by a mutex, with injected failures that each read, write or
 * removal checks before it touches the entries.
 */
#include "support/memory_secret_store.h"

namespace kd {

std::expected<std::optional<std::string>, std::string> MemorySecretStore::read(
    std::string_view account) {
  std::lock_guard lock(mutex_);
  // The injected error wins even for an account that exists.
  if (read_error_) return std::unexpected(*read_error_);
  auto entry = entries_.find(account);
  // An absent account is a success with no value, which is distinct from a failure.
  if (entry == entries_.end()) return std::optional<std::string>{};
  return entry->second;
}

std::expected<void, std::string> MemorySecretStore::write(std::string_view account,
                                                          std::string_view secret) {
  std::lock_guard lock(mutex_);
  if (write_error_) return std::unexpected(*write_error_);
  // Writing to an existing account replaces its secret.
  entries_.insert_or_assign(std::string(account), std::string(secret));
  return {};
}

std::expected<void, std::string> MemorySecretStore::remove(std::string_view account) {
  std::lock_guard lock(mutex_);
  // Removal shares the write failure; removing an absent account still succeeds.
  if (write_error_) return std::unexpected(*write_error_);
  if (auto entry = entries_.find(account); entry != entries_.end()) entries_.erase(entry);
  return {};
}

void MemorySecretStore::fail_reads(std::optional<std::string> error_text) {
  std::lock_guard lock(mutex_);
  read_error_ = std::move(error_text);
}

void MemorySecretStore::fail_writes(std::optional<std::string> error_text) {
  std::lock_guard lock(mutex_);
  write_error_ = std::move(error_text);
}

}  // namespace kd
