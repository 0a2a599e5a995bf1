#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kd::test {

// The whole file as bytes; empty when it cannot be read.
std::string read_text_file(const std::filesystem::path& file);

void write_text_file(const std::filesystem::path& file, std::string_view text);

}  // namespace kd::test
