#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace kd {

// The asynchronous runtime: worker threads for tasks and periodic timers. Quick local work and
// work that waits on something outside the process (a server, the keyring) run on separate
// workers, so a hung server never holds up a window step or a database read.
class Runtime {
 public:
  explicit Runtime(std::size_t workers = 4, std::size_t blocking_workers = 16);
  // Stops the timers, joins the workers and waits for the tasks on threads of their own.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Quick local work: database reads and writes, window steps.
  void spawn(std::function<void()> task);
  // Work that waits on the network or on another process.
  void spawn_blocking(std::function<void()> task);
  // Blocking work that must run one task after another, in the order given, on a thread of its
  // own, so that it never waits behind the work given to spawn_blocking.
  void spawn_blocking_in_order(std::function<void()> task);
  // Work that may wait long on a host the user chose, such as a model service that lets each
  // call take a minute: each task starts at once on a thread of its own, so it never waits for
  // another one and never holds a worker that other work needs. The error is the system's reason
  // when no thread can be started (out of threads or memory); the task is then dropped unrun.
  [[nodiscard]] std::expected<void, std::string> spawn_on_own_thread(
      std::move_only_function<void()> task);
  // Runs `task` once, `delay` from now.
  void after(std::chrono::milliseconds delay, std::function<void()> task);
  // Runs `tick` at once and then every `period`. A run that takes longer than the period delays
  // the next one; runs of the same timer never overlap.
  void every(std::chrono::milliseconds period, std::function<void()> tick);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kd
