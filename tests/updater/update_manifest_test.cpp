/*
 * Tests how an update manifest is read and how versions are ordered. read_update_manifest takes
 * the JSON text and a platform name and returns the version, notes, date, and that platform's url
 * and signature; otherwise it returns an error naming the first thing missing. The expected errors
 * show that UPDATE_PLATFORM here is linux-x86_64. Version::parse accepts a three-part version with
 * an optional leading v, a pre-release part and build metadata, and compares versions by
 * semantic-versioning precedence.
 */
#include <gtest/gtest.h>

#include "updater/manifest.h"

namespace kd {
namespace {

TEST(UpdateManifest, ReadsThePackageOfThisPlatform) {
  auto release = read_update_manifest(R"({
    "version": "0.2.0", "notes": "修复比分刷新\n新增球队页", "pub_date": "2026-06-20T08:00:00Z",
    "platforms": {
      "windows-x86_64": {"url": "https://example.com/k.msi", "signature": "c2ln"},
      "linux-x86_64": {"url": "https://example.com/kick_desk", "signature": "bGludXg="}
    }})",
                                      UPDATE_PLATFORM);
  ASSERT_TRUE(release) << release.error();
  EXPECT_EQ(release->version, "0.2.0");
  EXPECT_EQ(release->notes, "修复比分刷新\n新增球队页");
  EXPECT_EQ(release->pub_date, "2026-06-20T08:00:00Z");
  // Only this platform's entry is taken; the windows-x86_64 entry is ignored.
  EXPECT_EQ(release->url, "https://example.com/kick_desk");
  EXPECT_EQ(release->signature, "bGludXg=");
}

TEST(UpdateManifest, NotesAndDateMayBeAbsent) {
  auto release = read_update_manifest(
      R"({"version": "v1.0.0", "platforms": {"linux-x86_64": {"url": "u", "signature": "s"}}})",
      UPDATE_PLATFORM);
  ASSERT_TRUE(release) << release.error();
  // An absent notes or pub_date field reads as an empty string, and "v1.0.0" counts as a valid
  // version.
  EXPECT_EQ(release->notes, "");
  EXPECT_EQ(release->pub_date, "");
}

TEST(UpdateManifest, RefusesManifestsWithoutAUsablePackage) {
  struct Case {
    std::string_view text;
    std::string_view error;
  };
  const Case cases[] = {
      {"", "the update manifest is not a JSON object"},
      {"[]", "the update manifest is not a JSON object"},
      {R"({"version": "soon", "platforms": {}})",
       "the update manifest names no valid version: \"soon\""},
      {R"({"platforms": {}})", "the update manifest names no valid version: \"\""},
      {R"({"version": "0.2.0", "platforms": {"windows-x86_64": {"url": "u", "signature": "s"}}})",
       "the update manifest has no package for linux-x86_64"},
      {R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"url": "u"}}})",
       "the update manifest's linux-x86_64 package lacks its url or signature"},
      {R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"url": 7, "signature": "s"}}})",
       "the update manifest's linux-x86_64 package lacks its url or signature"},
  };
  // Each case stops at the first rule it breaks: the text must be an object, then it must name a
  // parsable version, then it must have this platform's entry, then that entry needs string url
  // and signature fields.
  for (const auto& c : cases) {
    auto release = read_update_manifest(c.text, UPDATE_PLATFORM);
    ASSERT_FALSE(release) << c.text;
    EXPECT_EQ(release.error(), c.error);
  }
}

TEST(Version, OrdersReleasesAndPreReleases) {
  // Numeric identifiers compare as numbers (beta.2 < beta.11), a numeric identifier sorts before
  // an alphanumeric one (alpha.1 < alpha.beta), fewer identifiers sort first (alpha < alpha.1),
  // every pre-release sorts below its release (rc.1 < 0.1.4), and 0.1.10 sorts above 0.1.4.
  const char* ascending[] = {"0.1.3",        "0.1.4-alpha",   "0.1.4-alpha.1", "0.1.4-alpha.beta",
                             "0.1.4-beta.2", "0.1.4-beta.11", "0.1.4-rc.1",    "0.1.4",
                             "0.1.10",       "0.2.0",         "1.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto lower = Version::parse(ascending[i]), higher = Version::parse(ascending[i + 1]);
    ASSERT_TRUE(lower && higher) << ascending[i] << " " << ascending[i + 1];
    EXPECT_LT(*lower, *higher) << ascending[i] << " < " << ascending[i + 1];
  }
  // A leading v and build metadata after + do not change equality.
  EXPECT_EQ(Version::parse("v0.1.4"), Version::parse("0.1.4"));
  EXPECT_EQ(Version::parse("0.1.4+build.7"), Version::parse("0.1.4"));
}

TEST(Version, RefusesTextsThatAreNoVersion) {
  // Refused: fewer or more than three parts, a leading zero, a non-numeric core, an empty
  // pre-release after the dash, and a leading dash.
  for (const char* text :
       {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "-1.2.3", "a.b.c"}) {
    EXPECT_FALSE(Version::parse(text)) << text;
  }
}

}  // namespace
}  // namespace kd
