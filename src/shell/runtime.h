#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace kd {

// The asynchronous runtime: a pool of worker threads for tasks and periodic timers.
class Runtime {
 public:
  explicit Runtime(std::size_t workers = 4);
  ~Runtime();  // stops the timers and joins the workers
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void spawn(std::function<void()> task);
  // Runs `tick` at once and then every `period`. A run that takes longer than the period delays
  // the next one; runs of the same timer never overlap.
  void every(std::chrono::milliseconds period, std::function<void()> tick);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kd
