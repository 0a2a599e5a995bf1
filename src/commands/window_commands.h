#pragma once

#include <string_view>

#include "commands/command_args.h"
#include "commands/dispatcher.h"
#include "core/error.h"
#include "platform/shell.h"

namespace kd {

inline constexpr std::string_view TICKER_WINDOW_LABEL = "ticker";

// The floating score ticker as the toggle creates it.
WindowSpec ticker_window_spec();

// Creates the ticker on first use, then hides or shows it. True when it is now shown. Runs on the
// main thread.
Result<bool> toggle_ticker(Shell& shell);

Reply toggle_ticker_command(const CommandArgs& args);

void register_window_commands(Dispatcher& dispatcher);

}  // namespace kd
