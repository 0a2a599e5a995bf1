/*
 * Exercises StoreFile, a store of JSON-object values bound to one path, through load, get, set,
 * save and loaded. The calls follow one order: load first, then get and set on memory only, then
 * save to write the object back; a second StoreFile on the same path shows what reached the disk.
 * Each test uses a fresh TempDir, so nothing from one case reaches another. Content that cannot be
 * read as a JSON object within the size and depth limits is renamed to the path plus ".corrupt"
 * and the store starts empty. A read the system itself fails leaves the file in place and fails
 * the load.
 */
#include "platform/store_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <tuple>
#include <vector>

#include "support/files.h"
#include "support/fixtures.h"
#include "support/open_file_limit.h"
#include "util/json_reader.h"

namespace kd {
namespace {

TEST(StoreFile, AbsentFileIsAnEmptyStoreAndSavedValuesComeBack) {
  test::TempDir dir;
  // The app directory does not exist yet, so save must create it, while load on the absent path
  // succeeds without creating anything.
  auto file = dir.path() / "com.kickdesk.app" / "settings.json";
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
  EXPECT_FALSE(std::filesystem::exists(file)) << "loading alone writes nothing";

  store.set("agreement_accepted_version", "v1.1");
  store.set("note", "踢讯 · 悬浮比分条");
  ASSERT_TRUE(store.save());

  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(reread.get("note"), "踢讯 · 悬浮比分条");
  // Parsing the raw text checks that the value reached the file as JSON, not only that another
  // StoreFile reads it back.
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
            "v1.1");
}

TEST(StoreFile, UnsavedChangesNeverReachTheFile) {
  test::TempDir dir;
  auto file = dir.path() / "settings.json";
  test::write_text_file(file, R"({"agreement_accepted_version": "v1.0"})");
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  // set changes only memory: the file still holds v1.0 until save is called.
  store.set("agreement_accepted_version", "v1.1");
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
            "v1.0");
  ASSERT_TRUE(store.load());
  EXPECT_EQ(store.get("agreement_accepted_version"), "v1.0") << "load rereads the file";
}

// Builds depth opening brackets then as many closing ones, e.g. nested_arrays(3) is "[[[]]]"; each
// pair adds one JSON nesting level.
std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// Every file the store cannot read as a JSON object: set aside whole, the store starts empty and
// saves again.
TEST(StoreFile, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
  // Each case names a hostile input and a maker that puts it at the path before the store loads.
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
  };
  // The text is captured by value, so each returned maker writes its own content when the loop
  // calls it later.
  auto content = [](std::string text) {
    return [text](const std::filesystem::path& file) { test::write_text_file(file, text); };
  };
  const std::vector<Case> cases = {
      {"truncated", content("{\"agreement_accepted_version\": \"v1")},
      {"an array", content("[1, 2]")},
      {"empty", content("")},
      {"nested 60000 levels deep", content("{\"deep\": " + nested_arrays(60000) + "}")},
      {"a directory",
       [](const std::filesystem::path& file) {
         // A directory cannot be read as the store's file; the entry inside it shows later that
         // the whole tree was moved aside.
         std::filesystem::create_directories(file / "inside");
       }},
  };
  // A fresh TempDir per case keeps a .corrupt entry left by one case from satisfying the next.
  for (const Case& hostile : cases) {
    SCOPED_TRACE(hostile.name);
    test::TempDir dir;
    auto file = dir.path() / "settings.json";
    hostile.make(file);
    // A directory has no text, so before stays empty for it and the check below looks for its
    // inner entry instead.
    const bool was_file = std::filesystem::is_regular_file(file);
    const std::string before = was_file ? test::read_text_file(file) : "";
    StoreFile store(file);
    auto loaded = store.load();
    // Unreadable content is not a load error: load must succeed, and the message is printed only
    // to explain a failure.
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
    // The aside name is the store's file name with ".corrupt" appended, in the same directory.
    const auto aside = dir.path() / "settings.json.corrupt";
    if (was_file) {
      EXPECT_EQ(test::read_text_file(aside), before) << "nothing is lost";
    } else {
      EXPECT_TRUE(std::filesystem::exists(aside / "inside")) << "nothing is lost";
    }

    // Saving after a set-aside must write a new regular file at the original path, even where a
    // directory stood.
    store.set("agreement_accepted_version", "v1.1");
    auto saved = store.save();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
              "v1.1");
  }
}

