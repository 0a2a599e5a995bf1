#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace kd::gtk {

// A window without a frame has no border for the window manager to resize it by, so the outer
// pixels of its page act as one.
inline constexpr int RESIZE_BORDER = 5;

// The edge or corner under the point of a width x height area, none inside the border.
std::optional<GdkWindowEdge> resize_edge_at(int width, int height, double x, double y);

// The cursor that shows which way the edge resizes.
const char* resize_cursor_name(GdkWindowEdge edge);

}  // namespace kd::gtk
