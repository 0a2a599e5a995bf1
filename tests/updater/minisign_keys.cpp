/*
 * Creates a minisign key pair with the minisign command-line tool inside the object's temporary
 * directory, and signs byte strings by writing them to a file there and reading the signature file
 * back as text. The secret key never leaves that directory. base64 encodes bytes with libsodium,
 * so tests can pass keys and signatures in encoded form as well.
 */
#include "minisign_keys.h"

#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/files.h"

namespace kd::test {

namespace {

void run(const std::string& command) {
  // Output is discarded, and any nonzero exit status throws, so a missing or failing tool stops
  // the test where the key or signature is made.
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
    throw std::runtime_error("failed: " + command);
  }
}

}  // namespace

MinisignKeys::MinisignKeys() {
  // -W writes the secret key without a password, so later signing needs no prompt.
  run("minisign -G -W -p " + (dir_.path() / "key.pub").string() + " -s " +
      (dir_.path() / "key.sec").string());
}

std::string MinisignKeys::public_key() const {
  return test::read_text_file(dir_.path() / "key.pub");
}

std::string MinisignKeys::sign(const std::string& bytes, bool prehashed,
                               const std::string& trusted_comment) const {
  auto file = dir_.path() / "package";
  std::ofstream(file, std::ios::binary) << bytes;
  // Without -l the tool writes a prehashed signature, and -l asks for a legacy one. The trusted
  // comment is wrapped in single quotes, so it must not contain one itself.
  run("minisign -S " + std::string(prehashed ? "" : "-l ") + "-s " +
      (dir_.path() / "key.sec").string() + " -m " + file.string() + " -x " +
      (dir_.path() / "package.minisig").string() + " -t '" + trusted_comment + "'");
  return test::read_text_file(dir_.path() / "package.minisig");
}

std::string base64(const std::string& bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  // ENCODED_LEN counts the NUL that sodium_bin2base64 writes, so dropping the last character
  // leaves only the encoded text.
  text.pop_back();  // the terminating NUL
  return text;
}

}  // namespace kd::test
