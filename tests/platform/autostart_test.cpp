/*
 * Tests the login autostart switch: where the desktop entry file lives under XDG_CONFIG_HOME, the
 * exact Exec line that enable writes, that disable removes the file, and when is_enabled reads an
 * existing entry as on. An entry counts as on only when it runs this executable. An entry switched
 * off through Hidden or X-GNOME-Autostart-enabled reads as off, and so does one for a former
 * install path, a path that is not UTF-8, or one without its group. The environment mark that the
 * entry sets is checked last: taking it reports whether it was 1 and removes it.
 */
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

// What the entry's Exec line runs before the executable's path.
constexpr std::string_view EXEC_PREFIX =
    R"(env KICKDESK_STARTED_BY_SYSTEM=1 sh -c "exec \\"\\$0\\"" )";

// Returns the text after Exec= on the first line that starts with it, or an empty string when no
// line does; the group the line sits in is not checked.
std::string exec_line(const std::string& entry) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    // substr(5) drops the five characters of "Exec=".
    if (line.starts_with("Exec=")) return line.substr(5);
  }
  return {};
}

// Points XDG_CONFIG_HOME at a fresh directory for one test.
class AutostartTest : public ::testing::Test {
 protected:
  // config_ is declared before config_home_, so the directory exists when the variable is pointed
  // at it, and the variable is restored before the directory is removed.
  test::TempDir config_;
  test::ScopedEnv config_home_{"XDG_CONFIG_HOME", config_.path().string()};
};

TEST_F(AutostartTest, EntryLivesInTheUsersAutostartFolder) {
  auto path = autostart_entry_path();
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, config_.path() / "autostart" / "kick_desk.desktop");
}

TEST_F(AutostartTest,
       EnableWritesAnEntryThatRunsTheExecutableWithoutArgumentsMarkedAsASystemStart) {
  // autostart_entry_path reads XDG_CONFIG_HOME, so the entry lands in this test's temporary
  // folder.
  Autostart autostart(*autostart_entry_path(), "/opt/kickdesk/kick_desk");
  EXPECT_FALSE(autostart.is_enabled());
  ASSERT_TRUE(autostart.enable());
  EXPECT_TRUE(autostart.is_enabled());

  std::string entry = test::read_text_file(*autostart_entry_path());
  EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  // The path follows the prefix in double quotes; sh -c runs exec with that path as $0, so the
  // program starts with no arguments.
  EXPECT_EQ(exec_line(entry), std::string(EXEC_PREFIX) + "\"/opt/kickdesk/kick_desk\"");

  ASSERT_TRUE(autostart.enable()) << "enabling twice is fine";
  EXPECT_TRUE(autostart.is_enabled());
}

TEST_F(AutostartTest, DisableRemovesTheEntryAndAnAbsentEntryIsFine) {
  Autostart autostart(*autostart_entry_path(), "/opt/kickdesk/kick_desk");
  ASSERT_TRUE(autostart.enable());
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(std::filesystem::exists(*autostart_entry_path()));
  EXPECT_FALSE(autostart.is_enabled());
  EXPECT_TRUE(autostart.disable());
}

