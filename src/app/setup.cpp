/*
 * Builds the fixed application configuration and runs the start-up hook. build_app_context fills
 * the window, updater and icon settings, and fails when the executable path cannot be resolved or
 * the update key cannot be parsed. setup_app then creates the data directory, opens app.db, hands
 * the shared state to the app and starts the start-up parts in a fixed order.
 */
#include "app/setup.h"

#include <fmt/format.h>

#include <cstdlib>

#include "app/main_window.h"
#include "app/window_icon.h"
#include "database/init.h"
#include "platform/dark_background.h"
#include "state/app_state.h"
#include "updater/minisign.h"
#include "util/log.h"
#include "util/paths.h"

namespace kd {

std::expected<AppContext, std::string> build_app_context() {
  AppContext context;
  context.product_name = "Kickdesk";
  context.version = KICKDESK_VERSION;
  context.identifier = APP_IDENTIFIER;
  context.description = "踢讯 Kickdesk — 2026 世界杯北京时间赛程与比分桌面工具（纯资讯）";

  WindowSpec& main = context.main_window;
  main.label = std::string(MAIN_WINDOW_LABEL);
  main.url = "index.html";
  main.title = "踢讯 Kickdesk";
  main.width = 1330;
  main.height = 830;
  main.min_width = 900;
  main.min_height = 600;
  main.decorations = false;
  main.center = true;
  // The page's background in the dark theme, which every start begins in.
  main.background = DARK_BACKGROUND;

  std::error_code error;
  // Relies on Linux's /proc. The resolved path is the one the updater and a restart run.
  context.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return std::unexpected(fmt::format("cannot find the running executable: {}", error.message()));

  const char* endpoint = std::getenv("KICKDESK_UPDATE_ENDPOINT");
  // An empty variable counts as unset, so the built-in endpoint is used.
  context.updater.endpoint =
      endpoint != nullptr && *endpoint != '\0' ? endpoint : KICKDESK_UPDATE_ENDPOINT;
  context.updater.public_key = KICKDESK_UPDATE_PUBKEY;
  context.updater.current_version = context.version;
  context.updater.executable = context.executable;
  // The key is parsed here only to fail early. The parsed value is discarded and the updater keeps
  // the text.
  if (auto key = minisign::read_public_key(context.updater.public_key); !key) {
    return std::unexpected(fmt::format("the built-in update key is unusable: {}", key.error()));
  }

  context.default_window_icon = RgbaImage{WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, WINDOW_ICON_RGBA};
  return context;
}

std::expected<void, std::string> setup_app(AppHandle& app, const AppContext& context,
                                           StartupParts& parts, const Hotkey& hotkey) {
  auto data_dir = app_data_dir();
  if (!data_dir) return std::unexpected(data_dir.error());
  std::error_code error;
  std::filesystem::create_directories(*data_dir, error);
  if (error) return std::unexpected(error.message());
  std::filesystem::path db_path = *data_dir / "app.db";

  // Opening, the journal mode, the busy timeout and the migrations; it logs its own milestone.
  auto connection = init_database(db_path);
  if (!connection) return std::unexpected(connection.error().message());

  // The state is managed before any worker is spawned, so each spawned task can find it through
  // the handle.
  app.manage(std::make_shared<AppState>(std::move(*connection), parts.secret_store()));
  parts.spawn_plain_secret_move(app);
  parts.spawn_schedule_preload(app);

  // This check comes after the secret move and the schedule preload were spawned, so a missing
  // icon ends start-up with those already started.
  if (!context.default_window_icon) return std::unexpected("应用图标未配置");
  if (auto tray = parts.create_tray(app, *context.default_window_icon); !tray) {
    return std::unexpected(tray.error());
  }
  parts.spawn_tray_refresher(app);
  log::info(log::APP, "系统托盘初始化完成");

  parts.spawn_kickoff_reminder(app);

  // A hot-key failure, for example a combination already taken by another program, is only logged
  // and start-up still succeeds.
  if (auto registered = parts.register_hotkey(app, hotkey); registered) {
    log::info(log::APP, "全局热键 Ctrl+Alt+C 已注册（呼出赛程）");
  } else {
    log::warn(log::APP, fmt::format("注册全局热键失败（可能已被占用）: {}", registered.error()));
  }
  return {};
}

}  // namespace kd
