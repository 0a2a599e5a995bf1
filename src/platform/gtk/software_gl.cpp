#include "platform/gtk/software_gl.h"

#include <cstdlib>
#include <filesystem>

namespace kd::gtk {

namespace {

bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

void keep_software_gl_out() {
  if (has_render_node()) return;
  // GDK would load GL at display open only to pick a visual for GL widgets, which this program
  // has none of.
  setenv("GDK_GL", "disable", 0);
  // WebKit would open an EGL display to look for a GPU device and for DMA-BUF support; naming
  // the device (none can be opened here) and turning the DMA-BUF renderer off answers both
  // without GL. Pages then reach the window through shared memory, as they do without a GPU.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD128", 0);
}

}  // namespace kd::gtk