TEST_F(AutostartTest, ExecutablePathsWithSpecialCharactersStayOneArgument) {
  struct Case {
    std::string path;
    std::string exec;
  };
  // Each special character is escaped twice: once for the shell inside the quoted argument and
  // once for the entry file's own string escaping. A backslash therefore becomes four backslashes
  // and $ becomes \\$, while % is doubled because the Exec field keeps % for field codes.
  const std::vector<Case> cases = {
      {"/home/u/My Apps/kick_desk", R"("/home/u/My Apps/kick_desk")"},
      {"/home/u/$HOME/kick_desk", R"("/home/u/\\$HOME/kick_desk")"},
      {"/home/u/\"q\"/kick_desk", R"("/home/u/\\"q\\"/kick_desk")"},
      {"/home/u/back\\slash/kick_desk", R"("/home/u/back\\\\slash/kick_desk")"},
      {"/home/u/100%/kick_desk", R"("/home/u/100%%/kick_desk")"},
      {"/home/u/`tick`/kick_desk", R"("/home/u/\\`tick\\`/kick_desk")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(exec_line(autostart_entry_text(c.path)), std::string(EXEC_PREFIX) + c.exec);
  }
}

TEST_F(AutostartTest, AnEntrySwitchedOffByTheDesktopCountsAsDisabled) {
  Autostart autostart(*autostart_entry_path(), "/opt/kickdesk/kick_desk");
  // Appending a switch-off line to a fresh entry must make it read as off; enabling again rewrites
  // the whole file, which drops the appended line.
  for (std::string_view switch_off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    SCOPED_TRACE(std::string(switch_off));
    ASSERT_TRUE(autostart.enable());
    std::ofstream(*autostart_entry_path(), std::ios::app) << switch_off << "\n";
    EXPECT_FALSE(autostart.is_enabled());
    ASSERT_TRUE(autostart.enable()) << "enabling again rewrites the entry";
    EXPECT_TRUE(autostart.is_enabled());
  }
}

TEST_F(AutostartTest, TheProgramsEarlierEntryReadsAsOnAndSettingTheSwitchWritesTodaysForm) {
  // The earlier form ran the path through env directly, without the sh -c wrapper. It still counts
  // as on for this executable but not for another path, and enable replaces it with exactly
  // today's text.
  const std::string earlier =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=踢讯 Kickdesk\n"
      "Comment=2026 世界杯北京时间赛程与比分桌面工具（纯资讯）\n"
      "Exec=env KICKDESK_STARTED_BY_SYSTEM=1 \"/opt/kickdesk/kick_desk\"\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n";
  Autostart autostart(*autostart_entry_path(), "/opt/kickdesk/kick_desk");
  std::filesystem::create_directories(autostart_entry_path()->parent_path());
  test::write_text_file(*autostart_entry_path(), earlier);
  EXPECT_TRUE(autostart.is_enabled());
  EXPECT_FALSE(Autostart(*autostart_entry_path(), "/opt/other/kick_desk").is_enabled());

  ASSERT_TRUE(autostart.enable());
  EXPECT_EQ(test::read_text_file(*autostart_entry_path()),
            autostart_entry_text("/opt/kickdesk/kick_desk"));
  EXPECT_TRUE(autostart.is_enabled());
}

// Folder names the desktop's entry files cannot hold: they are UTF-8 text.
const std::vector<std::string> NOT_UTF8_EXECUTABLES = {
    "/home/u/caf\xE9/kick_desk",           // Latin-1
    "/home/u/\xC7\xF2\xC3\xD4/kick_desk",  // GBK
    "/home/u/\xE4\xB8/kick_desk",          // a UTF-8 sequence cut short
    "/home/u/kick_desk\xFF",
};

// For each of these paths, enable fails with AUTOSTART_UNREADABLE_PATH before creating anything,
// so the file never exists and is_enabled stays false.
TEST_F(AutostartTest, AnExecutablePathThatIsNotUtf8IsRefusedAndTheSwitchStaysOff) {
  for (const std::string& executable : NOT_UTF8_EXECUTABLES) {
    SCOPED_TRACE(testing::PrintToString(executable));
    Autostart autostart(*autostart_entry_path(), executable);
    auto enabled = autostart.enable();
    ASSERT_FALSE(enabled);
    EXPECT_EQ(enabled.error(), AUTOSTART_UNREADABLE_PATH);
    EXPECT_FALSE(std::filesystem::exists(*autostart_entry_path())) << "no entry is written";
    EXPECT_FALSE(autostart.is_enabled());
  }
}

TEST_F(AutostartTest, AnEntryThatDoesNotRunThisExecutableCountsAsDisabled) {
  const std::string executable = "/opt/kickdesk/kick_desk";
  struct Case {
    std::string name;
    std::string entry;
  };
  // Each entry is well formed or nearly so, yet none starts this executable: one names another
  // path, one a path that differs by a trailing invalid byte, one has no Exec line, and one has an
  // Exec line with no [Desktop Entry] group above it.
  const std::vector<Case> cases = {
      {"the entry of the program at its former place", autostart_entry_text("/opt/old/kick_desk")},
      {"an entry naming this path in bytes that are not UTF-8",
       autostart_entry_text("/opt/kickdesk/kick_desk\xFF")},
      {"an entry without a command", "[Desktop Entry]\nType=Application\nName=踢讯 Kickdesk\n"},
      {"not an entry file", "Exec=" + exec_line(autostart_entry_text(executable)) + "\n"},
  };
  std::filesystem::create_directories(autostart_entry_path()->parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::write_text_file(*autostart_entry_path(), c.entry);
    EXPECT_FALSE(Autostart(*autostart_entry_path(), executable).is_enabled());
  }
  // The same file holding today's text for this executable reads as on, which shows that the cases
  // above fail because of their content and not because of where the file is.
  test::write_text_file(*autostart_entry_path(), autostart_entry_text(executable));
  EXPECT_TRUE(Autostart(*autostart_entry_path(), executable).is_enabled());
}

// take_started_by_system_mark answers true only for the value 1 and removes the variable in every
// case, so a second take returns false.
TEST(StartedBySystemMark, OnlyTheEntrysMarkCountsAndTakingItClearsIt) {
  struct Case {
    const char* value;  // nullptr: unset
    bool started_by_system;
  };
  // A null value leaves the variable unset for that case.
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    test::ScopedEnv mark(STARTED_BY_SYSTEM_VARIABLE,
                         c.value ? std::optional<std::string>(c.value) : std::nullopt);
    EXPECT_EQ(take_started_by_system_mark(), c.started_by_system);
    EXPECT_EQ(std::getenv(STARTED_BY_SYSTEM_VARIABLE), nullptr);
    EXPECT_FALSE(take_started_by_system_mark()) << "a restart from here is a start by hand";
  }
}

}  // namespace
}  // namespace kd
