#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/page_call.h"

namespace kd {

// The program's commands as the bridge reaches them: every call whose name holds no "|".
class PageCommands {
 public:
  virtual ~PageCommands() = default;

  // Runs the named command and settles the answer exactly once, at once or from a worker thread;
  // a name that is no command is refused with the shell's text.
  virtual void run_page_call(std::string_view name, nlohmann::json args, PageAnswer answer) = 0;
  // The refusal of a call whose argument cannot be read for the reason: the command's own
  // argument refusal, or the refusal of the name when it is no command.
  virtual std::string argument_refusal(std::string_view name, std::string_view argument,
                                       std::string_view reason) const = 0;
};

}  // namespace kd
