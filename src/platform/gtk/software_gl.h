#pragma once

namespace kd::gtk {

// On a machine without a GPU render node the only GL is Mesa's software rasterizer, which costs
// the program some 50 MB and a few hundred milliseconds to load and gives it nothing: the pages
// are drawn without GL. There, GTK's GL probe and WebKit's GPU probes are switched off so that
// this process never loads GL; with a GPU nothing changes. Call before GTK and WebKit start,
// while the process has a single thread. Values set by the user are kept.
void keep_software_gl_out();

}  // namespace kd::gtk
