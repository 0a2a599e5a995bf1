#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kd::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;  // "ED": the signature covers the BLAKE2b-512 hash of the file
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};  // covers the signature and the comment
};

// Each reader takes the file's text, or the Base64 of that text (the form in which update
// manifests and the configuration carry them).
std::expected<PublicKey, std::string> read_public_key(std::string_view text);
std::expected<Signature, std::string> read_signature(std::string_view text);

// Succeeds only when the key made the signature and the signature covers exactly the data and
// its trusted comment.
std::expected<void, std::string> verify(const PublicKey& key, const Signature& signature,
                                        std::string_view data);

}  // namespace kd::minisign
