// The entry as the desktop starts it: GLib's desktop-entry launcher reads the Exec line and runs
// it, here with a stand-in executable that writes down how it was started.
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/autostart.h"
#include "support/files.h"
#include "support/fixtures.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

// A shell script that writes the system-start mark, its argument count and its own path to
// `record`, then ends.
std::string stand_in_script(const std::filesystem::path& record) {
  const std::string partial = record.string() + ".partial";
  return "#!/bin/sh\n"
         "printf '%s %s\\n%s' \"${KICKDESK_STARTED_BY_SYSTEM:-unset}\" \"$#\" \"$0\" > '" +
         partial + "' && mv '" + partial + "' '" + record.string() + "'\n";
}

// Starts the entry file through the desktop's launcher; answers what the stand-in recorded.
std::string launch_and_wait(const std::filesystem::path& entry,
                            const std::filesystem::path& record) {
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.c_str());
  if (info == nullptr) return "the launcher cannot read the entry";
  GError* error = nullptr;
  bool launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
  g_object_unref(info);
  if (!launched) {
    std::string message = error->message;
    g_error_free(error);
    return "the launcher failed: " + message;
  }
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(10ms);
  std::string recorded = test::read_text_file(record);
  std::filesystem::remove(record);
  return recorded;
}

TEST(AutostartLaunch, TheEntryStartsTheExecutableFromAnyPathWithoutArgumentsMarkedAsASystemStart) {
  const std::vector<std::string> places = {
      "My Apps/kick_desk",     "$HOME/kick_desk",      "\"q\"/kick_desk",     "it's/kick_desk",
      "back\\slash/kick_desk", "100%/kick_desk",       "`tick`/kick_desk",    "new\nline/kick_desk",
      "tab\there/kick_desk",   "semi;#hash/kick_desk", "世界杯 球/kick_desk", "a&b|c>d/kick_desk",
      "*?[x]~(y)/kick_desk",   "a=b/kick_desk",        "bin/kick=desk",       "-dash/kick_desk",
  };
  test::TempDir dir;
  const auto record = dir.path() / "started";
  const auto entry = dir.path() / "kick_desk.desktop";
  for (const auto& place : places) {
    SCOPED_TRACE(place);
    const auto executable = dir.path() / "apps" / place;
    std::filesystem::create_directories(executable.parent_path());
    test::write_text_file(executable, stand_in_script(record));
    std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
    test::write_text_file(entry, autostart_entry_text(executable));

    EXPECT_EQ(launch_and_wait(entry, record), "1 0\n" + executable.string());
  }
}

// The desktop reads an entry file as UTF-8 text: an entry for a path that is not has no command
// it can run, so the program refuses to write one.
TEST(AutostartLaunch, AnExecutablePathThatIsNotUtf8WouldNotStartAndIsRefused) {
  test::TempDir dir;
  const auto record = dir.path() / "started";
  const auto entry = dir.path() / "kick_desk.desktop";
  const auto executable = dir.path() / "caf\xE9" / "kick_desk";
  std::filesystem::create_directories(executable.parent_path());
  test::write_text_file(executable, stand_in_script(record));
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  test::write_text_file(entry, autostart_entry_text(executable));
  EXPECT_NE(launch_and_wait(entry, record), "1 0\n" + executable.string());

  std::filesystem::remove(entry);
  auto enabled = Autostart(entry, executable).enable();
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error(), AUTOSTART_UNREADABLE_PATH);
  EXPECT_FALSE(std::filesystem::exists(entry));
}

}  // namespace
}  // namespace kd
