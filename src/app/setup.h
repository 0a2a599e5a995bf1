#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/secret_store.h"
#include "platform/hotkey.h"
#include "platform/rgba_image.h"
#include "platform/shell.h"
#include "state/app_handle.h"
#include "updater/updater.h"

namespace kd {

inline constexpr std::size_t CONTEXT_STACK_SIZE = 8 * 1024 * 1024;

// The application configuration the program carries inside itself; nothing of it changes while
// the program runs.
struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
  WindowSpec main_window;  // the one window created at start
  UpdaterSettings updater;
  std::optional<RgbaImage> default_window_icon;
  std::filesystem::path executable;  // what start with the system and a restart run
};

// Assembles the configuration. The update endpoint is KICKDESK_UPDATE_ENDPOINT from the
// environment when set, else the one the program was built with. Fails when the running
// executable cannot be found or the built-in update key is unusable.
std::expected<AppContext, std::string> build_app_context();

// What the start-up hook starts and builds besides the data directory and the database: the
// desktop provides the real ones, tests their own.
class StartupParts {
 public:
  virtual ~StartupParts() = default;
  virtual std::shared_ptr<SecretStore> secret_store() = 0;
  virtual void spawn_plain_secret_move(AppHandle& app) = 0;
  virtual void spawn_schedule_preload(AppHandle& app) = 0;
  // The tray menu and the tray icon with the image; the error text ends start-up.
  virtual std::expected<void, std::string> create_tray(AppHandle& app, const RgbaImage& icon) = 0;
  virtual void spawn_tray_refresher(AppHandle& app) = 0;
  virtual void spawn_kickoff_reminder(AppHandle& app) = 0;
  virtual std::expected<void, std::string> register_hotkey(AppHandle& app,
                                                           const Hotkey& hotkey) = 0;
};

// The start-up hook, run once on the main thread when the event loop is ready. The error is the
// display text of the step that failed; start-up ends with it. A hot key that cannot be
// registered is only logged.
std::expected<void, std::string> setup_app(AppHandle& app, const AppContext& context,
                                           StartupParts& parts, const Hotkey& hotkey);

}  // namespace kd
