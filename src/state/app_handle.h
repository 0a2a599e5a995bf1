#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/runtime.h"
#include "platform/shell.h"
#include "state/app_state.h"

namespace kd {

// What commands and tasks reach the program through: the desktop, the runtime and, once the
// start-up hook has placed it, the shared state.
class AppHandle {
 public:
  AppHandle(Shell& shell, Runtime& runtime) : shell_(shell), runtime_(runtime) {}

  Shell& shell() const { return shell_; }
  Runtime& runtime() const { return runtime_; }
  std::string_view version() const { return KICKDESK_VERSION; }

  // Places the shared state; a state placed earlier stays and the new one is dropped.
  void manage(std::shared_ptr<AppState> state) {
    std::lock_guard lock(mutex_);
    if (!state_) state_ = std::move(state);
  }
  // Null until the state is placed.
  std::shared_ptr<AppState> state() const {
    std::lock_guard lock(mutex_);
    return state_;
  }

 private:
  Shell& shell_;
  Runtime& runtime_;
  mutable std::mutex mutex_;
  std::shared_ptr<AppState> state_;
};

}  // namespace kd
