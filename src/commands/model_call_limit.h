#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kd {

// Model calls under way at once. Each holds a thread and a connection for as long as its host
// takes, up to a minute; a person asks one question at a time, so this is ample.
inline constexpr std::size_t MODEL_CALLS_AT_ONCE = 32;
inline constexpr std::string_view TOO_MANY_MODEL_CALLS_TEXT = "同时进行的模型请求过多，请稍后再试";

// Counts the model calls under way against MODEL_CALLS_AT_ONCE, from any thread.
class ModelCallLimit {
 public:
  ModelCallLimit();

  // A place for one more call, given back when the last copy of it goes; none when every place
  // is taken.
  std::shared_ptr<void> take();

 private:
  struct Count;
  struct Place;
  // Shared with the places taken, which may outlive the limit on the calls' own threads.
  std::shared_ptr<Count> count_;
};

}  // namespace kd
