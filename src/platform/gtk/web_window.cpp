#include "platform/gtk/web_window.h"

#include <utility>

#include "platform/bridge_script.h"
#include "platform/flag_service.h"
#include "platform/gtk/app_scheme.h"
#include "platform/gtk/resize_edges.h"

namespace kd::gtk {

namespace {

std::string page_address(const std::string& url) {
  return std::string(APP_ORIGIN_PREFIX) + (url.starts_with('/') ? url.substr(1) : url);
}

}  // namespace

WebWindow::WebWindow(const WebContext& context, const WindowSpec& spec, Handlers handlers)
    : label_(spec.label), handlers_(std::move(handlers)) {
  content_.reset(webkit_user_content_manager_new());
  const std::string script = page_script(label_, flag_service());
  const std::string app_pattern = std::string(APP_ORIGIN_PREFIX) + "*";
  const char* app_pages[] = {app_pattern.c_str(), nullptr};
  GRef<WebKitUserScript, webkit_user_script_unref> user_script(
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, app_pages, nullptr));
  webkit_user_content_manager_add_script(content_.get(), user_script.get());
  std::string signal = std::string("script-message-received::") + std::string(BRIDGE_HANDLER_NAME);
  g_signal_connect(content_.get(), signal.c_str(), G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler(
      content_.get(), std::string(BRIDGE_HANDLER_NAME).c_str());

  view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager",
                   content_.get(), "is-controlled-by-automation", context.automation(), nullptr));
  // The pages are plain documents: drawing them without GL starts faster and avoids the blank
  // windows that GPU compositing gives on some drivers.
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // Under test the pages' console goes to standard output, where the harness checks it.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, context.automation());
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(on_button_release), this);
  g_signal_connect(view_, "motion-notify-event", G_CALLBACK(on_motion), this);
  resizable_by_border_ = spec.resizable && !spec.decorations;
  // Files dropped on the page are not opened.
  gtk_drag_dest_unset(GTK_WIDGET(view_));

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, spec.title.c_str());
  gtk_window_set_decorated(window_, spec.decorations);
  gtk_window_set_keep_above(window_, spec.always_on_top);
  gtk_window_set_skip_taskbar_hint(window_, spec.skip_taskbar);
  gtk_window_set_skip_pager_hint(window_, spec.skip_taskbar);
  if (spec.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  if (spec.keep_place) kept_place_.emplace(window_);
  if (spec.min_width > 0 || spec.min_height > 0) {
    GdkGeometry geometry{};
    geometry.min_width = spec.min_width;
    geometry.min_height = spec.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  }
  if (spec.resizable) {
    gtk_window_set_default_size(window_, spec.width, spec.height);
  } else {
    // A window that cannot be resized takes the size its content asks for.
    gtk_widget_set_size_request(GTK_WIDGET(view_), spec.width, spec.height);
    gtk_window_set_resizable(window_, FALSE);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  background_.emplace(window_, view_, spec.background);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);

  webkit_web_view_load_uri(view_, page_address(spec.url).c_str());
  gtk_widget_show(GTK_WIDGET(view_));
  if (spec.visible) show();
}

WebWindow::~WebWindow() {
  g_signal_handlers_disconnect_by_data(content_.get(), this);
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(GTK_WIDGET(window_));
}

void WebWindow::run_script(const std::string& script) {
  if (bridge_ready_) {
    evaluate(script);
    return;
  }
  // A page that never gets the bridge (not the app's own) must not hoard scripts.
  constexpr std::size_t WAITING_KEPT = 64;
  if (waiting_scripts_.size() == WAITING_KEPT) waiting_scripts_.erase(waiting_scripts_.begin());
  waiting_scripts_.push_back(script);
}

void WebWindow::evaluate(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // The page going away takes its bridge with it; the next page announces its own.
  if (event == WEBKIT_LOAD_STARTED) static_cast<WebWindow*>(self)->bridge_ready_ = false;
}

bool WebWindow::visible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }

void WebWindow::show() {
  if (kept_place_) kept_place_->give_back();
  gtk_widget_show(GTK_WIDGET(window_));
  gtk_window_present(window_);
}

void WebWindow::hide() {
  if (kept_place_) kept_place_->take();
  gtk_widget_hide(GTK_WIDGET(window_));
}

void WebWindow::unminimize() { gtk_window_deiconify(window_); }
void WebWindow::focus() { gtk_window_present(window_); }
void WebWindow::minimize() { gtk_window_iconify(window_); }
void WebWindow::maximize() { gtk_window_maximize(window_); }

void WebWindow::toggle_maximize() {
  if (maximized())
    gtk_window_unmaximize(window_);
  else
    gtk_window_maximize(window_);
}

