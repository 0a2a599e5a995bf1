/*
 * Caps concurrent model calls with one atomic counter shared by the limit and its places: take's
 * compare-exchange loop checks the cap again on every retry, and each place decrements the counter
 * when destroyed.
 */
#include "commands/model_call_limit.h"

#include <utility>

namespace kd {

ModelCallPlace::ModelCallPlace(std::shared_ptr<std::atomic<std::size_t>> under_way)
    : under_way_(std::move(under_way)) {}

// A place that was moved from holds null and leaves the count alone.
ModelCallPlace::~ModelCallPlace() {
  if (under_way_) --*under_way_;
}

ModelCallLimit::ModelCallLimit() : under_way_(std::make_shared<std::atomic<std::size_t>>(0)) {}

std::optional<ModelCallPlace> ModelCallLimit::take() {
  std::size_t under_way = under_way_->load();
  do {
    if (under_way >= MODEL_CALLS_AT_ONCE) return std::nullopt;
  } while (!under_way_->compare_exchange_weak(under_way, under_way + 1));
  return ModelCallPlace(under_way_);
}

}  // namespace kd
