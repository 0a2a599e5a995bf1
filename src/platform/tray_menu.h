#pragma once

#include <string_view>

namespace kd {

// One entry of a tray menu; a separator has an empty id and text.
struct TrayMenuItem {
  std::string_view id;
  std::string_view text;
  bool enabled = true;

  bool is_separator() const { return id.empty(); }
};

}  // namespace kd
