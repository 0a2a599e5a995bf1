// A bare WebKitGTK window for the start-up benchmark: the desktop program's window and web-view
// settings (frameless, centred, 1330 x 830, the page's background from the first frame, no GL,
// document-browser cache, its own data folders) around a static dark page, so that what the
// program adds on top of WebKit can be told apart.
// With --scheme the page comes through a URI scheme of the window's own, as the program's pages
// do, rather than straight from a string: what WebKit costs a document served that way.
//
//   bare_webview <data-dir> <cache-dir> [--scheme]
#include <webkit2/webkit2.h>

#include <cstring>
#include <string>

#include "platform/dark_background.h"
#include "platform/gtk/software_gl.h"
#include "platform/gtk/window_background.h"

namespace {

const std::string PAGE =
    std::string(
        "<!doctype html><html><head><meta charset=\"UTF-8\"><title>踢讯 Kickdesk</title></head>"
        "<body style=\"margin:0;height:100vh;background:") +
    kd::DARK_BACKGROUND + "\"></body></html>";

void answer_page(WebKitURISchemeRequest* request, gpointer) {
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_data(PAGE.c_str(), -1, nullptr);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(PAGE.size()));
  webkit_uri_scheme_response_set_content_type(response, "text/html");
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void serve_through_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "bare", answer_page, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
}

}  // namespace

int main(int argc, char** argv) {
  const bool through_scheme = argc == 4 && std::strcmp(argv[3], "--scheme") == 0;
  if (argc != 3 && !through_scheme) {
    g_printerr("usage: bare_webview <data-dir> <cache-dir> [--scheme]\n");
    return 2;
  }
  // The same environment the desktop program gives itself on a machine without a GPU.
  kd::gtk::keep_software_gl_out();
  gtk_init(&argc, &argv);

  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", argv[1], "base-cache-directory", argv[2], nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  if (through_scheme) serve_through_scheme(context);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, "踢讯 Kickdesk");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_default_size(window, 1330, 830);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  kd::gtk::WindowBackground background(window, view, kd::DARK_BACKGROUND);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (through_scheme) {
    webkit_web_view_load_uri(view, "bare://page/");
  } else {
    webkit_web_view_load_html(view, PAGE.c_str(), "about:blank");
  }
  gtk_widget_show_all(GTK_WIDGET(window));
  gtk_main();
  return 0;
}
