#include "platform/gtk/window_background.h"

#include <string>

namespace kd::gtk {

WindowBackground::WindowBackground(GtkWindow* window, WebKitWebView* view, std::string_view colour)
    : window_(GTK_WINDOW(g_object_ref(window))),
      view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      css_(gtk_css_provider_new()) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(css_.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_signal_connect_after(window, "realize", G_CALLBACK(on_realize), this);
  set(colour);
}

WindowBackground::~WindowBackground() { g_signal_handlers_disconnect_by_data(window_.get(), this); }

void WindowBackground::set(std::string_view colour) {
  GdkRGBA rgba;
  if (!gdk_rgba_parse(&rgba, std::string(colour).c_str())) return;
  colour_ = rgba;
  // What GTK draws behind the view until the view draws itself.
  g_autofree char* text = gdk_rgba_to_string(&rgba);
  const std::string css = std::string("window { background-color: ") + text + "; }";
  gtk_css_provider_load_from_data(css_.get(), css.c_str(), -1, nullptr);
  fill_x_window();
  // What the view draws until the page paints.
  webkit_web_view_set_background_color(view_.get(), &rgba);
}

// The X server fills a window with its background when mapping it; GDK leaves that background
// empty, which shows as black until GTK's first draw.
void WindowBackground::fill_x_window() const {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_.get()));
  if (surface == nullptr || !colour_) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(surface, &*colour_);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void WindowBackground::on_realize(GtkWidget*, gpointer self) {
  static_cast<WindowBackground*>(self)->fill_x_window();
}

}  // namespace kd::gtk
