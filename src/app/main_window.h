#pragma once

#include <string_view>

#include "platform/shell.h"

namespace kd {

inline constexpr std::string_view MAIN_WINDOW_LABEL = "main";

// Brings the main window to the front: unminimized, shown and focused. Does nothing when the
// window is missing; every step is best effort.
void show_main_window(Shell& shell);

}  // namespace kd
