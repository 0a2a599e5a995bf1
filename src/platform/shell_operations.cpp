#include "platform/shell_operations.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>

#include "platform/permissions.h"
#include "util/log.h"

namespace kd {

namespace {

using ordered = nlohmann::ordered_json;

// How long the program holding the clipboard may take to hand over its text: one that has hung
// would otherwise keep the page waiting for as long as the toolkit does, a minute and more.
constexpr std::chrono::seconds CLIPBOARD_READ_DEADLINE{3};

void resolve(const PageAnswer& answer, ordered value = nullptr) { answer(true, std::move(value)); }
void reject(const PageAnswer& answer, std::string text) { answer(false, ordered(std::move(text))); }
void settle(const PageAnswer& answer, const std::expected<void, std::string>& outcome) {
  if (outcome)
    resolve(answer);
  else
    reject(answer, outcome.error());
}

// The text argument `key`, or none when it is absent or no text.
std::optional<std::string> text_arg(const nlohmann::json& args, const char* key) {
  auto found = args.find(key);
  if (found == args.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::string needs_text(std::string_view operation, const char* key) {
  return fmt::format("{} needs the text argument `{}`", operation, key);
}

}  // namespace

void ShellOperations::run(std::string_view label, std::string_view operation,
                          const nlohmann::json& args, const PageAnswer& answer) {
  auto bar = operation.find('|');
  std::string_view group = operation.substr(0, bar);
  std::string_view name = bar == std::string_view::npos ? "" : operation.substr(bar + 1);
  if (!permissions::is_allowed(label, group, name)) {
    return reject(answer, permissions::refusal_text(label, group, name));
  }

  if (group == "window") return run_window(label, name, answer);
  if (group == "store") return run_store(name, args, answer);
  if (group == "updater") return run_updater(name, answer);

  if (operation == "app|version") return resolve(answer, services_.version);
  if (operation == "process|exit") {
    auto code = args.find("code");
    if (code == args.end() || !code->is_number_integer() ||
        code->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        code->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      return reject(answer, "process|exit needs the whole-number argument `code`");
    }
    services_.shell.exit(code->get<int>());
    return resolve(answer);
  }
  if (operation == "process|restart") {
    // Said in the program's language; the reason is for the log.
    log::warn(log::APP, fmt::format("重新启动失败: {}", services_.restart()));
    return reject(answer, "请手动重新打开踢讯");
  }
  if (operation == "opener|open_url") {
    auto url = text_arg(args, "url");
    if (!url) return reject(answer, needs_text(operation, "url"));
    if (!permissions::is_openable_url(*url)) {
      return reject(answer, fmt::format("opener.open_url is not allowed for {}", *url));
    }
    return settle(answer, services_.open_url(*url));
  }
  if (operation == "clipboard|write_text") {
    auto text = text_arg(args, "text");
    if (!text) return reject(answer, needs_text(operation, "text"));
    services_.clipboard.write_text(*text);
    return resolve(answer);
  }
  if (operation == "clipboard|read_text") {
    // Whichever comes first answers the page: the owner's text or the deadline.
    auto answered = std::make_shared<std::atomic_flag>();
    services_.runtime.after(CLIPBOARD_READ_DEADLINE, [answer, answered] {
      if (answered->test_and_set()) return;
      reject(answer, fmt::format("the clipboard's owner did not hand over its text within {} s",
                                 CLIPBOARD_READ_DEADLINE.count()));
    });
    return services_.clipboard.read_text([answer, answered](std::optional<std::string> text) {
      if (answered->test_and_set()) return;
      if (!text) return reject(answer, "the clipboard holds no text");
      resolve(answer, std::move(*text));
    });
  }
  if (operation == "notification|is_permission_granted") return resolve(answer, true);
  if (operation == "notification|notify") {
    auto title = text_arg(args, "title");
    if (!title) return reject(answer, needs_text(operation, "title"));
    std::string body = text_arg(args, "body").value_or("");
    // The notification daemon answers over D-Bus; the page does not wait for it, so its refusal
    // has no one to go to.
    services_.runtime.spawn_blocking(
        [&shell = services_.shell, title = *title, body] { (void)shell.notify(title, body); });
    return resolve(answer);
  }
  if (operation == "autostart|enable") return settle(answer, services_.autostart.enable());
  if (operation == "autostart|disable") return settle(answer, services_.autostart.disable());
  if (operation == "autostart|is_enabled") return resolve(answer, services_.autostart.is_enabled());
  reject(answer, fmt::format("{}.{} is not available", group, name));
}

void ShellOperations::run_window(std::string_view label, std::string_view name,
                                 const PageAnswer& answer) {
  Shell& shell = services_.shell;
  WindowControls& windows = services_.windows;
  // Windows are created shown, so a hidden one was hidden by the user (the ticker toggle, its
  // hide button, a close request) or is kept in the tray. A page's request to show it, such as the
  // ticker's at load arriving late, must not undo that: only the user brings it back, through the
  // toggle or the tray. Focusing a hidden window would show it as well.
  if ((name == "show" || name == "set_focus") && !shell.is_window_visible(label)) {
    return reject(answer,
                  fmt::format("window.{} not allowed while window {} is hidden", name, label));
  }
  if (name == "minimize")
    windows.minimize(label);
  else if (name == "maximize")
    windows.maximize(label);
  else if (name == "toggle_maximize" || name == "internal_toggle_maximize")
    windows.toggle_maximize(label);
  else if (name == "is_maximized")
    return resolve(answer, windows.is_maximized(label));
  else if (name == "start_dragging")
    windows.start_dragging(label);
  else if (name == "close")
    windows.request_close(label);
  else if (name == "hide")
    return settle(answer, shell.hide_window(label));
  else if (name == "show")
    return settle(answer, shell.show_window(label));
  else if (name == "set_focus")
    shell.focus_window(label);
  else
    return reject(answer, fmt::format("window.{} is not available", name));
  resolve(answer);
}

void ShellOperations::run_store(std::string_view name, const nlohmann::json& args,
                                const PageAnswer& answer) {
  auto path = text_arg(args, "path");
  if (path != SETTINGS_STORE) {
    return reject(answer, fmt::format("store {} is not available; only {} is", path.value_or(""),
                                      SETTINGS_STORE));
  }
  StoreFile& store = services_.settings;
  if (name == "load") return settle(answer, store.load());
  // A store not loaded (never yet, or its last load failed) is loaded first, so a save never drops
  // what the file held.
  if (!store.loaded()) {
    if (auto loaded = store.load(); !loaded) return reject(answer, loaded.error());
  }
  if (name == "save") return settle(answer, store.save());
  auto key = text_arg(args, "key");
  if (!key) return reject(answer, needs_text(fmt::format("store|{}", name), "key"));
  if (name == "get") return resolve(answer, ordered(store.get(*key)));
  if (name == "set") {
    auto value = args.find("value");
    return settle(answer, store.set(*key, value == args.end() ? nlohmann::json(nullptr) : *value));
  }
  reject(answer, fmt::format("store.{} is not available", name));
}

void ShellOperations::run_updater(std::string_view name, const PageAnswer& answer) {
  Updater& updater = services_.updater;
  if (name == "check") {
    services_.runtime.spawn_blocking([&updater, answer] {
      auto found = updater.check();
      if (!found) return reject(answer, found.error());
      if (!*found) return resolve(answer);
      resolve(answer, ordered{{"version", (*found)->version},
                              {"date", (*found)->pub_date},
                              {"body", (*found)->notes}});
    });
    return;
  }
  if (name == "download_and_install") {
    services_.runtime.spawn_blocking([&updater, &shell = services_.shell, answer] {
      settle(answer, updater.download_and_install([&shell](const nlohmann::json& event) {
        shell.emit(UPDATER_PROGRESS_EVENT, event);
      }));
    });
    return;
  }
  reject(answer, fmt::format("updater.{} is not available", name));
}

}  // namespace kd
