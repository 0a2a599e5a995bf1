/*
 * Tests the minisign key reader, signature reader and verifier using keys and signatures made
 * fresh by the minisign tool. check parses the key text, then the signature text, then verifies
 * the data, returning the first error it meets, so each case sees which stage refused. The cases
 * cover both signature forms, base64-wrapped input, altered data, a foreign key, an edited trusted
 * comment, and texts that are neither a key nor a signature.
 */
#include "updater/minisign.h"

#include <gtest/gtest.h>

#include "minisign_keys.h"

namespace kd {
namespace {

std::expected<void, std::string> check(const std::string& key_text,
                                       const std::string& signature_text, const std::string& data) {
  auto key = minisign::read_public_key(key_text);
  if (!key) return std::unexpected(key.error());
  auto signature = minisign::read_signature(signature_text);
  if (!signature) return std::unexpected(signature.error());
  return minisign::verify(*key, *signature, data);
}

class MinisignTest : public ::testing::Test {
 protected:
  test::MinisignKeys keys_;
  // The explicit length of 28 keeps the embedded NUL and the seven bytes after it, which
  // construction from the literal alone would cut off at the NUL.
  const std::string package_ = std::string(
      "\x7f"
      "ELF kick_desk 0.2.0\0payload",
      28);
};

TEST_F(MinisignTest, AcceptsWhatTheKeySignedInEveryForm) {
  for (bool prehashed : {true, false}) {
    SCOPED_TRACE(prehashed ? "prehashed" : "legacy");
    std::string signature = keys_.sign(package_, prehashed);
    EXPECT_TRUE(check(keys_.public_key(), signature, package_));
    // Key and signature files wrapped whole in base64 must also be accepted.
    auto both_base64 = check(test::base64(keys_.public_key()), test::base64(signature), package_);
    EXPECT_TRUE(both_base64) << both_base64.error();
  }
}

TEST_F(MinisignTest, RefusesAnAlteredPackage) {
  std::string signature = keys_.sign(package_);
  // One extra byte, one missing first byte and empty data must all reach verification and fail
  // with the mismatch text, not a parse error.
  for (std::string altered : {package_ + "x", package_.substr(1), std::string()}) {
    auto verified = check(keys_.public_key(), signature, altered);
    ASSERT_FALSE(verified);
    EXPECT_EQ(verified.error(), "the package does not match its signature");
  }
}

TEST_F(MinisignTest, RefusesASignatureOfAnotherKey) {
  test::MinisignKeys foreign;
  // The foreign signature parses fine; it is refused because its key does not match the trusted
  // one.
  auto verified = check(keys_.public_key(), foreign.sign(package_), package_);
  ASSERT_FALSE(verified);
  EXPECT_TRUE(verified.error().starts_with("the package was signed with another key"))
      << verified.error();
}

TEST_F(MinisignTest, RefusesAnAlteredTrustedComment) {
  std::string signature = keys_.sign(package_, true, "kick_desk 0.2.0");
  auto at = signature.find("kick_desk 0.2.0");
  ASSERT_NE(at, std::string::npos);
  // 15 is the length of "kick_desk 0.2.0", so only the comment's content changes and the file
  // stays well formed; the refusal then comes from the signature over the comment.
  signature.replace(at, 15, "kick_desk 9.9.9");
  auto verified = check(keys_.public_key(), signature, package_);
  ASSERT_FALSE(verified);
  EXPECT_EQ(verified.error(), "the signature's trusted comment has been altered");
}

TEST_F(MinisignTest, RefusesTextsThatAreNoKeyOrSignature) {
  std::string signature = keys_.sign(package_);
  for (const std::string& bad : std::vector<std::string>{
           "", "not base64 !", "untrusted comment: x\nAAAA", test::base64("hello")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(minisign::read_public_key(bad));
    EXPECT_FALSE(minisign::read_signature(bad));
  }
  // Each reader must refuse the other's file, even though both are valid minisign texts.
  EXPECT_FALSE(minisign::read_public_key(signature)) << "a signature is no key";
  EXPECT_FALSE(minisign::read_signature(keys_.public_key())) << "a key is no signature";
}

}  // namespace
}  // namespace kd
