/*
 * Maps a pointer position near the border of a frameless window to the edge it would resize, and
 * that edge to a cursor name.
 */
#include "platform/gtk/resize_edges.h"

namespace kd::gtk {

std::optional<GdkWindowEdge> resize_edge_at(int width, int height, double x, double y) {
  // With RESIZE_BORDER 5 and width 800, x below 5 is left and x of 795 or more is right; corners
  // are checked before sides, so (2, 2) is north-west.
  bool left = x < RESIZE_BORDER, right = x >= width - RESIZE_BORDER;
  bool top = y < RESIZE_BORDER, bottom = y >= height - RESIZE_BORDER;
  if (top && left) return GDK_WINDOW_EDGE_NORTH_WEST;
  if (top && right) return GDK_WINDOW_EDGE_NORTH_EAST;
  if (bottom && left) return GDK_WINDOW_EDGE_SOUTH_WEST;
  if (bottom && right) return GDK_WINDOW_EDGE_SOUTH_EAST;
  if (top) return GDK_WINDOW_EDGE_NORTH;
  if (bottom) return GDK_WINDOW_EDGE_SOUTH;
  if (left) return GDK_WINDOW_EDGE_WEST;
  if (right) return GDK_WINDOW_EDGE_EAST;
  return std::nullopt;
}

const char* resize_cursor_name(GdkWindowEdge edge) {
  switch (edge) {
    case GDK_WINDOW_EDGE_NORTH_WEST: return "nw-resize";
    case GDK_WINDOW_EDGE_NORTH: return "n-resize";
    case GDK_WINDOW_EDGE_NORTH_EAST: return "ne-resize";
    case GDK_WINDOW_EDGE_WEST: return "w-resize";
    case GDK_WINDOW_EDGE_EAST: return "e-resize";
    case GDK_WINDOW_EDGE_SOUTH_WEST: return "sw-resize";
    case GDK_WINDOW_EDGE_SOUTH: return "s-resize";
    case GDK_WINDOW_EDGE_SOUTH_EAST: return "se-resize";
  }
  // Any value outside the eight edges gets the default cursor.
  return "default";
}

}  // namespace kd::gtk
