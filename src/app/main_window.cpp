/*
 * Brings the main window forward through three shell calls.
 */
#include "app/main_window.h"

namespace kd {

void show_main_window(Shell& shell) {
  if (!shell.has_window(MAIN_WINDOW_LABEL)) return;
  shell.unminimize_window(MAIN_WINDOW_LABEL);
  (void)shell.show_window(MAIN_WINDOW_LABEL);
  shell.focus_window(MAIN_WINDOW_LABEL);
}

}  // namespace kd
