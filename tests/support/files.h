#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace kd::test {

// The whole file as bytes; empty when it cannot be read.
std::string read_text_file(const std::filesystem::path& file);

void write_text_file(const std::filesystem::path& file, std::string_view text);

// What a write of `file` that was cut off before its rename (a killed program) leaves beside it:
// its temporary file, named as the atomic writer names it, with part of the bytes and `mode`.
void leave_partial_file(const std::filesystem::path& file, unsigned mode = 0755);

// The names in the folder.
std::set<std::string> names_in(const std::filesystem::path& folder);

}  // namespace kd::test
