#include "commands/model_call_limit.h"

#include <atomic>
#include <utility>

namespace kd {

struct ModelCallLimit::Count {
  std::atomic<std::size_t> under_way = 0;
};

struct ModelCallLimit::Place {
  explicit Place(std::shared_ptr<Count> of) : count(std::move(of)) {}
  ~Place() { --count->under_way; }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  std::shared_ptr<Count> count;
};

ModelCallLimit::ModelCallLimit() : count_(std::make_shared<Count>()) {}

std::shared_ptr<void> ModelCallLimit::take() {
  std::size_t under_way = count_->under_way.load();
  do {
    if (under_way >= MODEL_CALLS_AT_ONCE) return nullptr;
  } while (!count_->under_way.compare_exchange_weak(under_way, under_way + 1));
  return std::make_shared<Place>(count_);
}

}  // namespace kd
