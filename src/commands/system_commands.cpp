/*
 * Answers greet and get_system_info; the latter reports the build's OS and architecture, which are
 * fixed at compile time, along with the app version and the data directory.
 */
#include "commands/system_commands.h"

#include <fmt/format.h>

#include "util/paths.h"
#include "util/utf8.h"

namespace kd {

namespace {

// What this build runs on.
#if defined(__linux__)
constexpr std::string_view BUILD_OS = "linux";
#endif
#if defined(__x86_64__)
// Only x86_64 and aarch64 define BUILD_ARCH, and only Linux defines BUILD_OS, so a build for any
// other target fails to compile where they are used.
constexpr std::string_view BUILD_ARCH = "x86_64";
#elif defined(__aarch64__)
constexpr std::string_view BUILD_ARCH = "aarch64";
#endif

struct SystemInfo {
  std::string os;
  std::string arch;
  std::string app_version;
  std::string data_dir;
};

nlohmann::ordered_json system_info_json(const SystemInfo& info) {
  nlohmann::ordered_json object;
  object["os"] = info.os;
  object["arch"] = info.arch;
  object["appVersion"] = info.app_version;
  object["dataDir"] = info.data_dir;
  return object;
}

// A data directory that cannot be found is reported as the text unknown; a path that is found is
// converted to UTF-8 lossily.
SystemInfo system_info(const AppHandle& app) {
  auto dir = app_data_dir();
  return {std::string(BUILD_OS), std::string(BUILD_ARCH), std::string(app.version()),
          dir ? to_utf8_lossy(dir->native()) : "unknown"};
}

Reply greet_command(const CommandArgs& args) {
  auto name = TRY(args.text("name"));
  // Built as it stands, without the prefix that INVALID_INPUT errors carry elsewhere.
  if (name.empty()) return Rejection(serialize_error_payload({"INVALID_INPUT", "名称不能为空"}));
  return nlohmann::ordered_json(fmt::format("Hello, {}! 来自 C++ 后端的问候!", name));
}

Reply get_system_info_command(const CommandArgs& args) {
  return system_info_json(system_info(args.app()));
}

}  // namespace

void register_system_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("greet", greet_command);
  dispatcher.register_body("get_system_info", get_system_info_command);
}

}  // namespace kd