// What stands at the path, as the directory sees it: which entry it is, its kind, size and time.
std::tuple<ino_t, mode_t, off_t, time_t, long> entry_at(const std::filesystem::path& path) {
  // lstat reports the entry itself, so for a symlink the link is compared, not what it points to.
  struct stat info {};
  // When nothing is at the path every field is zero, so an absent entry equals only another absent
  // one.
  if (::lstat(path.c_str(), &info) != 0) return {};
  // Inode, mode, size and modification time to the nanosecond together reveal a rename, a
  // replacement or a rewrite between two calls.
  return {info.st_ino, info.st_mode, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// A file the system could not open or read this time is no damage: it stays where it is,
// untouched, the load fails with the system's reason, and the store is not loaded.
TEST(StoreFile, AFileThatCouldNotBeOpenedOrReadIsLeftWhereItIs) {
  struct Case {
    std::string name;
    std::string reason;
    // Puts the file in place; the reading fails while the answer lives.
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"at the open-file limit", "Too many open files",
       [](const std::filesystem::path& file) -> std::shared_ptr<void> {
         test::write_text_file(file, R"({"agreement_accepted_version": "v1.1"})");
         // Returned as shared_ptr<void>, the limit object keeps descriptors exhausted until the
         // caller drops it; the symlink case needs nothing held and returns null.
         return std::make_shared<test::OpenFileLimitReached>();
       }},
      // Reading a process's memory at address 0 fails with EIO, as a failing disk does.
      {"an I/O error", "Input/output error",
       [](const std::filesystem::path& file) -> std::shared_ptr<void> {
         // The link opens normally, so the failure comes from the read step of load rather than
         // the open.
         std::filesystem::create_symlink("/proc/self/mem", file);
         return nullptr;
       }},
  };
  for (const Case& failing : cases) {
    SCOPED_TRACE(failing.name);
    test::TempDir dir;
    const auto file = dir.path() / "settings.json";
    StoreFile store(file);
    std::expected<void, std::string> loaded;
    decltype(entry_at(file)) before;
    {
      // The inner block ends the failure before the checks below, which open files and would fail
      // themselves at the open-file limit.
      auto failure = failing.make(file);
      // lstat needs no file descriptor, so this works while the limit holds.
      before = entry_at(file);
      loaded = store.load();
    }
    EXPECT_FALSE(loaded) << "the store loaded as if the file were empty";
    // error() may only be read when loaded holds an error, so the reason check is guarded even
    // after the expectation above.
    if (!loaded) {
      EXPECT_NE(loaded.error().find(failing.reason), std::string::npos) << loaded.error();
    }
    // loaded() false tells callers that the values in memory are not the file's.
    EXPECT_FALSE(store.loaded());
    EXPECT_EQ(entry_at(file), before) << "the file was moved or changed";
    // No .corrupt entry: a failure of the system is not taken for damaged content.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.corrupt"));
  }
}

TEST(StoreFile, AFileThatCouldNotBeReadAtTheOpenFileLimitIsReadAgainLater) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  const std::string kept = R"({"agreement_accepted_version": "v1.1", "note": "踢讯"})";
  test::write_text_file(file, kept);
  StoreFile store(file);
  // The first load succeeds, so the store holds values before the reload fails.
  ASSERT_TRUE(store.load());
  {
    test::OpenFileLimitReached limit;
    ASSERT_FALSE(store.load());
    EXPECT_FALSE(store.loaded()) << "what the store held before is no longer the file's";
  }
  // Once the limit object is gone the same file loads with every value, because nothing was moved
  // or rewritten.
  auto loaded = store.load();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(store.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(store.get("note"), "踢讯");
  EXPECT_EQ(test::read_text_file(file), kept);
}

TEST(StoreFile, AFifoIsSetAsideWithoutWaitingForAWriter) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  // A plain open for reading on a FIFO blocks until a writer appears, which is the wait the store
  // must not make.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  StoreFile store(file);
  // load runs on another thread with store captured by reference so the main thread can time out;
  // the future's destructor waits for that thread, so the hung open is released below before
  // failing.
  auto loading = std::async(std::launch::async, [&] { return store.load(); });
  if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // A writer lets the waiting open go on, so that the test fails instead of hanging.
    ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "loading waited for something to write to the FIFO";
  }
  auto loaded = loading.get();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
  // The FIFO itself is renamed to the aside path rather than read.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "settings.json.corrupt")) << "moved aside";

  store.set("agreement_accepted_version", "v1.1");
  ASSERT_TRUE(store.save());
  // After save, a regular file stands where the FIFO was.
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

