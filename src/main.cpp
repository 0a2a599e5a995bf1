// The composition root: wires the program onto the desktop platform and runs it.

#include <fmt/format.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/hotkey_handler.h"
#include "app/main_window.h"
#include "app/plain_secret_move.h"
#include "app/setup.h"
#include "app/tray_actions.h"
#include "app/tray_refresher.h"
#include "commands/dispatcher.h"
#include "config/libsecret_store.h"
#include "platform/assets.h"
#include "platform/autostart.h"
#include "platform/bridge.h"
#include "platform/gtk/clipboard.h"
#include "platform/gtk/display.h"
#include "platform/gtk/gtk_shell.h"
#include "platform/gtk/hotkey_binding.h"
#include "platform/gtk/notifier.h"
#include "platform/gtk/tray_icon.h"
#include "platform/gtk/uri_launcher.h"
#include "platform/gtk/web_context.h"
#include "platform/process_restart.h"
#include "platform/runtime.h"
#include "platform/shell_operations.h"
#include "platform/store_file.h"
#include "services/feeds/schedule_load.h"
#include "services/reminder/kickoff_reminder.h"
#include "updater/updater.h"
#include "util/log.h"
#include "util/paths.h"

namespace kd {
namespace {

// The start-up parts of the real desktop: the user's keyring, the tournament tasks, the tray
// icon on the session bus and the hot key grabbed on the X display.
class DesktopStartup : public StartupParts {
 public:
  // `shortcut_hotkey` is the global-shortcut handler's own copy, which presses are compared with.
  DesktopStartup(gtk::GtkShell& shell, const Hotkey& shortcut_hotkey)
      : shell_(shell), shortcut_hotkey_(shortcut_hotkey) {}

  std::shared_ptr<SecretStore> secret_store() override {
    return std::make_shared<LibsecretStore>();
  }

  void spawn_plain_secret_move(AppHandle& app) override { kd::spawn_plain_secret_move(app); }

  // The load starts once the event loop runs. Its first request opens libcurl, and while the
  // loader maps it no other thread can open a library: started at once, it held up the tray's
  // set-up and the window's showing on the main thread by 30-45 ms, and the page's process
  // waited on the main thread meanwhile.
  void spawn_schedule_preload(AppHandle& app) override {
    shell_.post_to_main([&app] { kd::spawn_schedule_preload(app); });
  }

  std::expected<void, std::string> create_tray(AppHandle& app, const RgbaImage& icon) override {
    gtk::TrayIconHandlers handlers{
        [&app](const TrayIconEvent& event) { handle_tray_click(app, event); },
        [&app](std::string_view item_id) { handle_tray_menu(app, item_id); }};
    auto tray = gtk::TrayIcon::create(TRAY_ICON_ID, TRAY_TITLE, icon, TRAY_TITLE, TRAY_MENU_ITEMS,
                                      std::move(handlers));
    if (!tray) return std::unexpected(tray.error());
    shell_.attach_tray(std::move(*tray));
    return {};
  }

  void spawn_tray_refresher(AppHandle& app) override { kd::spawn_tray_refresher(app); }

  void spawn_kickoff_reminder(AppHandle& app) override { kd::spawn_kickoff_reminder(app); }

  std::expected<void, std::string> register_hotkey(AppHandle& app, const Hotkey& hotkey) override {
    return gtk::register_global_hotkey(
        hotkey, [&app, own = shortcut_hotkey_](const Hotkey& fired, ShortcutState state) {
          handle_global_shortcut(app, own, fired, state);
        });
  }

 private:
  gtk::GtkShell& shell_;
  Hotkey shortcut_hotkey_;
};

// The internal-failure rule: write the message, then end at once without unwinding.
[[noreturn]] void abort_with(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// Builds the configuration on a thread of its own with an 8 MiB stack and waits for it.
AppContext build_context_on_large_stack() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, CONTEXT_STACK_SIZE);
  std::optional<AppContext> context;
  auto body = [](void* out) -> void* {
    auto built = build_app_context();
    if (!built) abort_with(built.error());
    *static_cast<std::optional<AppContext>*>(out) = std::move(*built);
    return nullptr;
  };
  pthread_t thread;
  int error = pthread_create(&thread, &attributes, body, &context);
  pthread_attr_destroy(&attributes);
  if (error != 0)
    abort_with(fmt::format("unable to create thread with 8MiB stack: {}", std::strerror(error)));
  pthread_join(thread, nullptr);
  return std::move(*context);
}

std::filesystem::path cache_dir() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache == '/') return std::filesystem::path(cache) / APP_IDENTIFIER;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / ".cache" / APP_IDENTIFIER;
}

