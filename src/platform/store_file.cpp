#include "platform/store_file.h"

#include <fmt/format.h>

#include <optional>

#include "util/atomic_file.h"
#include "util/json_reader.h"
#include "util/log.h"
#include "util/read_file.h"

namespace kd {

std::expected<void, std::string> StoreFile::load() {
  // Until a load succeeds the store holds nothing of the file, and is loaded again before it is
  // used: a save never replaces the file with less than it held.
  values_ = nlohmann::json::object();
  loaded_ = false;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    if (error) {
      return std::unexpected(fmt::format("cannot read {}: {}", file_.string(), error.message()));
    }
    loaded_ = true;
    return {};
  }
  // Damage is what was read and is no JSON object (no JSON, nested past the limit), and what
  // never reads as one (no regular file, larger than any settings file): it is moved aside, so
  // that the user's other settings can still be saved. A file the system could not open or read
  // this time (no descriptor free, an I/O error) is no damage: it stays where it is and the next
  // load reads it again.
  nlohmann::json parsed = nlohmann::json::object();
  std::optional<std::string> damage;
  if (auto text = read_whole_file(file_, MAX_STORE_FILE_BYTES); !text) {
    if (text.error().failure == ReadFailure::CannotRead) {
      return std::unexpected(text.error().message);
    }
    damage = text.error().message;
  } else if (auto value = read_json(*text); !value) {
    damage = value.error();
  } else if (!value->is_object()) {
    damage = "no JSON object";
  } else {
    parsed = std::move(*value);
  }
  if (damage) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, error);
    if (error) {
      return std::unexpected(fmt::format("{} cannot be read ({}) nor moved aside: {}",
                                         file_.string(), *damage, error.message()));
    }
    log::warn(log::APP, fmt::format("{} 内容无法读取，已另存为 {}: {}", file_.filename().string(),
                                    aside.filename().string(), *damage));
  }
  values_ = std::move(parsed);
  loaded_ = true;
  return {};
}

nlohmann::json StoreFile::get(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nlohmann::json(nullptr) : *found;
}

std::expected<void, std::string> StoreFile::set(const std::string& key, nlohmann::json value) {
  auto found = values_.find(key);
  std::optional<nlohmann::json> before;
  if (found != values_.end()) before = std::move(*found);
  values_[key] = std::move(value);
  if (auto fits = fits_in_file(file_text()); !fits) {
    if (before)
      values_[key] = std::move(*before);
    else
      values_.erase(key);
    return std::unexpected(fmt::format("the value of `{}` is not kept: {}", key, fits.error()));
  }
  return {};
}

std::expected<void, std::string> StoreFile::save() const {
  std::string content = file_text();
  if (auto fits = fits_in_file(content); !fits) return fits;
  if (auto created = create_parent_folders(file_); !created) return created;
  return write_file_atomically(file_, content);
}

std::string StoreFile::file_text() const {
  // Indented for a person to read; where that would not fit, compact and without the closing
  // newline, so that a file that loaded (written compactly by hand up to the limit, say) can be
  // saved again.
  std::string indented =
      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (indented.size() <= MAX_STORE_FILE_BYTES) return indented;
  return values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::expected<void, std::string> StoreFile::fits_in_file(const std::string& content) const {
  // The next load sets a larger file aside, and everything in it would be lost.
  if (content.size() <= MAX_STORE_FILE_BYTES) return {};
  return std::unexpected(fmt::format("{} would grow past {} MiB", file_.filename().string(),
                                     MAX_STORE_FILE_BYTES >> 20));
}

}  // namespace kd
