#pragma once

#include <string_view>

namespace kd {

// What a page may do with its own window beyond what the Shell offers the back end. Called on
// the main thread; every action is best effort.
class WindowControls {
 public:
  virtual ~WindowControls() = default;
  virtual void minimize(std::string_view label) = 0;
  virtual void maximize(std::string_view label) = 0;
  virtual void toggle_maximize(std::string_view label) = 0;
  virtual bool is_maximized(std::string_view label) = 0;
  // Moves the window with the pointer from the button press that is under way.
  virtual void start_dragging(std::string_view label) = 0;
  // The close request a window's own close button sends; like every close request it only hides
  // the window.
  virtual void request_close(std::string_view label) = 0;
};

}  // namespace kd
