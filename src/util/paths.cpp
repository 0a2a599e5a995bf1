/*
 * Finds the app's data and log directories from the environment, preferring XDG_DATA_HOME over
 * HOME.
 */
#include "util/paths.h"

#include <cstdlib>

namespace kd {

std::expected<std::filesystem::path, std::string> app_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; an empty or relative XDG_DATA_HOME falls back to HOME.
  if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / APP_IDENTIFIER;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return std::unexpected("unknown path: no home directory");
  return std::filesystem::path(home) / ".local/share" / APP_IDENTIFIER;
}

std::expected<std::filesystem::path, std::string> app_log_dir() {
  auto data = app_data_dir();
  if (!data) return data;
  return *data / "logs";
}

}  // namespace kd
