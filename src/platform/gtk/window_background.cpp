#include "platform/gtk/window_background.h"

#include <string>

namespace kd::gtk {

namespace {

// The X server fills a window with its background when mapping it; GDK leaves that background
// empty, which shows as black until GTK's first draw.
void fill_when_mapped(GtkWidget* window, gpointer colour) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(gtk_widget_get_window(window), static_cast<GdkRGBA*>(colour));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void free_colour(gpointer colour, GClosure*) { gdk_rgba_free(static_cast<GdkRGBA*>(colour)); }

}  // namespace

void paint_background(GtkWindow* window, WebKitWebView* view, std::string_view colour) {
  GdkRGBA rgba;
  if (!gdk_rgba_parse(&rgba, std::string(colour).c_str())) return;
  g_signal_connect_data(window, "realize", G_CALLBACK(fill_when_mapped), gdk_rgba_copy(&rgba),
                        free_colour, G_CONNECT_AFTER);
  // What GTK draws behind the view until the view draws itself.
  g_autoptr(GtkCssProvider) provider = gtk_css_provider_new();
  const std::string css = "window { background-color: " + std::string(colour) + "; }";
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // What the view draws until the page paints.
  webkit_web_view_set_background_color(view, &rgba);
}

}  // namespace kd::gtk
