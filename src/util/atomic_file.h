#pragma once

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kd {

// Replaces the file with the bytes so that a reader, or a crash at any moment, sees either the
// old file whole or the new one whole: the bytes go to a temporary file in the same directory,
// are flushed to disk, and the temporary file is renamed over the target. The error is a text
// naming the file and the system's reason.
std::expected<void, std::string> write_file_atomically(const std::filesystem::path& file,
                                                       std::string_view bytes, mode_t mode = 0644);

// Removes what writes of the file left when they were cut off before their rename (the program
// was killed, say): regular files of this user beside the file, named as those writes name their
// temporary files. Nothing else is touched, so the caller must know that no write of the file is
// under way.
void remove_partial_files(const std::filesystem::path& file);

// Creates the folder of the file, and those above it, where they are missing. The error names
// the folder and the system's reason.
std::expected<void, std::string> create_parent_folders(const std::filesystem::path& file);

}  // namespace kd
