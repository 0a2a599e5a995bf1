#pragma once

namespace kd {

enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Up, Down };

// What the pointer did on the tray icon.
struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  Kind kind = Kind::Click;
  MouseButton button = MouseButton::Left;
  ButtonState state = ButtonState::Up;
};

}  // namespace kd