// The peak resident memory of this process so far, in KiB.
long peak_memory_kib() {
  // ru_maxrss only grows, so the difference taken later counts only memory above the earlier peak.
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A JSON object whose text is exactly `size` bytes.
std::string object_of_size(std::size_t size) {
  // The frame {"note": ""} is 12 bytes, so object_of_size(20) is {"note": "xxxxxxxx"} with 8 x's;
  // size must be at least 12 because the subtraction is unsigned.
  const std::string frame = R"({"note": ""})";
  return R"({"note": ")" + std::string(size - frame.size(), 'x') + R"("})";
}

TEST(StoreFile, AFileLargerThanTheLimitIsSetAsideWithoutReadingIt) {
  // 2 shifted left by 30 bits gives 2147483648 bytes.
  constexpr std::uintmax_t TWO_GIB = std::uintmax_t{2} << 30;
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  test::write_text_file(file, R"({"agreement_accepted_version": "v1.1"})");
  std::filesystem::resize_file(file, TWO_GIB);  // sparse: takes no room on the disk
  // Taken after the file is made, so only the load's own memory use is measured.
  const long peak_before = peak_memory_kib();

  StoreFile store(file);
  auto loaded = store.load();
  ASSERT_TRUE(loaded) << loaded.error();
  // 64 * 1024 KiB is 64 MiB; reading 2 GiB into memory would pass that, so the size check must
  // come before any read.
  EXPECT_LT(peak_memory_kib() - peak_before, 64 * 1024) << "the file was read whole";
  EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
  // A size of 2 GiB at the aside path shows the whole file was moved, not cut short.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "settings.json.corrupt"), TWO_GIB)
      << "moved aside whole";

  store.set("agreement_accepted_version", "v1.1");
  ASSERT_TRUE(store.save());
  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
}

TEST(StoreFile, AFileUpToTheLimitIsReadAndOneByteMoreIsSetAside) {
  struct Case {
    std::size_t size;
    bool kept;
  };
  // Exactly the limit is kept and one byte more is set aside, so the bound is inclusive.
  for (const Case& c : {Case{MAX_STORE_FILE_BYTES, true}, Case{MAX_STORE_FILE_BYTES + 1, false}}) {
    SCOPED_TRACE(c.size);
    test::TempDir dir;
    const auto file = dir.path() / "settings.json";
    test::write_text_file(file, object_of_size(c.size));
    StoreFile store(file);
    ASSERT_TRUE(store.load());
    // note is a string only when the file was read; a set-aside file leaves an empty store where
    // note is null.
    EXPECT_EQ(store.get("note").is_string(), c.kept);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "settings.json.corrupt"), !c.kept);
  }
}

// What the page writes is read back by the next load: a value that would take the file past the
// limit is refused, and the store keeps what it held.
TEST(StoreFile, AValueThatWouldTakeTheFilePastTheLimitIsRefusedAndTheStoreKeepsItsValues) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  ASSERT_TRUE(store.set("agreement_accepted_version", "v1.1"));
  ASSERT_TRUE(store.set("note", "short"));

  // Replacing an existing key and adding a new one must both be refused, since either would make
  // the saved text pass the limit.
  for (const std::string& key : {std::string("note"), std::string("new_key")}) {
    SCOPED_TRACE(key);
    // A value of exactly the limit cannot fit once the object's keys, quotes and braces are added.
    auto refused = store.set(key, std::string(MAX_STORE_FILE_BYTES, 'x'));
    ASSERT_FALSE(refused);
    // The refusal message must name the limit as "1 MiB".
    EXPECT_NE(refused.error().find("1 MiB"), std::string::npos) << refused.error();
  }
  // A refused set keeps the old value and adds no key.
  EXPECT_EQ(store.get("note"), "short");
  EXPECT_TRUE(store.get("new_key").is_null());

  // Half the limit plus the rest of the object stays within the limit, so this set is accepted.
  ASSERT_TRUE(store.set("note", std::string(MAX_STORE_FILE_BYTES / 2, 'x'))) << "a value that fits";
  ASSERT_TRUE(store.save());
  // The saved text stays within the limit, so the next load reads it instead of setting it aside.
  EXPECT_LE(std::filesystem::file_size(file), MAX_STORE_FILE_BYTES);
  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(reread.get("note").get<std::string>().size(), MAX_STORE_FILE_BYTES / 2);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.corrupt"));
}

