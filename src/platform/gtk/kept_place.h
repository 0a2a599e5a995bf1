#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/gtk/g_ref.h"
#include "platform/window_place.h"

namespace kd::gtk {

// The place of a window that shows again where it was hidden. GTK forgets where a hidden window
// was, and a window manager places it anew, as it placed it the first time, so the place is taken
// when the window hides and given back before it maps again; a place on no screen any more gives
// way to where the window first opened (see place_shown_again). Nothing of it outlives the window.
class KeptPlace {
 public:
  // Before the window is first shown.
  explicit KeptPlace(GtkWindow* window);
  ~KeptPlace();
  KeptPlace(const KeptPlace&) = delete;
  KeptPlace& operator=(const KeptPlace&) = delete;

  // Before the window hides; a window not on the screen has no place to take.
  void take();
  // Before the window shows again.
  void give_back();

 private:
  static gboolean on_map(GtkWidget*, GdkEvent*, gpointer self);
  ScreenRect current() const;

  GRef<GtkWindow> window_;
  std::optional<ScreenRect> first_;  // where the system put the window when it first opened
  std::optional<ScreenRect> place_;
};

}  // namespace kd::gtk
