#include "commands/window_commands.h"

#include <fmt/format.h>

#include <future>

#include "platform/dark_background.h"

namespace kd {

WindowSpec ticker_window_spec() {
  WindowSpec spec;
  spec.label = std::string(TICKER_WINDOW_LABEL);
  spec.url = "index.html#ticker";
  spec.title = "踢讯 · 悬浮比分条";
  spec.width = 280;
  spec.height = 44;
  spec.min_width = 180;
  spec.min_height = 36;
  spec.resizable = false;
  spec.keep_place = true;  // where the user dragged it, when turned off and on again
  spec.decorations = false;
  spec.always_on_top = true;
  spec.skip_taskbar = true;
  spec.background = DARK_BACKGROUND;  // the ticker page's own
  return spec;
}

Result<bool> toggle_ticker(Shell& shell) {
  if (!shell.has_window(TICKER_WINDOW_LABEL)) {
    if (auto created = shell.create_window(ticker_window_spec()); !created) {
      return fail(AppError::custom(fmt::format("创建悬浮条窗口失败: {}", created.error())));
    }
    return true;
  }
  if (shell.is_window_visible(TICKER_WINDOW_LABEL)) {
    if (auto hidden = shell.hide_window(TICKER_WINDOW_LABEL); !hidden) {
      return fail(AppError::custom(hidden.error()));
    }
    return false;
  }
  if (auto shown = shell.show_window(TICKER_WINDOW_LABEL); !shown) {
    return fail(AppError::custom(shown.error()));
  }
  shell.focus_window(TICKER_WINDOW_LABEL);
  return true;
}

Reply toggle_ticker_command(const CommandArgs& args) {
  // Finding the window and creating it are one step on the main thread: two toggles that meet
  // cannot both find no ticker and both create one.
  Shell& shell = args.app().shell();
  auto toggled = std::make_shared<std::promise<Result<bool>>>();
  auto answer = toggled->get_future();
  shell.post_to_main([&shell, toggled] { toggled->set_value(toggle_ticker(shell)); });
  return respond(answer.get());
}

void register_window_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("toggle_ticker", toggle_ticker_command);
}

}  // namespace kd
