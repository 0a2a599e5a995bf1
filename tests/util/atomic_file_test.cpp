#include "util/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/fixtures.h"

namespace kd {
namespace {

// Only what a cut-off write of this file leaves is removed: a regular file of this user, beside
// the file, named as the write names its temporary file.
TEST(AtomicFile, RemovingPartialFilesRemovesOnlyThoseOfCutOffWritesOfTheFile) {
  test::TempDir dir;
  test::TempDir elsewhere;
  const auto file = dir.path() / "kick_desk";
  test::write_text_file(file, "old build");
  const auto target = elsewhere.path() / "target";
  test::write_text_file(target, "linked to");

  struct Kept {
    std::string name;
    std::string why;
  };
  const std::vector<Kept> kept_files = {
      {".kick_desk.notes", "five characters after the name"},
      {".kick_desk.Ab3xZ9q", "seven characters after the name"},
      {".kick_desk.Ab-xZ9", "a character a temporary name never has"},
      {".kick_desk.", "nothing after the name"},
      {"kick_desk.Ab3xZ9", "not hidden"},
      {".kick_desk.Ab3xZ9.bak", "more after the temporary name"},
      {".other_tool.Ab3xZ9", "another program's partial file"},
      {".settings.json.Ab3xZ9", "another file's partial file"},
  };
  for (const Kept& k : kept_files) test::write_text_file(dir.path() / k.name, k.why);
  std::filesystem::create_directory(dir.path() / ".kick_desk.Fold3r");
  test::write_text_file(dir.path() / ".kick_desk.Fold3r" / ".kick_desk.Deeper", "one folder down");
  std::filesystem::create_symlink(target, dir.path() / ".kick_desk.Link01");
  ASSERT_EQ(::mkfifo((dir.path() / ".kick_desk.Fifo01").c_str(), 0600), 0);
  std::set<std::string> kept = test::names_in(dir.path());
  if (::geteuid() == 0) {
    // Only root can give a file to another user.
    test::write_text_file(dir.path() / ".kick_desk.Other1", "another user's file");
    ASSERT_EQ(::chown((dir.path() / ".kick_desk.Other1").c_str(), 65534, 65534), 0);
    kept.insert(".kick_desk.Other1");
  }

  test::leave_partial_file(file, 0600);  // cut off before its mode was set
  test::leave_partial_file(file);
  test::leave_partial_file(file);
  ASSERT_EQ(test::names_in(dir.path()).size(), kept.size() + 3);

  remove_partial_files(file);
  EXPECT_EQ(test::names_in(dir.path()), kept);
  EXPECT_EQ(test::read_text_file(file), "old build");
  EXPECT_EQ(test::read_text_file(target), "linked to");
  EXPECT_EQ(test::read_text_file(dir.path() / ".kick_desk.Fold3r" / ".kick_desk.Deeper"),
            "one folder down");
}

}  // namespace
}  // namespace kd
