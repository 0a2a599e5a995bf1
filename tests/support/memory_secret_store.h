#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/secret_store.h"

namespace kd {

// A credential store kept in memory, for tests; it can be told to refuse reads or writes.
class MemorySecretStore : public SecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> read(std::string_view account) override;
  std::expected<void, std::string> write(std::string_view account,
                                         std::string_view secret) override;
  std::expected<void, std::string> remove(std::string_view account) override;

  // While set, every read fails with this text; none lets reads through again.
  void fail_reads(std::optional<std::string> error_text);
  // While set, every write and removal fails with this text and changes nothing.
  void fail_writes(std::optional<std::string> error_text);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> entries_;
  std::optional<std::string> read_error_;
  std::optional<std::string> write_error_;
};

}  // namespace kd
