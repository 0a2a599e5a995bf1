#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace kd {

inline constexpr const char* APP_IDENTIFIER = "com.kickdesk.app";

// ${XDG_DATA_HOME:-$HOME/.local/share}/com.kickdesk.app; an error text when neither is set.
std::expected<std::filesystem::path, std::string> app_data_dir();
// The data directory + "/logs".
std::expected<std::filesystem::path, std::string> app_log_dir();

}  // namespace kd
