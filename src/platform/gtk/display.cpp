/*
 * Prepares GTK and runs its loop: open_display sets the GL environment, the X11 backend and the
 * names before gtk_init_check, then the default icon; run_event_loop blocks until GtkShell::exit
 * quits the loop.
 */
#include "platform/gtk/display.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/software_gl.h"

namespace kd::gtk {

bool open_display(std::string_view program_name, std::string_view application_name,
                  const std::optional<RgbaImage>& default_icon) {
  keep_software_gl_out();
  gdk_set_allowed_backends("x11");
  g_set_prgname(std::string(program_name).c_str());
  g_set_application_name(std::string(application_name).c_str());
  // gtk_init_check reports a missing display as false instead of ending the process.
  if (!gtk_init_check(nullptr, nullptr)) return false;
  if (default_icon) {
    const RgbaImage& icon = *default_icon;
    // The pixbuf reads the image bytes in place with a row stride of width*4, 128 bytes for a
    // 32-pixel-wide icon; g_autoptr drops this function's reference when the block ends.
    g_autoptr(GdkPixbuf) pixbuf =
        gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                 icon.height, icon.width * 4, nullptr, nullptr);
    gtk_window_set_default_icon(pixbuf);
  }
  return true;
}

int run_event_loop(const GtkShell& shell) {
  gtk_main();
  return shell.exit_code();
}

}  // namespace kd::gtk
