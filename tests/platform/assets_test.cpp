/*
 * Checks that the asset table serves embedded, Brotli-compressed front-end files by request path,
 * falls back to the index page for routes it cannot match or will not resolve, reports damaged
 * data as an error, and maps file extensions to MIME types. SmallSite compresses plain texts and
 * builds EmbeddedAsset entries that point into its own buffers. AssetTable reads those entries, so
 * a SmallSite must outlive any table built from it.
 */
#include "platform/assets.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/mime_type.h"
#include "tools/brotli_compress.h"

namespace kd::assets {
namespace {

// A small table built the way the build step builds the real one.
class SmallSite {
 public:
  // Building happens in two loops on purpose: all strings are stored first, and spans are taken
  // only after the vectors stop growing, because a push_back that reallocates compressed_ could
  // move the bytes that earlier spans point at.
  SmallSite(std::vector<std::pair<std::string, std::string>> files) {
    for (auto& [path, content] : files) {
      compressed_.push_back(tools::brotli_compress(content));
      paths_.push_back(path);
      // The uncompressed length is kept beside the compressed bytes, and each entry carries both.
      sizes_.push_back(content.size());
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      const auto& bytes = compressed_[i];
      entries_.push_back({paths_[i],
                          mime_type_for(paths_[i]),
                          {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()},
                          sizes_[i]});
    }
  }
  // The entries refer into paths_ and compressed_, so they stay usable only while this SmallSite
  // lives.
  std::span<const EmbeddedAsset> entries() const { return entries_; }

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> compressed_;
  std::vector<std::size_t> sizes_;
  std::vector<EmbeddedAsset> entries_;
};

const std::string INDEX = "<!doctype html><title>踢讯 Kickdesk</title><div id=\"root\"></div>";
const std::string LOGO = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
// The script is padded to 5024 bytes: 24 characters of code followed by 5000 semicolons.
const std::string SCRIPT = "console.log('kickdesk');" + std::string(5000, ';');
const std::string ABOUT = "<p>about</p>";
const std::string GUIDE = "<p>guide</p>";

SmallSite site() {
  return SmallSite({{"/index.html", INDEX},
                    {"/logo.svg", LOGO},
                    {"/assets/x.js", SCRIPT},
                    {"/about.html", ABOUT},
                    {"/guide/index.html", GUIDE}});
}

// One lookup holds the request as given, the path the table should answer with, its MIME type, and
// the uncompressed text expected; body refers to one of the constants above, which outlive every
// case.
struct LookupCase {
  std::string_view request;
  std::string_view served;
  std::string_view mime_type;
  const std::string& body;
};

TEST(Assets, PathsAndFallbacks) {
  auto files = site();
  AssetTable table(files.entries());
  // Unknown routes, a missing hashed asset, paths climbing with .., and a path with an embedded
  // NUL all get the index page rather than an error. /about and /guide resolve to an .html file or
  // to a folder's index, and a request without its leading slash is still found.
  const LookupCase cases[] = {
      {"/logo.svg", "/logo.svg", "image/svg+xml", LOGO},
      {"/assets/x.js", "/assets/x.js", "text/javascript", SCRIPT},
      {"/index.html", "/index.html", "text/html", INDEX},
      {"/", "/index.html", "text/html", INDEX},
      {"", "/index.html", "text/html", INDEX},
      {"/standings", "/index.html", "text/html", INDEX},
      {"/scores", "/index.html", "text/html", INDEX},
      {"/about", "/about.html", "text/html", ABOUT},
      {"/guide", "/guide/index.html", "text/html", GUIDE},
      {"/guide/", "/guide/index.html", "text/html", GUIDE},
      {"logo.svg", "/logo.svg", "image/svg+xml", LOGO},
      {"/assets/missing-1a2b3c.js", "/index.html", "text/html", INDEX},
      {"/../logo.svg", "/index.html", "text/html", INDEX},
      {"/assets/../../etc/passwd", "/index.html", "text/html", INDEX},
      {std::string_view("/logo.svg\0.html", 15), "/index.html", "text/html", INDEX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request));
    auto asset = table.load(c.request);
    // The error message is printed so that a lookup which fails shows why.
    ASSERT_TRUE(asset) << asset.error().message();
    EXPECT_EQ(asset->path, c.served);
    EXPECT_EQ(asset->mime_type, c.mime_type);
    EXPECT_EQ(asset->body, c.body);
  }
}

TEST(Assets, EmptyTableFindsNothing) {
  // With no entries there is no index to fall back to either, so the answer is a NotFound error.
  AssetTable table({});
  auto asset = table.load("/standings");
  ASSERT_FALSE(asset);
  EXPECT_EQ(asset.error().kind(), ErrorKind::NotFound);
}

TEST(Assets, DamagedDataIsAnErrorNotAPage) {
  static const unsigned char garbage[] = {0xff, 0xfe, 0x00, 0x42};
  // The claimed size of 100 does not match what the four bytes hold, so the load must fail with a
  // message naming the file.
  const EmbeddedAsset entries[] = {{"/index.html", "text/html", garbage, 100}};
  AssetTable table(entries);

  auto asset = table.load("/");

  ASSERT_FALSE(asset);
  EXPECT_EQ(asset.error().message(), "front-end file /index.html is damaged");
}

TEST(MimeType, ByExtension) {
  // Matching ignores case, and a dot inside a folder name or an unknown extension gives
  // application/octet-stream.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-4f3a.js", "text/javascript"},
      {"/assets/index-9c1d.css", "text/css"},
      {"/logo.svg", "image/svg+xml"},
      {"/fonts/rajdhani-500.ttf", "font/ttf"},
      {"/LOGO.SVG", "image/svg+xml"},
      {"/assets.v2/README", "application/octet-stream"},
      {"/data.bin", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(mime_type_for(path), type) << path;
}

}  // namespace
}  // namespace kd::assets
