#pragma once

#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/autostart.h"
#include "platform/page_call.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "platform/store_file.h"
#include "platform/window_controls.h"
#include "updater/updater.h"

namespace kd {

// The store files a page may open, by the name it uses.
inline constexpr std::string_view SETTINGS_STORE = "settings.json";

// The event that carries the updater's download progress to the pages.
inline constexpr std::string_view UPDATER_PROGRESS_EVENT = "updater-progress";

// The desktop's clipboard, text only.
struct ClipboardAccess {
  std::function<void(const std::string& text)> write_text;
  // Answers the clipboard's text, or none when it holds no text; the answer may come later.
  std::function<void(std::function<void(std::optional<std::string>)> done)> read_text;
};

// What the shell's own operations act on.
struct ShellServices {
  Shell& shell;
  WindowControls& windows;
  Runtime& runtime;
  StoreFile& settings;
  Autostart& autostart;
  Updater& updater;
  std::string version;
  // Hands a URL the permission check allowed to the system's default handler.
  std::function<std::expected<void, std::string>(const std::string& url)> open_url;
  // Starts the program anew in place of this process; returns only on failure.
  std::function<std::string()> restart;
  ClipboardAccess clipboard;
};

// The shell's own operations that pages call as "group|operation", each checked against the
// calling window's permissions first. Runs on the main thread; slow operations (the updater,
// notifications) answer later from the runtime.
class ShellOperations {
 public:
  explicit ShellOperations(ShellServices services) : services_(std::move(services)) {}

  void run(std::string_view label, std::string_view operation, const nlohmann::json& args,
           const PageAnswer& answer);

 private:
  void run_window(std::string_view label, std::string_view name, const PageAnswer& answer);
  void run_store(std::string_view name, const nlohmann::json& args, const PageAnswer& answer);
  void run_updater(std::string_view name, const PageAnswer& answer);

  ShellServices services_;
};

}  // namespace kd
