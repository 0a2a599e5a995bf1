#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

namespace kd::gtk {

// Gives the window and its web view the colour of the page's own background, so that from the
// window's first frame to the page's first paint the screen shows that colour rather than the
// toolkit's light grey and the view's white. Call before the window is shown; a colour that is
// no CSS colour changes nothing.
void paint_background(GtkWindow* window, WebKitWebView* view, std::string_view colour);

}  // namespace kd::gtk
