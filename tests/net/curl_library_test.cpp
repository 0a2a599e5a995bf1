/*
 * load_curl_library opens a shared library by name and rejects one it cannot use, with a fixed
 * prefix followed by the loader's own words. The cases are a file that does not exist and a
 * library that loads but lacks curl_global_init.
 */
#include "net/curl_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd {
namespace {

TEST(CurlLibrary, ALibraryThatCannotServeSaysSoInTheLoadersWords) {
  struct Case {
    const char* name;
    const char* reason;  // part of the loader's own text
  };
  const std::vector<Case> cases = {
      {"libkickdesk-absent.so.4", "libkickdesk-absent.so.4: cannot open shared object file"},
      {"libc.so.6", "undefined symbol: curl_global_init"},
  };
  // Each case must fail, and the loader reason must appear somewhere after the prefix.
  for (const auto& [name, reason] : cases) {
    auto library = http::load_curl_library(name);

    ASSERT_FALSE(library) << name;
    EXPECT_TRUE(library.error().starts_with("the network library could not be loaded: "))
        << library.error();
    EXPECT_NE(library.error().find(reason), std::string::npos) << library.error();
  }
}

}  // namespace
}  // namespace kd
