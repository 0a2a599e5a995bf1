#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace kd {

// Model calls under way at once. Each holds a thread and a connection for as long as its host
// takes, up to a minute; a person asks one question at a time, so this is ample.
inline constexpr std::size_t MODEL_CALLS_AT_ONCE = 32;
inline constexpr std::string_view TOO_MANY_MODEL_CALLS_TEXT = "同时进行的模型请求过多，请稍后再试";

// One model call's place among the MODEL_CALLS_AT_ONCE, given back when it is destroyed. It moves
// with its call onto the call's own thread.
class ModelCallPlace {
 public:
  ModelCallPlace(ModelCallPlace&&) noexcept = default;
  ModelCallPlace& operator=(ModelCallPlace&&) = delete;
  ~ModelCallPlace();

 private:
  friend class ModelCallLimit;
  explicit ModelCallPlace(std::shared_ptr<std::atomic<std::size_t>> under_way);

  // Shared with the limit, which the place may outlive; none once moved from.
  std::shared_ptr<std::atomic<std::size_t>> under_way_;
};

// Counts the model calls under way against MODEL_CALLS_AT_ONCE, from any thread.
class ModelCallLimit {
 public:
  ModelCallLimit();

  // A place for one more call; none when every place is taken.
  std::optional<ModelCallPlace> take();

 private:
  std::shared_ptr<std::atomic<std::size_t>> under_way_;
};

}  // namespace kd
