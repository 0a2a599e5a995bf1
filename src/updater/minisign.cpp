/*
 * Reads minisign public keys and signatures, given as the file text or its Base64, and verifies
 * data with them through libsodium. file_lines turns either form into lines; the readers decode
 * the Base64 lines, check their lengths and algorithm bytes and copy the fields into fixed arrays.
 * verify refuses another key id, checks the Ed25519 signature over the data or its BLAKE2b hash,
 * and then the global signature over the signature and the trusted comment.
 */
#include "updater/minisign.h"

#include <fmt/format.h>
#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

namespace kd::minisign {

namespace {

constexpr std::string_view UNTRUSTED = "untrusted comment:";
constexpr std::string_view TRUSTED = "trusted comment: ";

bool ready() {
  // A function-local static, so sodium_init runs once even with calls from several threads; a
  // failure is remembered and every later call answers false.
  static const bool initialised = sodium_init() >= 0;
  return initialised;
}

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  if (!ready()) return std::nullopt;
  // Room for the decoded bytes: 4 characters give at most 3 bytes, so 56 characters leave 45 bytes
  // for a 42-byte key.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // end must reach the end of the text, so trailing characters that are not Base64 fail the decode
  // instead of being dropped.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                        &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The file's lines without line ends; a text that is not yet a file is first decoded from Base64.
std::optional<std::vector<std::string>> file_lines(std::string_view text) {
  // Trailing line ends and spaces go first, so a Base64 text copied with a newline still decodes.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  std::string decoded;
  // A text that begins with the untrusted comment is taken as the file; anything else must decode
  // to such a text.
  if (!text.starts_with(UNTRUSTED)) {
    auto bytes = decode_base64(text);
    if (!bytes) return std::nullopt;
    decoded.assign(bytes->begin(), bytes->end());
    text = decoded;
    if (!text.starts_with(UNTRUSTED)) return std::nullopt;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets a text ending in '\n' yield a last empty line, which is removed below with any
  // other empty lines at the end.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string hex_id(const std::array<std::uint8_t, 8>& id) {
  // Minisign prints the key id as a little-endian 64-bit number.
  std::string text;
  // Id bytes 01 02 03 04 05 06 07 08 print as "0807060504030201".
  for (auto it = id.rbegin(); it != id.rend(); ++it) text += fmt::format("{:02X}", *it);
  return text;
}

}  // namespace

std::expected<PublicKey, std::string> read_public_key(std::string_view text) {
  auto lines = file_lines(text);
  // Exactly two lines: the untrusted comment and the Base64 of 42 bytes, "Ed", the 8-byte key id
  // at offset 2 and the 32-byte key at offset 10.
  if (!lines || lines->size() != 2) return std::unexpected("the public key is not a minisign key");
  auto bytes = decode_base64((*lines)[1]);
  if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    return std::unexpected("the public key is not a minisign Ed25519 key");
  }
  PublicKey key;
  std::memcpy(key.key_id.data(), bytes->data() + 2, 8);
  std::memcpy(key.key.data(), bytes->data() + 10, 32);
  return key;
}

std::expected<Signature, std::string> read_signature(std::string_view text) {
  auto lines = file_lines(text);
  // Four lines: untrusted comment, Base64 of 74 bytes ("Ed" or "ED", 8-byte key id, 64-byte
  // signature), trusted comment, and Base64 of the 64-byte global signature.
  if (!lines || lines->size() != 4 || !(*lines)[2].starts_with(TRUSTED)) {
    return std::unexpected("the signature is not a minisign signature");
  }
  auto bytes = decode_base64((*lines)[1]);
  auto global = decode_base64((*lines)[3]);
  if (!bytes || bytes->size() != 74 || (*bytes)[0] != 'E' ||
      ((*bytes)[1] != 'd' && (*bytes)[1] != 'D') || !global || global->size() != 64) {
    return std::unexpected("the signature is not a minisign Ed25519 signature");
  }
  Signature signature;
  signature.prehashed = (*bytes)[1] == 'D';
  std::memcpy(signature.key_id.data(), bytes->data() + 2, 8);
  std::memcpy(signature.signature.data(), bytes->data() + 10, 64);
  // Everything after "trusted comment: " is kept as is, since verify checks the global signature
  // against exactly this text.
  signature.trusted_comment = (*lines)[2].substr(TRUSTED.size());
  std::memcpy(signature.global_signature.data(), global->data(), 64);
  return signature;
}

std::expected<void, std::string> verify(const PublicKey& key, const Signature& signature,
                                        std::string_view data) {
  if (!ready()) return std::unexpected("the signature library cannot start");
  // Compared before any cryptography so that a package signed with another key gets a message
  // naming both ids.
  if (signature.key_id != key.key_id) {
    return std::unexpected(fmt::format("the package was signed with another key ({}, expected {})",
                                       hex_id(signature.key_id), hex_id(key.key_id)));
  }
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  const auto* message = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t message_size = data.size();
  // For "ED" the signed message is the unkeyed BLAKE2b hash of the data,
  // crypto_generichash_BYTES_MAX (64) bytes, not the data itself.
  if (signature.prehashed) {
    crypto_generichash(hash.data(), hash.size(), message, message_size, nullptr, 0);
    message = hash.data();
    message_size = hash.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), message, message_size,
                                  key.key.data()) != 0) {
    return std::unexpected("the package does not match its signature");
  }
  // The 64 signature bytes followed by the comment text, so altering either fails here even after
  // the data check passed.
  std::string signed_comment(reinterpret_cast<const char*>(signature.signature.data()),
                             signature.signature.size());
  signed_comment += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(signed_comment.data()),
                                  signed_comment.size(), key.key.data()) != 0) {
    return std::unexpected("the signature's trusted comment has been altered");
  }
  return {};
}

}  // namespace kd::minisign
