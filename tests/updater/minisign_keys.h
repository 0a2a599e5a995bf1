#pragma once

#include <filesystem>
#include <string>

#include "support/fixtures.h"

namespace kd::test {

// A minisign key pair made for one test with the minisign tool; its secret key lives only in the
// test's temporary directory.
class MinisignKeys {
 public:
  MinisignKeys();
  // The public key file's text.
  std::string public_key() const;
  // The signature file's text for the bytes; legacy signatures cover the bytes themselves,
  // prehashed ones their BLAKE2b-512 hash.
  std::string sign(const std::string& bytes, bool prehashed = true,
                   const std::string& trusted_comment = "kick_desk 0.2.0") const;

 private:
  TempDir dir_;
};

std::string base64(const std::string& bytes);

}  // namespace kd::test
