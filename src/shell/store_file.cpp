/*
 * Keeps a JSON object of settings in one file. load fills the in-memory object, get and set work
 * only in memory, and save writes the whole object back atomically. Changes made with set reach
 * the disk only through save, and get on a store that was never loaded sees whatever values_ was
 * initialised to.
 */
#include "shell/store_file.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "util/atomic_file.h"
#include "util/log.h"

namespace kd {

std::expected<void, std::string> StoreFile::load() {
  std::error_code error;
  // A failed existence check is an error, while a plain absent file starts an empty store.
  if (!std::filesystem::exists(file_, error)) {
    if (error) {
      return std::unexpected(fmt::format("cannot read {}: {}", file_.string(), error.message()));
    }
    values_ = nlohmann::json::object();
    loaded_ = true;
    return {};
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in.is_open()) return std::unexpected(fmt::format("cannot read {}", file_.string()));
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  // Content that is not an object, such as an array or broken text, is renamed to "<name>.corrupt"
  // before starting empty. The next save then cannot overwrite the only copy; if the rename fails,
  // load fails and values_ is left unchanged.
  if (!parsed.is_object()) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, error);
    if (error) {
      return std::unexpected(fmt::format("{} holds no JSON object and cannot be moved aside: {}",
                                         file_.string(), error.message()));
    }
    log::warn(log::APP, fmt::format("{} 内容无法读取，已另存为 {}", file_.filename().string(),
                                    aside.filename().string()));
    parsed = nlohmann::json::object();
  }
  values_ = std::move(parsed);
  loaded_ = true;
  return {};
}

nlohmann::json StoreFile::get(std::string_view key) const {
  auto found = values_.find(key);
  // An absent key and a stored null both come back as JSON null.
  return found == values_.end() ? nlohmann::json(nullptr) : *found;
}

void StoreFile::set(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
}

std::expected<void, std::string> StoreFile::save() const {
  std::error_code error;
  // The parent directory is created first so that the atomic write has somewhere to place the
  // file.
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) {
    return std::unexpected(
        fmt::format("cannot create {}: {}", file_.parent_path().string(), error.message()));
  }
  // The replace handler writes invalid UTF-8 as U+FFFD instead of throwing; the text ends with a
  // newline.
  return write_file_atomically(
      file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace kd
