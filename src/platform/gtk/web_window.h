#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gtk/g_ref.h"
#include "platform/gtk/kept_place.h"
#include "platform/gtk/web_context.h"
#include "platform/gtk/window_background.h"
#include "platform/shell.h"

namespace kd::gtk {

// One window of the program: a GTK window holding a web view of the app's own pages, with its
// own content manager so that each message of a page knows which window sent it. Create, use
// and destroy on the main thread.
class WebWindow {
 public:
  struct Handlers {
    std::function<void(std::string_view message)> message;  // a call posted by the page
    std::function<void()> resized;                          // size or maximized state changed
    std::function<void()> view_closed;                      // the view itself asked to close
  };

  WebWindow(const WebContext& context, const WindowSpec& spec, Handlers handlers);
  ~WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  const std::string& label() const { return label_; }
  WebKitWebView* view() const { return view_; }

  // Runs the script in the page once its bridge exists: scripts sent while a page is loading
  // wait for the new page's bridge.
  void run_script(const std::string& script);

  bool visible() const;
  void show();
  void hide();
  void unminimize();
  void focus();
  void minimize();
  void maximize();
  void toggle_maximize();
  bool maximized() const;
  // Moves the window with the pointer from the button press the page is answering, once the
  // pointer moves with the button held. A press released without moving stays a click, so the
  // page still sees its double clicks.
  void start_dragging();

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_button_release(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer self);
  // Hands the window to the window manager's move once the held pointer has moved far enough.
  bool begin_pending_drag(const GdkEventMotion& event);
  // The border edge under the point while the window can be resized by its page's border.
  std::optional<GdkWindowEdge> border_edge(double x, double y) const;
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  void evaluate(const std::string& script);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                        gpointer);

  std::string label_;
  Handlers handlers_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::optional<WindowBackground> background_;
  std::optional<KeptPlace> kept_place_;
  GRef<WebKitUserContentManager> content_;
  bool resizable_by_border_ = false;
  std::optional<GdkWindowEdge> hovered_edge_;
  int width_ = 0;
  int height_ = 0;
  struct Press {
    guint button = 0;
    gint x_root = 0;
    gint y_root = 0;
    guint32 time = 0;
  } last_press_;
  bool drag_pending_ = false;
  bool bridge_ready_ = false;
  std::vector<std::string> waiting_scripts_;
};

}  // namespace kd::gtk
