#include "platform/runtime.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace kd {

struct Runtime::Impl {
  Impl(std::size_t workers, std::size_t blocking_workers)
      : pool(workers), blocking(blocking_workers), in_order(1) {}
  asio::thread_pool pool;
  asio::thread_pool blocking;
  // A thread of its own: ordered work never waits for a worker that a hung server holds.
  asio::thread_pool in_order;
  // The tasks on threads of their own that have not ended yet.
  std::mutex own_threads_mutex;
  std::condition_variable own_threads_ended;
  std::size_t own_threads = 0;

  void own_thread_ended() {
    std::lock_guard lock(own_threads_mutex);
    if (--own_threads == 0) own_threads_ended.notify_all();
  }
};

namespace {

// One periodic timer. Each run is scheduled from the end of the previous one, so runs of the
// same timer never overlap; the next start keeps the fixed period from the previous start.
struct Periodic : std::enable_shared_from_this<Periodic> {
  Periodic(asio::thread_pool& pool, std::chrono::milliseconds every, std::function<void()> work)
      : timer(pool), period(every), tick(std::move(work)) {}

  void run() {
    auto started = std::chrono::steady_clock::now();
    tick();
    timer.expires_at(started + period);
    timer.async_wait([self = shared_from_this()](const std::error_code& error) {
      if (!error) self->run();
    });
  }

  asio::steady_timer timer;
  std::chrono::milliseconds period;
  std::function<void()> tick;
};

}  // namespace

Runtime::Runtime(std::size_t workers, std::size_t blocking_workers)
    : impl_(std::make_unique<Impl>(workers, blocking_workers)) {}

Runtime::~Runtime() {
  impl_->pool.stop();
  impl_->blocking.stop();
  impl_->in_order.stop();
  impl_->pool.join();
  impl_->blocking.join();
  impl_->in_order.join();
  std::unique_lock lock(impl_->own_threads_mutex);
  impl_->own_threads_ended.wait(lock, [this] { return impl_->own_threads == 0; });
}

void Runtime::spawn(std::function<void()> task) { asio::post(impl_->pool, std::move(task)); }

void Runtime::spawn_blocking(std::function<void()> task) {
  asio::post(impl_->blocking, std::move(task));
}

void Runtime::spawn_blocking_in_order(std::function<void()> task) {
  asio::post(impl_->in_order, std::move(task));
}

std::expected<void, std::string> Runtime::spawn_on_own_thread(
    std::move_only_function<void()> task) {
  {
    std::lock_guard lock(impl_->own_threads_mutex);
    ++impl_->own_threads;
  }
  try {
    std::thread([impl = impl_.get(), task = std::move(task)]() mutable {
      task();
      task = nullptr;  // what it holds goes before the runtime may
      impl->own_thread_ended();
    }).detach();
  } catch (const std::exception& error) {
    // The task went with the thread that never started; no end is to be waited for.
    impl_->own_thread_ended();
    return std::unexpected(std::string(error.what()));
  }
  return {};
}

void Runtime::after(std::chrono::milliseconds delay, std::function<void()> task) {
  auto timer = std::make_shared<asio::steady_timer>(impl_->pool, delay);
  timer->async_wait([timer, task = std::move(task)](const std::error_code& error) {
    if (!error) task();
  });
}

void Runtime::every(std::chrono::milliseconds period, std::function<void()> tick) {
  auto periodic = std::make_shared<Periodic>(impl_->pool, period, std::move(tick));
  asio::post(impl_->pool, [periodic] { periodic->run(); });
}

}  // namespace kd