bool WebWindow::maximized() const { return gtk_window_is_maximized(window_); }

// Windows move with the primary button only, as the pages ask for them.
void WebWindow::start_dragging() { drag_pending_ = last_press_.button == 1; }

bool WebWindow::begin_pending_drag(const GdkEventMotion& event) {
  if (!drag_pending_ || (event.state & GDK_BUTTON1_MASK) == 0) return false;
  if (!gtk_drag_check_threshold(GTK_WIDGET(view_), last_press_.x_root, last_press_.y_root,
                                static_cast<gint>(event.x_root), static_cast<gint>(event.y_root)))
    return false;
  drag_pending_ = false;
  // From where the button went down, so the point the user took hold of stays under the pointer.
  gtk_window_begin_move_drag(window_, static_cast<gint>(last_press_.button), last_press_.x_root,
                             last_press_.y_root, event.time);
  return true;
}

gboolean WebWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  // Closing only hides the window; the program lives on in the tray.
  static_cast<WebWindow*>(self)->hide();
  return TRUE;
}

std::optional<GdkWindowEdge> WebWindow::border_edge(double x, double y) const {
  if (!resizable_by_border_ || maximized()) return std::nullopt;
  GtkAllocation area;
  gtk_widget_get_allocation(GTK_WIDGET(view_), &area);
  return resize_edge_at(area.width, area.height, x, y);
}

gboolean WebWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  if (auto edge = window.border_edge(event->x, event->y); edge && event->button == 1) {
    gtk_window_begin_resize_drag(window.window_, *edge, static_cast<gint>(event->button),
                                 static_cast<gint>(event->x_root), static_cast<gint>(event->y_root),
                                 event->time);
    return TRUE;  // the press resizes; the page does not see it
  }
  window.last_press_ = {event->button, static_cast<gint>(event->x_root),
                        static_cast<gint>(event->y_root), event->time};
  window.drag_pending_ = false;
  return FALSE;
}

gboolean WebWindow::on_button_release(GtkWidget*, GdkEventButton*, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  window.last_press_ = {};
  window.drag_pending_ = false;
  return FALSE;
}

gboolean WebWindow::on_motion(GtkWidget* widget, GdkEventMotion* event, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  if (window.begin_pending_drag(*event)) return TRUE;
  auto edge = window.border_edge(event->x, event->y);
  if (edge != window.hovered_edge_) {
    window.hovered_edge_ = edge;
    GdkWindow* surface = gtk_widget_get_window(widget);
    g_autoptr(GdkCursor) cursor =
        edge ? gdk_cursor_new_from_name(gdk_window_get_display(surface), resize_cursor_name(*edge))
             : nullptr;
    gdk_window_set_cursor(surface, cursor);
  }
  // Over the border the page gets no motion, so it does not put its own cursor back.
  return edge ? TRUE : FALSE;
}

gboolean WebWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  if (event->width != window.width_ || event->height != window.height_) {
    window.width_ = event->width;
    window.height_ = event->height;
    if (window.handlers_.resized) window.handlers_.resized();
  }
  return FALSE;
}

gboolean WebWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) && window.handlers_.resized) {
    window.handlers_.resized();
  }
  return FALSE;
}

void WebWindow::on_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                           gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  // The message channel exists in every page the view shows; only the app's own pages get the
  // bridge, so a message from any other page is dropped.
  const char* uri = webkit_web_view_get_uri(window.view_);
  if (uri == nullptr || !is_app_page(uri)) return;
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  g_autofree char* text = jsc_value_to_string(value);
  const std::string_view message(text);
  if (message.starts_with(THEME_COLOUR_MESSAGE)) {
    window.background_->set(message.substr(THEME_COLOUR_MESSAGE.size()));
    return;
  }
  if (message == BRIDGE_READY_MESSAGE) {
    window.bridge_ready_ = true;
    for (const std::string& script : std::exchange(window.waiting_scripts_, {}))
      window.evaluate(script);
    return;
  }
  if (window.handlers_.message) window.handlers_.message(message);
}

gboolean WebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The view shows the app's own pages only; links elsewhere go to the system browser through
  // the opener's rule, and every other way out is refused.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri != nullptr && is_app_page(uri)) {
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* WebWindow::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;  // pages open no windows of their own
}

void WebWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                          gpointer) {
  // The page's process ended under it (a crash, memory pressure): start the page again rather
  // than leave the window blank.
  webkit_web_view_reload(view);
}

void WebWindow::on_view_close(WebKitWebView*, gpointer self) {
  auto& window = *static_cast<WebWindow*>(self);
  if (window.handlers_.view_closed) window.handlers_.view_closed();
}

}  // namespace kd::gtk
