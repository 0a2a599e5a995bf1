#include "commands/analysis_commands.h"
#include "commands/dispatcher.h"

namespace kd {

void register_all_commands(Dispatcher& dispatcher) {
  register_analysis_commands(dispatcher);
}

}  // namespace kd
