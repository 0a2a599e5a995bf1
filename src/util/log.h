#pragma once

#include <filesystem>
#include <string_view>

namespace kd::log {

// Targets: the module path a record comes from.
inline constexpr std::string_view APP = "kick_desk_lib";
inline constexpr std::string_view SCHEMA = "kick_desk_lib::database::schema";
inline constexpr std::string_view SCHEDULE = "kick_desk_lib::services::schedule";
inline constexpr std::string_view SCORE = "kick_desk_lib::services::score";
inline constexpr std::string_view REMINDER = "kick_desk_lib::services::reminder";

inline constexpr std::size_t LOG_MAX_FILE_SIZE = 40000;

// Starts writing to standard output and to Kickdesk.log in the directory. Until then records go
// to standard output only.
void init(const std::filesystem::path& log_dir);

void error(std::string_view target, std::string_view message);
void warn(std::string_view target, std::string_view message);
void info(std::string_view target, std::string_view message);
void debug(std::string_view target, std::string_view message);

}  // namespace kd::log
