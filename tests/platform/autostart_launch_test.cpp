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

// Puts the stand-in at `executable`.
std::filesystem::path stand_in(const std::filesystem::path& executable,
                               const std::filesystem::path& record) {
  std::filesystem::create_directories(executable.parent_path());
  test::write_text_file(executable, stand_in_script(record));
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  return executable;
}

// What a login starts of the entry, decided as GNOME's session manager decides it: GLib reads the
// entry; one whose X-GNOME-Autostart-enabled is present but not true to GLib, or whose Hidden is,
// is skipped; the rest is launched.
std::string start_at_login(const std::filesystem::path& entry,
                           const std::filesystem::path& record) {
  g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(entry.c_str());
  if (info == nullptr) return "the desktop cannot read the entry";
  if (g_desktop_app_info_has_key(info, "X-GNOME-Autostart-enabled") &&
      !g_desktop_app_info_get_boolean(info, "X-GNOME-Autostart-enabled")) {
    return "switched off";
  }
  if (g_desktop_app_info_get_is_hidden(info)) return "hidden";
  return launch_and_wait(entry, record);
}

// The part of today's Exec line that the entries the program wrote before did not have: env ran
// the executable itself.
constexpr std::string_view SHELL_PART = R"(sh -c "exec \\"\\$0\\"" )";

std::string earlier_entry_text(const std::filesystem::path& executable) {
  std::string entry = autostart_entry_text(executable);
  auto shell = entry.find(SHELL_PART);
  return shell == std::string::npos ? entry : entry.erase(shell, SHELL_PART.size());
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
    const auto executable = stand_in(dir.path() / "apps" / place, record);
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
  const auto executable = stand_in(dir.path() / "caf\xE9" / "kick_desk", record);
  test::write_text_file(entry, autostart_entry_text(executable));
  EXPECT_NE(launch_and_wait(entry, record), "1 0\n" + executable.string());

  std::filesystem::remove(entry);
  auto enabled = Autostart(entry, executable).enable();
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error(), AUTOSTART_UNREADABLE_PATH);
  EXPECT_FALSE(std::filesystem::exists(entry));
}

// The switch is on exactly where a login starts this executable as a start by the system. GLib's
// key-file reader ignores blanks around keys and values and CR line ends, keeps the last of a
// repeated key, reads only the entry's own group, and takes "true" and "1" (not "True") as true.
TEST(AutostartLaunch, TheSwitchReadsAHandEditedEntryAsALoginStartsIt) {
  test::TempDir dir;
  const auto record = dir.path() / "started";
  const auto entry = dir.path() / "kick_desk.desktop";
  const auto executable = stand_in(dir.path() / "apps" / "kick_desk", record);
  const auto other = stand_in(dir.path() / "apps" / "other", record);
  const std::string today = autostart_entry_text(executable);
  auto with = [&](std::string_view lines) { return today + std::string(lines) + "\n"; };
  // Today's entry with its line of `key` put as `line`.
  auto line_as = [&](std::string_view key, std::string_view line) {
    std::string text = today;
    auto start = text.find("\n" + std::string(key) + "=") + 1;
    return text.replace(start, text.find('\n', start) - start, line);
  };
  auto enabled_as = [&](std::string_view line) {
    return line_as("X-GNOME-Autostart-enabled", line);
  };
  auto crlf = [](std::string_view text) {
    std::string lines;
    for (char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
  };

  struct Case {
    std::string name;
    std::string entry;
    bool on;
  };
  const std::vector<Case> cases = {
      {"as the program writes it", today, true},
      {"Hidden=true", with("Hidden=true"), false},
      {"Hidden = true", with("Hidden = true"), false},
      {"Hidden<tab>=<tab>true", with("Hidden\t=\ttrue"), false},
      {"indented Hidden=true", with("  Hidden=true"), false},
      {"Hidden=1", with("Hidden=1"), false},
      {"Hidden=True, no boolean to GLib", with("Hidden=True"), true},
      {"Hidden=false", with("Hidden=false"), true},
      {"Hidden=true, then Hidden=false", with("Hidden=true\nHidden=false"), true},
      {"Hidden=true in another group", with("[Desktop Action quit]\nName=退出\nHidden=true"), true},
      {"Hidden=true, CRLF line ends", crlf(with("Hidden=true")), false},
      {"X-GNOME-Autostart-enabled=false", enabled_as("X-GNOME-Autostart-enabled=false"), false},
      {"X-GNOME-Autostart-enabled = false", enabled_as("X-GNOME-Autostart-enabled = false"), false},
      {"X-GNOME-Autostart-enabled<tab>=<tab>false",
       enabled_as("X-GNOME-Autostart-enabled\t=\tfalse"), false},
      {"X-GNOME-Autostart-enabled=0", enabled_as("X-GNOME-Autostart-enabled=0"), false},
      {"X-GNOME-Autostart-enabled=False, no boolean to GLib",
       enabled_as("X-GNOME-Autostart-enabled=False"), false},
      {"X-GNOME-Autostart-enabled=True, no boolean to GLib",
       enabled_as("X-GNOME-Autostart-enabled=True"), false},
      {"X-GNOME-Autostart-enabled=1", enabled_as("X-GNOME-Autostart-enabled=1"), true},
      {"X-GNOME-Autostart-enabled left out", enabled_as(""), true},
      {"X-GNOME-Autostart-enabled=false, CRLF line ends",
       crlf(enabled_as("X-GNOME-Autostart-enabled=false")), false},
      {"the program's earlier Exec", earlier_entry_text(executable), true},
      {"another program's Exec", line_as("Exec", "Exec=\"" + other.string() + "\""), false},
      {"no [Desktop Entry] group", today.substr(today.find('\n') + 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::write_text_file(entry, c.entry);
    EXPECT_EQ(start_at_login(entry, record) == "1 0\n" + executable.string(), c.on) << "at login";
    EXPECT_EQ(Autostart(entry, executable).is_enabled(), c.on) << "on the switch";
  }
}

// env took a path holding "=" for one more variable, so an earlier entry for such a path never
// started the program.
TEST(AutostartLaunch, TheProgramsEarlierEntryReadsAsOnWhereverItStartsTheProgram) {
  const std::vector<std::string> places = {"My Apps/kick_desk",     "$HOME/kick_desk",
                                           "back\\slash/kick_desk", "100%/kick_desk",
                                           "new\nline/kick_desk",   "a=b/kick_desk"};
  test::TempDir dir;
  const auto record = dir.path() / "started";
  const auto entry = dir.path() / "kick_desk.desktop";
  for (const auto& place : places) {
    SCOPED_TRACE(place);
    const auto executable = stand_in(dir.path() / "apps" / place, record);
    test::write_text_file(entry, earlier_entry_text(executable));
    bool started = launch_and_wait(entry, record) == "1 0\n" + executable.string();
    EXPECT_EQ(Autostart(entry, executable).is_enabled(), started);
  }
}

}  // namespace
}  // namespace kd
