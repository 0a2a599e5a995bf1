/*
 * Serves the front-end files carried brotli-compressed in the program. AssetTable indexes the
 * entries by path once, keeping views of their paths and pointers into the span, so the entries
 * must outlive the table; load tries the fallback paths in order and decompresses the first one it
 * finds into a new string.
 */
#include "platform/assets.h"

#include <brotli/decode.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>

namespace kd::assets {

namespace {

Result<std::string> decompress(const EmbeddedAsset& asset) {
  std::string body(asset.size, '\0');
  std::size_t written = body.size();
  auto* out = reinterpret_cast<std::uint8_t*>(body.data());
  auto status =
      BrotliDecoderDecompress(asset.compressed.size(), asset.compressed.data(), &written, out);
  // The buffer holds exactly the recorded size, so output that ends short or would need more room
  // both count as damage.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || written != asset.size) {
    return fail(AppError::custom(fmt::format("front-end file {} is damaged", asset.path)));
  }
  return body;
}

}  // namespace

AssetTable::AssetTable(std::span<const EmbeddedAsset> entries) {
  for (const auto& entry : entries) by_path_.emplace(entry.path, &entry);
}

Result<Asset> AssetTable::load(std::string_view request_path) const {
  std::string path =
      request_path.starts_with('/') ? std::string(request_path) : "/" + std::string(request_path);
  const std::string directory = path.ends_with('/') ? path : path + "/";
  const std::array<std::string, 4> candidates = {path, path + ".html", directory + "index.html",
                                                 "/index.html"};
  for (const auto& candidate : candidates) {
    auto found = by_path_.find(candidate);
    if (found == by_path_.end()) continue;
    const EmbeddedAsset& asset = *found->second;
    // A damaged entry fails the whole load and does not fall through to the next candidate.
    std::string body = TRY(decompress(asset));
    return Asset{.path = candidate, .mime_type = asset.mime_type, .body = std::move(body)};
  }
  return fail(AppError::not_found(fmt::format("front-end file {}", request_path)));
}

}  // namespace kd::assets
