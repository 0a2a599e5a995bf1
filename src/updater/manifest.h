#pragma once

#include <compare>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// The platform key of this build in an update manifest's `platforms`.
inline constexpr std::string_view UPDATE_PLATFORM = "linux-x86_64";

// What an update manifest offers for one platform:
//   {"version": "0.2.0", "notes": "…", "pub_date": "2026-06-20T08:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://…", "signature": "<Base64 of the .minisig>"}}}
struct UpdateRelease {
  std::string version;
  std::string notes;     // may be empty
  std::string pub_date;  // may be empty
  std::string url;
  std::string signature;
};

std::expected<UpdateRelease, std::string> read_update_manifest(std::string_view text,
                                                               std::string_view platform);

// "1.2.3" with an optional leading "v" and an optional "-pre.release" part; none when the text is
// no such version.
struct Version {
  unsigned long major = 0, minor = 0, patch = 0;
  std::string pre_release;  // empty for a release; a release ranks above its pre-releases

  static std::optional<Version> parse(std::string_view text);
  std::strong_ordering operator<=>(const Version& other) const;
  bool operator==(const Version& other) const = default;
};

}  // namespace kd