// A hand-edited file written compactly loads up to the limit, though its indented text is twice
// as long: the page can still change it, and the saved file loads again.
TEST(StoreFile, AFileThatLoadsIsSavedAgainAlsoWhenItsIndentedTextWouldPassTheLimit) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  std::string compact = R"({"agreement_accepted_version":"v1.0","list":[0)";
  // The list holds 300000 zeros: "0" then 299999 times ",0".
  for (int i = 1; i < 300000; ++i) compact += ",0";
  compact += R"(],"pad":"")";
  // Inserting at size() - 1 puts the x's between the two quotes of "pad"; the count leaves one
  // byte for the closing brace appended next, so the total is exactly MAX_STORE_FILE_BYTES.
  compact.insert(compact.size() - 1, MAX_STORE_FILE_BYTES - compact.size() - 1, 'x');
  compact += "}";
  ASSERT_EQ(compact.size(), MAX_STORE_FILE_BYTES);
  test::write_text_file(file, compact);
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  ASSERT_EQ(store.get("list").size(), 300000u);

  // set must accept the change even though the object's indented text is over the limit.
  auto set = store.set("agreement_accepted_version", "v1.1");
  ASSERT_TRUE(set) << set.error();
  auto saved = store.save();
  ASSERT_TRUE(saved) << saved.error();
  // Whatever form save writes, it must fit the limit, or the reread below would set the file
  // aside.
  EXPECT_LE(std::filesystem::file_size(file), MAX_STORE_FILE_BYTES);
  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(reread.get("list").size(), 300000u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.corrupt"));
}

TEST(StoreFile, ValuesNestedUpToTheLimitAreKept) {
  test::TempDir dir;
  auto file = dir.path() / "settings.json";
  // The store's object is one level; the value may take the rest.
  const std::string deepest = nested_arrays(MAX_JSON_DEPTH - 1);
  test::write_text_file(file, "{\"deep\": " + deepest + "}");
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  // dump() with no indent gives the brackets with no spaces, so the value must come back at full
  // depth, byte for byte.
  EXPECT_EQ(store.get("deep").dump(), deepest);
  ASSERT_TRUE(store.save());
  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("deep").dump(), deepest);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.corrupt"));
}

TEST(StoreFile, SaveReplacesTheFileWithoutLeavingTemporaryFiles) {
  test::TempDir dir;
  auto file = dir.path() / "settings.json";
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  for (int i = 0; i < 3; ++i) {
    // Each save replaces the last file; after three, count holds 2.
    store.set("count", i);
    ASSERT_TRUE(store.save());
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A temporary left by any save would show up here as a second name.
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["count"], 2);
}

TEST(StoreFile, SaveFailsWithTheReasonWhenTheDirectoryCannotExist) {
  test::TempDir dir;
  test::write_text_file(dir.path() / "blocker", "a file where the directory should be");
  // The path lies below a regular file, so no directory can be made for it; load still succeeds as
  // for an absent file.
  StoreFile store(dir.path() / "blocker" / "settings.json");
  ASSERT_TRUE(store.load());
  store.set("agreement_accepted_version", "v1.1");
  auto saved = store.save();
  ASSERT_FALSE(saved);
  // The error text must name the blocking path.
  EXPECT_NE(saved.error().find("blocker"), std::string::npos) << saved.error();
}

}  // namespace
}  // namespace kd
