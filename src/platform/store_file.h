#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kd {

// Far above any real settings file: a larger one is set aside unread.
inline constexpr std::size_t MAX_STORE_FILE_BYTES = std::size_t{1} << 20;

// The front end's key-value store: one JSON object, changed in memory and written to its file
// when saved. Not thread-safe; the shell uses it from its main thread.
class StoreFile {
 public:
  explicit StoreFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  // Whether the last load succeeded; until then the store holds nothing of its file.
  bool loaded() const { return loaded_; }

  // Reads the file, replacing what is in memory; an absent file is an empty store. A file that
  // holds no JSON object, or is larger than MAX_STORE_FILE_BYTES, is moved aside to
  // "<name>.corrupt" (and a warning logged), and the store starts empty: the user's other
  // settings can still be saved and nothing is lost. A file that could not be opened or read
  // (no descriptor free, an I/O error) is left where it is, and the load fails with the reason.
  std::expected<void, std::string> load();

  // The stored value, null when the key is absent.
  nlohmann::json get(std::string_view key) const;
  // Refused, keeping what the store held, when the file would grow past MAX_STORE_FILE_BYTES:
  // whatever is saved must load again.
  std::expected<void, std::string> set(const std::string& key, nlohmann::json value);
  // Writes the whole store, replacing the file atomically: indented, or compact where the
  // indented text would be larger than MAX_STORE_FILE_BYTES; refused when even that would be.
  std::expected<void, std::string> save() const;

 private:
  std::string file_text() const;
  std::expected<void, std::string> fits_in_file(const std::string& content) const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  bool loaded_ = false;
};

}  // namespace kd
