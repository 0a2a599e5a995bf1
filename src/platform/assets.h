#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/error.h"

namespace kd::assets {

// One front-end file as the program carries it.
struct EmbeddedAsset {
  std::string_view path;  // from the site's root, e.g. "/index.html"
  std::string_view mime_type;
  std::span<const unsigned char> compressed;  // brotli
  std::size_t size;                           // decompressed
};

// The front-end files linked into the desktop program, generated at build time from
// frontend/dist (empty when it was not built).
std::span<const EmbeddedAsset> embedded_assets();

struct Asset {
  std::string path;  // the file that answers, after the fallbacks
  std::string_view mime_type;
  std::string body;
};

class AssetTable {
 public:
  explicit AssetTable(std::span<const EmbeddedAsset> entries);

  // The file for a request path: the path itself, else the path with ".html", else the path
  // followed by "/index.html", else "/index.html", so every route of the single-page app loads
  // it. NotFound when not even "/index.html" is carried.
  Result<Asset> load(std::string_view request_path) const;

 private:
  std::unordered_map<std::string_view, const EmbeddedAsset*> by_path_;
};

}  // namespace kd::assets