// Assembles the desktop shell with its plugins, builds the application configuration on a
// thread with a large stack, runs the start-up hook and then the event loop until an exit is
// asked for. Every start-up failure is written to the standard error stream and aborts the
// process.
[[noreturn]] void run() {
  const bool started_by_system = take_started_by_system_mark();

  // Plugins 1 to 3 need nothing of the configuration. Opener: its link rule is part of every app
  // page's script, and its addresses go to the default handler. Store: settings.json in the data
  // directory. Log: standard output and the log file.
  auto data_dir = app_data_dir();
  StoreFile settings(data_dir ? *data_dir / SETTINGS_STORE : std::filesystem::path());
  if (auto log_dir = app_log_dir()) log::init(*log_dir);

  // The global-shortcut handler's copy of the hot key, and the start-up hook's own.
  const Hotkey shortcut_hotkey = SCHEDULE_HOTKEY;
  const Hotkey setup_hotkey = SCHEDULE_HOTKEY;

  const AppContext context = build_context_on_large_stack();

  // The shell, built from the configuration.
  if (!gtk::open_display("kick_desk", context.main_window.title, context.default_window_icon)) {
    abort_with("error while running the kick_desk application: cannot open the X display");
  }

  // Plugins 4 to 8, from the configuration: updater, process control, notifications, start with
  // the system; the global shortcut's handler is installed by the start-up hook's registration.
  Updater updater(context.updater);
  auto restart = [&context] { return restart_process(context.executable); };
  gtk::Notifier notifier(context.product_name, context.default_window_icon.value_or(RgbaImage{}));
  Autostart autostart(autostart_entry_path().value_or(std::filesystem::path()), context.executable);

  const assets::AssetTable asset_table(assets::embedded_assets());
  gtk::GtkShell* shell_for_automation = nullptr;
  gtk::WebContext web(
      asset_table, data_dir ? *data_dir / "webview" : std::filesystem::path(), cache_dir(),
      gtk::automation_requested(), [&shell_for_automation]() -> WebKitWebView* {
        return shell_for_automation ? shell_for_automation->window_view(MAIN_WINDOW_LABEL)
                                    : nullptr;
      });
  gtk::GtkShell shell(web, notifier);
  shell_for_automation = &shell;

  Runtime runtime;
  AppHandle app(shell, runtime);
  Dispatcher dispatcher(app);
  register_all_commands(dispatcher);
  ShellOperations operations(ShellServices{shell, shell, runtime, settings, autostart, updater,
                                           context.version, gtk::open_with_default_handler, restart,
                                           gtk::desktop_clipboard()});
  Bridge bridge(dispatcher, operations);
  shell.connect_bridge(bridge);

  // The window of the configuration starts loading now and shows once start-up has passed, so a
  // failed start shows no window.
  WindowSpec main_window = context.main_window;
  main_window.visible = false;
  if (auto created = shell.create_window(main_window); !created) {
    abort_with(fmt::format("error while running the kick_desk application: {}", created.error()));
  }

  DesktopStartup startup(shell, shortcut_hotkey);
  if (auto setup = setup_app(app, context, startup, setup_hotkey); !setup) {
    abort_with(
        fmt::format("Failed to setup app: error encountered during setup hook: {}", setup.error()));
  }
  // A start by the system stays in the tray until the user opens the window from it.
  if (context.main_window.visible && !started_by_system) (void)shell.show_window(MAIN_WINDOW_LABEL);

  const int exit_code = gtk::run_event_loop(shell);

  // Closed, app.db takes its log back: nothing the process wrote stays in app.db-wal.
  if (auto state = app.state()) state->close_db();
  // Workers may be waiting on the network; the process ends now rather than after them.
  std::fflush(nullptr);
  _exit(exit_code);
}

}  // namespace
}  // namespace kd

// The program keeps no command-line arguments of its own.
int main() { kd::run(); }
