#pragma once

namespace kd::gtk {

// The program's entry into its own code: assembles the desktop shell with its plugins, builds
// the application configuration on a thread with a large stack, runs the start-up hook and then
// the event loop until an exit is asked for. Never returns; every start-up failure is written to
// the standard error stream and aborts the process.
[[noreturn]] void run_app();

}  // namespace kd::gtk
