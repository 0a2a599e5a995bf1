#include "platform/gtk/run_app.h"

// The program keeps no command-line arguments of its own.
int main() { kd::gtk::run_app(); }
