#pragma once

#include <chrono>
#include <memory>
#include <mutex>

#include "core/secret_store.h"

namespace kd {

// The user's Secret Service keyring (gnome-keyring, KWallet, …) through libsecret. Entries use
// the schema "com.kickdesk.app" with the attributes service = "com.kickdesk.app" and account.
//
// Every call runs on a private main context and is cancelled after the timeout, so an unanswered
// unlock prompt or a silent bus never holds up the caller for longer; the first call cut off so
// is logged, once. Reads never ask to unlock: a locked entry reads as absent.
class LibsecretStore : public SecretStore {
 public:
  explicit LibsecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(3));
  ~LibsecretStore() override;
  LibsecretStore(const LibsecretStore&) = delete;
  LibsecretStore& operator=(const LibsecretStore&) = delete;

  std::expected<std::optional<std::string>, std::string> read(std::string_view account) override;
  std::expected<void, std::string> write(std::string_view account,
                                         std::string_view secret) override;
  std::expected<void, std::string> remove(std::string_view account) override;

 private:
  struct Impl;
  std::mutex mutex_;  // one call at a time on the private context
  std::unique_ptr<Impl> impl_;
};

}  // namespace kd
