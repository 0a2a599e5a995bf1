#pragma once

#include "platform/shell_operations.h"

namespace kd::gtk {

// The desktop's CLIPBOARD selection through GTK; call on the main thread.
ClipboardAccess desktop_clipboard();

}  // namespace kd::gtk
