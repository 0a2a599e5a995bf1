#pragma once

#include <optional>
#include <string_view>

#include "platform/gtk/gtk_shell.h"
#include "platform/rgba_image.h"

namespace kd::gtk {

// Opens the X display for GTK under the program's names, with software GL kept out first (see
// software_gl.h) and the default icon of every window when one is given. Only X11: the hot key
// needs it, so Wayland sessions run the program through XWayland. False when no display can be
// opened.
bool open_display(std::string_view program_name, std::string_view application_name,
                  const std::optional<RgbaImage>& default_icon);

// Runs the event loop until the shell is asked to exit; answers the code it was asked with.
int run_event_loop(const GtkShell& shell);

}  // namespace kd::gtk
