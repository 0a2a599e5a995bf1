#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string_view>

#include "platform/gtk/g_ref.h"

namespace kd::gtk {

// What a window shows where its page has not drawn: from the window's first frame until the page
// paints, and again while the page draws anew, as when the window is shown again. It is the page's
// own background, so the screen never shows the toolkit's light grey, the view's white or another
// theme's colour: first the colour the window is made with, then each theme colour the page names.
class WindowBackground {
 public:
  // Before the window is shown.
  WindowBackground(GtkWindow* window, WebKitWebView* view, std::string_view colour);
  ~WindowBackground();
  WindowBackground(const WindowBackground&) = delete;
  WindowBackground& operator=(const WindowBackground&) = delete;

  // A CSS colour ("#0a0f0d"); any other text changes nothing.
  void set(std::string_view colour);

 private:
  void fill_x_window() const;
  static void on_realize(GtkWidget*, gpointer self);

  GRef<GtkWindow> window_;
  GRef<WebKitWebView> view_;
  GRef<GtkCssProvider> css_;
  std::optional<GdkRGBA> colour_;
};

}  // namespace kd::gtk
