#pragma once

#include <curl/curl.h>

#include <expected>
#include <string>

namespace kd::http {

// The libcurl functions the HTTP client calls, found in the shared library at run time: linking
// it would have the loader map libcurl and its TLS and protocol libraries at every start, before
// the window can load its page, though nothing needs them until the first request.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_free) free;
};

// Opens the shared library of that name and finds every function in it; it then stays loaded
// for the rest of the process. The error says the network library could not be loaded, in the
// loader's words.
std::expected<CurlLibrary, std::string> load_curl_library(const char* name);

}  // namespace kd::http
