#include "platform/store_file.h"

#include <fmt/format.h>

#include <optional>

#include "util/atomic_file.h"
#include "util/json_reader.h"
#include "util/log.h"
#include "util/read_file.h"

namespace kd {

std::expected<void, std::string> StoreFile::load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    if (error) {
      return std::unexpected(fmt::format("cannot read {}: {}", file_.string(), error.message()));
    }
    values_ = nlohmann::json::object();
    loaded_ = true;
    return {};
  }
  // Whatever cannot be read as a JSON object (unreadable, no JSON, nested past the limit) is
  // damage: moved aside so that the user's other settings can still be saved.
  nlohmann::json parsed = nlohmann::json::object();
  std::optional<std::string> damage;
  if (auto text = read_whole_file(file_); !text) {
    damage = text.error();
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

void StoreFile::set(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
}

std::expected<void, std::string> StoreFile::save() const {
  if (auto created = create_parent_folders(file_); !created) return created;
  return write_file_atomically(
      file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace kd
