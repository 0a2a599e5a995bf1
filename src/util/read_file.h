#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace kd {

// Why a file could not be read whole.
enum class ReadFailure {
  // The system could not open or read it this time (no descriptor free, an I/O error, no
  // permission): the same file may read well later.
  CannotRead,
  // What is there is no regular file, or is larger than allowed: it reads no better later.
  Unfit,
};

struct ReadFileError {
  ReadFailure failure;
  // Names the file and the reason.
  std::string message;
};

// The whole content of a regular file of at most `max_bytes`. A directory or any other kind of
// file is refused as unfit, and so is a larger file, without reading it.
std::expected<std::string, ReadFileError> read_whole_file(const std::filesystem::path& file,
                                                          std::size_t max_bytes);

}  // namespace kd
