#include "platform/gtk/kept_place.h"

#include <utility>
#include <vector>

namespace kd::gtk {

namespace {

std::vector<ScreenRect> monitors(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  std::vector<ScreenRect> areas;
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    areas.push_back({area.x, area.y, area.width, area.height});
  }
  return areas;
}

}  // namespace

KeptPlace::KeptPlace(GtkWindow* window) : window_(GTK_WINDOW(g_object_ref(window))) {
  g_signal_connect(window_.get(), "map-event", G_CALLBACK(on_map), this);
}

KeptPlace::~KeptPlace() { g_signal_handlers_disconnect_by_data(window_.get(), this); }

ScreenRect KeptPlace::current() const {
  // The frame's corner, as the window manager has it, and the size of the window inside it:
  // moving the window puts that corner back, so a frame never shifts it by its title bar.
  ScreenRect place;
  gtk_window_get_position(window_.get(), &place.x, &place.y);
  gtk_window_get_size(window_.get(), &place.width, &place.height);
  return place;
}

gboolean KeptPlace::on_map(GtkWidget*, GdkEvent*, gpointer self) {
  auto& kept = *static_cast<KeptPlace*>(self);
  if (!kept.first_) kept.first_ = kept.current();
  return FALSE;
}

void KeptPlace::take() {
  if (gtk_widget_get_mapped(GTK_WIDGET(window_.get()))) place_ = current();
}

void KeptPlace::give_back() {
  auto place = std::exchange(place_, std::nullopt);
  if (!place || gtk_widget_get_mapped(GTK_WIDGET(window_.get()))) return;
  ScreenRect shown = place_shown_again(*place, first_.value_or(*place), monitors(window_.get()));
  gtk_window_move(window_.get(), shown.x, shown.y);
}

}  // namespace kd::gtk
