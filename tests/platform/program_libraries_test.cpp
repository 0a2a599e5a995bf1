// The libraries the dynamic loader maps before the program's first line runs: each one is start-up
// time spent before the window can begin loading its page.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

namespace kd {
namespace {

// The loader's list of every library the program needs, directly or through another, as its
// trace mode writes it without running the program; the failure's text when it cannot run.
std::string loader_trace(const char* program) {
  gchar** environment = g_environ_setenv(g_get_environ(), "LD_TRACE_LOADED_OBJECTS", "1", TRUE);
  gchar* argv[] = {const_cast<gchar*>(program), nullptr};
  gchar* out = nullptr;
  GError* error = nullptr;
  const bool ran = g_spawn_sync(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr, nullptr, &out,
                                nullptr, nullptr, &error);
  g_strfreev(environment);
  if (!ran) {
    std::string message = std::string("cannot run the program: ") + error->message;
    g_error_free(error);
    return message;
  }
  std::string trace = out;
  g_free(out);
  return trace;
}

TEST(ProgramLibraries, TheNetworkLibraryIsLeftForTheFirstRequest) {
#ifndef KICKDESK_PROGRAM
  GTEST_SKIP() << "the desktop program is not built";
#else
  const std::string trace = loader_trace(KICKDESK_PROGRAM);
  ASSERT_NE(trace.find("libc.so.6"), std::string::npos) << trace;  // the trace is a real one
  EXPECT_EQ(trace.find("libcurl"), std::string::npos) << trace;
#endif
}

}  // namespace
}  // namespace kd
