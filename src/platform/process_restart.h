#pragma once

#include <filesystem>
#include <string>

namespace kd {

// Replaces this process with a fresh start of the executable, with no arguments, as a start by
// hand would be. Returns only when that fails, with the reason.
std::string restart_process(const std::filesystem::path& executable);

}  // namespace kd
