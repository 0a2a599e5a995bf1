#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace kd {

// The whole content of a regular file of at most `max_bytes`. The error is a text naming the
// file and the system's reason; a directory or any other kind of file is refused as well, and so
// is a larger file, without reading it.
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& file,
                                                        std::size_t max_bytes);

}  // namespace kd
