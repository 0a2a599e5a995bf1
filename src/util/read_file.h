#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace kd {

// The whole content of a regular file. The error is a text naming the file and the system's
// reason; a directory or any other kind of file is refused as well.
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace kd
