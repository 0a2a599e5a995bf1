/*
 * Parses dotted versions with an optional pre-release part, orders them, and reads one platform's
 * release from an update manifest. Version::parse accepts three numbers without leading zeros;
 * operator<=> compares them in turn and then hands the pre-release texts to compare_pre_release.
 * read_update_manifest parses through read_json and requires a version that Version::parse accepts
 * and a package for the platform with a non-empty url and signature.
 */
#include "updater/manifest.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "util/json_reader.h"

namespace kd {

namespace {

// None for an empty text, a leading zero such as "01" (a lone "0" passes), any non-digit or sign,
// or a value past unsigned long; from_chars must consume the whole text.
std::optional<unsigned long> number(std::string_view text) {
  unsigned long value = 0;
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Always at least one part: "" gives [""] and "1..2" gives ["1", "", "2"].
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Pre-release identifiers compare one by one: numbers numerically and below words, words by
// their bytes; a shorter list that is a prefix of a longer one ranks lower.
std::strong_ordering compare_pre_release(std::string_view a, std::string_view b) {
  // An empty text is a release and ranks above any pre-release: for a empty and b "rc" this is
  // true <=> false, greater; two empty texts are equal.
  if (a.empty() || b.empty()) return a.empty() <=> b.empty();
  auto left = split(a, '.'), right = split(b, '.');
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    // An identifier that number rejects, such as "01" or one past unsigned long, is compared as a
    // word.
    auto l = number(left[i]), r = number(right[i]);
    if (l && r) {
      if (*l != *r) return *l <=> *r;
    } else if (l || r) {
      return l ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto order = left[i].compare(right[i]); order != 0) {
      return order <=> 0;
    }
  }
  return left.size() <=> right.size();
}

// Empty when the key is missing or its value is not a string, so a missing member and an empty one
// are treated alike.
std::string text_member(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<Version> Version::parse(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  // For "v1.2.3-rc.1+b7" core is "1.2.3" and rest "-rc.1+b7"; pre takes find('+') - 1 = 4 bytes
  // from 1, "rc.1". Without '+' the count is huge and substr keeps the rest.
  std::string_view core = text.substr(0, text.find_first_of("-+"));
  std::string_view rest = text.substr(core.size());
  std::string_view pre;
  if (rest.starts_with('-')) pre = rest.substr(1, rest.find('+') - 1);
  auto parts = split(core, '.');
  if (parts.size() != 3) return std::nullopt;
  auto major = number(parts[0]), minor = number(parts[1]), patch = number(parts[2]);
  // A '-' with nothing after it, as in "1.2.3-" or "1.2.3-+b", makes no version.
  if (!major || !minor || !patch || (rest.starts_with('-') && pre.empty())) return std::nullopt;
  return Version{*major, *minor, *patch, std::string(pre)};
}

std::strong_ordering Version::operator<=>(const Version& other) const {
  if (auto order = major <=> other.major; order != 0) return order;
  if (auto order = minor <=> other.minor; order != 0) return order;
  if (auto order = patch <=> other.patch; order != 0) return order;
  return compare_pre_release(pre_release, other.pre_release);
}

std::expected<UpdateRelease, std::string> read_update_manifest(std::string_view text,
                                                               std::string_view platform) {
  auto parsed = read_json(text);
  if (!parsed || !parsed->is_object()) {
    return std::unexpected("the update manifest is not a JSON object");
  }
  const nlohmann::json& manifest = *parsed;
  UpdateRelease release;
  release.version = text_member(manifest, "version");
  if (!Version::parse(release.version)) {
    return std::unexpected(
        fmt::format("the update manifest names no valid version: \"{}\"", release.version));
  }
  release.notes = text_member(manifest, "notes");
  release.pub_date = text_member(manifest, "pub_date");
  auto platforms = manifest.find("platforms");
  // contains is tested first because the const operator[] of nlohmann::json may be used only for
  // keys that exist.
  if (platforms == manifest.end() || !platforms->is_object() || !platforms->contains(platform) ||
      !(*platforms)[std::string(platform)].is_object()) {
    return std::unexpected(fmt::format("the update manifest has no package for {}", platform));
  }
  const auto& package = (*platforms)[std::string(platform)];
  release.url = text_member(package, "url");
  release.signature = text_member(package, "signature");
  if (release.url.empty() || release.signature.empty()) {
    return std::unexpected(
        fmt::format("the update manifest's {} package lacks its url or signature", platform));
  }
  return release;
}

}  // namespace kd
