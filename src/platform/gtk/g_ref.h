#pragma once

#include <glib-object.h>

#include <memory>

namespace kd::gtk {

// Gives back what a GLib-style call handed over, through the type's own release function.
template <auto Release>
struct GRelease {
  void operator()(auto* pointer) const { Release(pointer); }
};

// Holds one reference to an object of the type, released with `Release` when the holder goes.
// For the types whose libraries declare no g_autoptr cleanup (WebKit, dbusmenu, libnotify) and
// for members, which g_autoptr cannot hold.
template <class T, auto Release = g_object_unref>
using GRef = std::unique_ptr<T, GRelease<Release>>;

}  // namespace kd::gtk
