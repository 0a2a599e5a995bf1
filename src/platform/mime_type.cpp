/*
 * Maps a file path to a MIME type by the text after the last dot of its final path segment,
 * compared with a fixed table once ASCII capitals are folded to lower case.
 */
#include "platform/mime_type.h"

#include <string>
#include <utility>

namespace kd {

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> TYPES[] = {
      {"html", "text/html"},       {"htm", "text/html"},         {"js", "text/javascript"},
      {"mjs", "text/javascript"},  {"css", "text/css"},          {"json", "application/json"},
      {"map", "application/json"}, {"svg", "image/svg+xml"},     {"png", "image/png"},
      {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},       {"gif", "image/gif"},
      {"webp", "image/webp"},      {"ico", "image/x-icon"},      {"ttf", "font/ttf"},
      {"otf", "font/otf"},         {"woff", "font/woff"},        {"woff2", "font/woff2"},
      {"txt", "text/plain"},       {"wasm", "application/wasm"},
  };
  // Only the last segment counts, so "a.b/file" has no extension and gets the fallback type.
  auto slash = path.rfind('/');
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension;
  // Only A to Z are lowered and other bytes, UTF-8 included, stay as they are, so "Logo.PNG" gives
  // "png" and matches image/png.
  for (char c : name.substr(dot + 1)) {
    extension += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  for (const auto& [known, type] : TYPES) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace kd
