/*
 * Loads libcurl at run time and fills a table of its function pointers. On success the library
 * handle is released rather than closed, so the pointers stay valid. Any failure closes the
 * library again through the unique_ptr's deleter.
 */
#include "net/curl_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <memory>

namespace kd::http {

namespace {

struct LibraryCloser {
  void operator()(void* library) const { dlclose(library); }
};

// Read at once after the failing call, which the loader's next call would overwrite.
std::string load_error() {
  const char* reason = dlerror();
  return fmt::format("the network library could not be loaded: {}",
                     reason != nullptr ? reason : "no reason given");
}

// Casts the looked-up symbol to the pointer type of the field it fills; a missing symbol leaves
// that field null and returns false.
template <class Function>
bool resolve(void* library, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, symbol));
  return function != nullptr;
}

}  // namespace

std::expected<CurlLibrary, std::string> load_curl_library(const char* name) {
  // RTLD_NOW resolves every symbol while loading, so a broken library fails here rather than at
  // its first call; RTLD_LOCAL keeps its symbols out of later libraries' lookups.
  std::unique_ptr<void, LibraryCloser> library(dlopen(name, RTLD_NOW | RTLD_LOCAL));
  if (!library) return std::unexpected(load_error());
  void* handle = library.get();
  CurlLibrary curl{};
  bool found = resolve(handle, "curl_global_init", curl.global_init) &&
               resolve(handle, "curl_easy_init", curl.easy_init) &&
               resolve(handle, "curl_easy_cleanup", curl.easy_cleanup) &&
               resolve(handle, "curl_easy_setopt", curl.easy_setopt) &&
               resolve(handle, "curl_easy_perform", curl.easy_perform) &&
               resolve(handle, "curl_easy_getinfo", curl.easy_getinfo) &&
               resolve(handle, "curl_easy_strerror", curl.easy_strerror) &&
               resolve(handle, "curl_slist_append", curl.slist_append) &&
               resolve(handle, "curl_slist_free_all", curl.slist_free_all) &&
               resolve(handle, "curl_url", curl.url) &&
               resolve(handle, "curl_url_cleanup", curl.url_cleanup) &&
               resolve(handle, "curl_url_set", curl.url_set) &&
               resolve(handle, "curl_url_get", curl.url_get) &&
               resolve(handle, "curl_free", curl.free);
  if (!found) return std::unexpected(load_error());
  (void)library.release();
  return curl;
}

}  // namespace kd::http
