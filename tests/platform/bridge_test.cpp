/*
 * Tests the bridge that carries calls from each window's page into the program. Plain command
 * names go to the dispatcher, and names of the form area|operation go to shell operations, which
 * check the calling window's permissions before acting. BridgeTest wires a recording shell,
 * recording window controls, a settings store file, an autostart entry and an updater with an
 * unreachable address into one ShellOperations. Its call and post helpers wait on a promise for
 * the single answer each call gets. The cases cover permissions, window visibility, the settings
 * store, the opener, the clipboard and its timeout, process control, reading page messages
 * (hostile ones included), and a hung keyring that must not delay window calls.
 */
#include "platform/bridge.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "commands/config_commands.h"
#include "commands/window_commands.h"
#include "core/secret_store.h"
#include "support/database.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/open_file_limit.h"
#include "support/recording_shell.h"

namespace kd {
namespace {

// An answer as the page receives it: ok separates resolve from reject, and value is the payload;
// ordered_json keeps keys in the order they were sent.
struct Answer {
  bool ok;
  nlohmann::ordered_json value;
  bool operator==(const Answer&) const = default;
};

// Lets gtest print an answer in failure messages as "resolved" or "rejected" followed by its JSON.
std::ostream& operator<<(std::ostream& out, const Answer& answer) {
  return out << (answer.ok ? "resolved " : "rejected ") << answer.value.dump();
}

// The default null value matches operations that resolve with nothing.
Answer resolved(nlohmann::ordered_json value = nullptr) { return {true, std::move(value)}; }
Answer rejected(std::string text) { return {false, nlohmann::ordered_json(std::move(text))}; }

// Window actions as the page asked for them.
class RecordingControls : public WindowControls {
 public:
  // Each forwarded action is stored as the action followed by the label, so a test can check both
  // what was done and which window it was done to.
  std::vector<std::string> calls;
  bool maximized = false;
  void minimize(std::string_view label) override { record("minimize", label); }
  void maximize(std::string_view label) override { record("maximize", label); }
  void toggle_maximize(std::string_view label) override { record("toggle_maximize", label); }
  // is_maximized records nothing and answers the maximized field, which a test sets directly.
  bool is_maximized(std::string_view) override { return maximized; }
  void start_dragging(std::string_view label) override { record("start_dragging", label); }
  void request_close(std::string_view label) override { record("close", label); }

 private:
  void record(std::string_view action, std::string_view label) {
    calls.push_back(fmt::format("{} {}", action, label));
  }
};

class BridgeTest : public ::testing::Test {
 protected:
  // Window commands are registered in the constructor body, which runs after every member, bridge_
  // included, has been built.
  BridgeTest() { register_window_commands(dispatcher_); }

  // Sends the call as the page of window `label` would and waits for its answer.
  Answer call(std::string_view label, const std::string& cmd,
              nlohmann::json args = nlohmann::json::object()) {
    // call blocks until the callback runs; it relies on each call being answered once, since a
    // second set_value on the promise would throw.
    std::promise<Answer> answer;
    bridge_.call(label, PageCall{7, cmd, std::move(args)},
                 [&](bool ok, nlohmann::ordered_json value) {
                   answer.set_value({ok, std::move(value)});
                 });
    return answer.get_future().get();
  }

  // Posts the text as a page's message; none when it got no answer.
  std::optional<Answer> post(std::string_view label, std::string_view message) {
    // The promise is created only when the bridge asks for an answer callback for an id. A message
    // the bridge drops without asking leaves settled empty, and post then returns nullopt.
    std::optional<std::promise<Answer>> answer;
    std::optional<std::future<Answer>> settled;
    bridge_.receive(label, message, [&](std::uint64_t id) -> PageAnswer {
      // Every message in these tests uses id 7.
      EXPECT_EQ(id, 7u);
      answer.emplace();
      settled = answer->get_future();
      return [&](bool ok, nlohmann::ordered_json value) {
        answer->set_value({ok, std::move(value)});
      };
    });
    if (!settled) return std::nullopt;
    return settled->get();
  }

  test::TempDir dir_;
  RecordingShell shell_;
  RecordingControls controls_;
  Runtime runtime_{2};
  AppHandle app_{shell_, runtime_};
  Dispatcher dispatcher_{app_};
  // This is the one store file a page may name, as settings.json; the store tests expect any other
  // path to be refused.
  StoreFile settings_{dir_.path() / "data" / "settings.json"};
  Autostart autostart_{dir_.path() / "autostart" / "kick_desk.desktop", "/opt/kickdesk/kick_desk"};
  // The update address is on the local host, and the updater test expects the check to fail to
  // connect to it.
  Updater updater_{{"http://127.0.0.1:9/update.json", "", "0.1.4", dir_.path() / "kick_desk"}};
  std::vector<std::string> opened_;
  std::vector<std::string> restarts_;
  // The opener records each address and succeeds. The restart records the attempt and returns an
  // error text, which the process test expects to find in the log.
  ShellOperations operations_{ShellServices{
      shell_, controls_, runtime_, settings_, autostart_, updater_, "0.1.4",
      [this](const std::string& url) -> std::expected<void, std::string> {
        opened_.push_back(url);
        return {};
      },
      [this] {
        restarts_.push_back("restart");
        return std::string("cannot start the program anew: No such file or directory");
      },
      ClipboardAccess{
          .write_text = [this](const std::string& text) { clipboard_ = text; },
          .read_text =
              [this](auto done) {
                // When the owner is set to hang, the callback is kept instead of called, so the
                // bridge has to give up on its own.
                if (clipboard_owner_hangs_)
                  late_clipboard_answer_ = std::move(done);
                else
                  done(clipboard_);
              },
      }}};
  // Empty until a page writes text, so the first read finds no text.
  std::optional<std::string> clipboard_;
  bool clipboard_owner_hangs_ = false;
  std::function<void(std::optional<std::string>)> late_clipboard_answer_;
  // bridge_ is declared last, so the dispatcher and operations it is handed are built before it
  // and destroyed after it.
  Bridge bridge_{dispatcher_, operations_};
};

TEST_F(BridgeTest, ProgramCommandsReachTheDispatcherFromEveryWindow) {
  // toggle_ticker answers the ticker's new visibility, so two calls flip it to true and then
  // false, whichever window makes them.
  EXPECT_EQ(call("main", "toggle_ticker"), resolved(true));
  EXPECT_EQ(call("ticker", "toggle_ticker"), resolved(false));
  // Command names must match exactly, including case.
  EXPECT_EQ(call("main", "get_schedul"), rejected("Command get_schedul not found"));
  EXPECT_EQ(call("main", "Toggle_ticker"), rejected("Command Toggle_ticker not found"));
}

TEST_F(BridgeTest, ShellOperationsFollowTheCallingWindowsPermissions) {
  // Each refusal names the operation with a dot rather than the pipe used in the call, and names
  // the window; none of these calls reaches the controls, the shell's exit code or the opener.
  EXPECT_EQ(call("ticker", "window|minimize"),
            rejected("window.minimize not allowed on window ticker"));
  EXPECT_EQ(call("main", "window|show"), rejected("window.show not allowed on window main"));
  EXPECT_EQ(call("main", "window|set_focus"),
            rejected("window.set_focus not allowed on window main"));
  EXPECT_EQ(call("main", "window|unminimize"),
            rejected("window.unminimize not allowed on window main"));
  EXPECT_EQ(call("ticker", "process|exit", {{"code", 0}}),
            rejected("process.exit not allowed on window ticker"));
  EXPECT_EQ(call("ticker", "opener|open_url", {{"url", "https://example.com/"}}),
            rejected("opener.open_url not allowed on window ticker"));
  EXPECT_EQ(call("settings", "app|version"),
            rejected("app.version not allowed on window settings"));
  EXPECT_TRUE(controls_.calls.empty());
  EXPECT_FALSE(shell_.exit_code());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(BridgeTest, WindowOperationsActOnTheCallingWindow) {
  EXPECT_EQ(call("main", "window|minimize"), resolved());
  EXPECT_EQ(call("main", "window|toggle_maximize"), resolved());
  EXPECT_EQ(call("main", "window|start_dragging"), resolved());
  EXPECT_EQ(call("main", "window|close"), resolved());
  EXPECT_EQ(call("ticker", "window|start_dragging"), resolved());
  EXPECT_EQ(controls_.calls, (std::vector<std::string>{"minimize main", "toggle_maximize main",
                                                       "start_dragging main", "close main",
                                                       "start_dragging ticker"}));
  controls_.maximized = true;
  EXPECT_EQ(call("main", "window|is_maximized"), resolved(true));

  // The ticker window must exist in the shell before hide and show can change its visibility.
  ASSERT_TRUE(shell_.create_window(ticker_window_spec()));
  EXPECT_EQ(call("ticker", "window|hide"), resolved());
  EXPECT_FALSE(shell_.window("ticker")->visible);
  ASSERT_TRUE(shell_.show_window("ticker"));
  EXPECT_EQ(call("ticker", "window|show"), resolved());
  EXPECT_EQ(call("ticker", "window|set_focus"), resolved());
  EXPECT_TRUE(shell_.window("ticker")->visible);
  EXPECT_EQ(shell_.focused_window(), "ticker");
}

// The ticker's page asks to be shown at load, and such a request may arrive after the user hid
// the window: only the user brings it back, through the ticker toggle.
TEST_F(BridgeTest, APageNeverShowsItsWindowAgainOnceTheUserHidIt) {
  struct Case {
    std::string name;
    std::string hide_from;  // the window whose page hides the ticker
    std::string hide;
  };
  const std::vector<Case> cases = {
      {"the ticker toggle", "main", "toggle_ticker"},
      {"its own hide button", "ticker", "window|hide"},
  };
  // The ticker is shown first, and each case ends by showing it again, so every case starts from a
  // visible window.
  ASSERT_EQ(call("main", "toggle_ticker"), resolved(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Either way of hiding counts as the user hiding the window; from then on the page's own show
    // and set_focus calls are refused.
    EXPECT_TRUE(call(c.hide_from, c.hide).ok);
    ASSERT_FALSE(shell_.window("ticker")->visible);
    EXPECT_EQ(call("ticker", "window|show"),
              rejected("window.show not allowed while window ticker is hidden"));
    EXPECT_EQ(call("ticker", "window|set_focus"),
              rejected("window.set_focus not allowed while window ticker is hidden"));
    EXPECT_FALSE(shell_.window("ticker")->visible);

    EXPECT_EQ(call("main", "toggle_ticker"), resolved(true)) << "the user shows it again";
    EXPECT_TRUE(shell_.window("ticker")->visible);
    EXPECT_EQ(call("ticker", "window|show"), resolved()) << "a shown window is raised";
    EXPECT_TRUE(shell_.window("ticker")->visible);
  }
}

TEST_F(BridgeTest, TheSettingsStoreKeepsTheAgreementAcrossLoads) {
  // Loading a file that does not exist resolves, and a key that is missing reads as null; set
  // changes only memory until save writes the file.
  EXPECT_EQ(call("main", "store|load", {{"path", "settings.json"}}), resolved());
  EXPECT_EQ(
      call("main", "store|get", {{"path", "settings.json"}, {"key", "agreement_accepted_version"}}),
      resolved());
  EXPECT_EQ(
      call("main", "store|set",
           {{"path", "settings.json"}, {"key", "agreement_accepted_version"}, {"value", "v1.1"}}),
      resolved());
  EXPECT_FALSE(std::filesystem::exists(settings_.file())) << "set alone does not write";
  EXPECT_EQ(call("main", "store|save", {{"path", "settings.json"}}), resolved());

  // A fresh StoreFile on the same path shows that the value reached the disk.
  StoreFile reread(settings_.file());
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(
      call("main", "store|get", {{"path", "settings.json"}, {"key", "agreement_accepted_version"}}),
      resolved("v1.1"));

  // Any other path, including one that leaves the data folder, is refused by name.
  EXPECT_EQ(call("main", "store|load", {{"path", "../app.db"}}),
            rejected("store ../app.db is not available; only settings.json is"));
  EXPECT_EQ(call("main", "store|get", {{"path", "settings.json"}}),
            rejected("store|get needs the text argument `key`"));
}

// A load that failed leaves nothing of the file in the store: the next call reads the file again
// first, so a save never replaces the file with less than it held.
TEST_F(BridgeTest, AStoreThatCouldNotBeLoadedReadsTheFileAgainBeforeItSaves) {
  // The file holds a key the page never sets; a save after a failed reload must keep it.
  std::filesystem::create_directories(settings_.file().parent_path());
  test::write_text_file(settings_.file(),
                        R"({"agreement_accepted_version": "v1.0", "note": "踢讯"})");
  const nlohmann::json path = {{"path", "settings.json"}};
  ASSERT_EQ(call("main", "store|load", path), resolved());
  {
    // While the limit holds, no file can be opened, so the reload fails with the system's message;
    // the limit ends with the block.
    test::OpenFileLimitReached limit;
    EXPECT_EQ(
        call("main", "store|load", path),
        rejected(fmt::format("cannot read {}: Too many open files", settings_.file().string())));
  }
  // The set after the failed load has to read the file again before changing the key, so note
  // survives into the save.
  EXPECT_EQ(
      call("main", "store|set",
           {{"path", "settings.json"}, {"key", "agreement_accepted_version"}, {"value", "v1.1"}}),
      resolved());
  EXPECT_EQ(call("main", "store|save", path), resolved());
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(settings_.file())),
            nlohmann::json({{"agreement_accepted_version", "v1.1"}, {"note", "踢讯"}}));
  // The failed read is not taken for a damaged file, so nothing is moved aside under a .corrupt
  // name.
  EXPECT_FALSE(std::filesystem::exists(settings_.file().string() + ".corrupt"));
}

TEST_F(BridgeTest, OpenerHandsOnlyAllowedAddressesToTheSystem) {
  // Only the allowed https address reaches the opener; the file address and the url that is not
  // text are refused, so opened_ ends with exactly one entry.
  EXPECT_EQ(
      call("main", "opener|open_url", {{"url", "https://www.football-data.org/client/register"}}),
      resolved());
  EXPECT_EQ(call("main", "opener|open_url", {{"url", "file:///etc/passwd"}}),
            rejected("opener.open_url is not allowed for file:///etc/passwd"));
  EXPECT_EQ(call("main", "opener|open_url", {{"url", 5}}),
            rejected("opener|open_url needs the text argument `url`"));
  EXPECT_EQ(opened_, std::vector<std::string>{"https://www.football-data.org/client/register"});
}

TEST_F(BridgeTest, TheMainWindowCopiesAndPastesTextThroughTheClipboard) {
  // While clipboard_ is still empty, read_text is rejected rather than resolving with an empty
  // string.
  EXPECT_EQ(call("main", "clipboard|read_text"), rejected("the clipboard holds no text"));
  EXPECT_EQ(call("main", "clipboard|write_text", {{"text", "{\n  \"kind\": \"ai.profile\"\n}"}}),
            resolved());
  EXPECT_EQ(call("main", "clipboard|read_text"), resolved("{\n  \"kind\": \"ai.profile\"\n}"));
  EXPECT_EQ(call("main", "clipboard|write_text", {{"text", 1}}),
            rejected("clipboard|write_text needs the text argument `text`"));
  EXPECT_EQ(call("ticker", "clipboard|read_text"),
            rejected("clipboard.read_text not allowed on window ticker"));
  EXPECT_EQ(call("ticker", "clipboard|write_text", {{"text", "x"}}),
            rejected("clipboard.write_text not allowed on window ticker"));
  // The ticker's refused write leaves the main window's text in place.
  EXPECT_EQ(clipboard_, "{\n  \"kind\": \"ai.profile\"\n}");
}

TEST_F(BridgeTest, AClipboardOwnerThatNeverAnswersIsGivenUpAfterAFewSeconds) {
  // The bridge is called directly rather than through call, so the wait can be bounded at 10
  // seconds instead of blocking forever.
  clipboard_owner_hangs_ = true;
  std::promise<Answer> answer;
  auto settled = answer.get_future();
  const auto asked = std::chrono::steady_clock::now();
  bridge_.call("main", PageCall{7, "clipboard|read_text", nlohmann::json::object()},
               [&](bool ok, nlohmann::ordered_json value) {
                 answer.set_value({ok, std::move(value)});
               });
  ASSERT_EQ(settled.wait_for(std::chrono::seconds(10)), std::future_status::ready)
      << "no answer while the owner hangs";
  EXPECT_EQ(settled.get(), rejected("the clipboard's owner did not hand over its text within 3 s"));
  // The rejection names 3 s, and the answer must arrive in under 5 s.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));

  // The clipboard callback was kept; calling it now must not answer the page a second time, which
  // would make set_value on the answered promise throw.
  ASSERT_TRUE(late_clipboard_answer_);
  late_clipboard_answer_("too late");  // the page was answered once and is not answered again
}

TEST_F(BridgeTest, ProcessControlExitsWithTheCodeAndReportsAFailedRestart) {
  // The code must be a JSON number; the text "0" is refused and no exit is recorded.
  EXPECT_EQ(call("main", "process|exit", {{"code", "0"}}),
            rejected("process|exit needs the whole-number argument `code`"));
  EXPECT_FALSE(shell_.exit_code());
  EXPECT_EQ(call("main", "process|exit", {{"code", 0}}), resolved());
  EXPECT_EQ(shell_.exit_code(), 0);
  // LogCapture starts before the restart so that the failure line can be read back.
  test::LogCapture log{dir_.path() / "logs"};
  // The page gets a fixed message asking the user to reopen the program by hand, while the log
  // keeps the reason the restart function returned.
  EXPECT_EQ(call("main", "process|restart"), rejected("请手动重新打开踢讯"));
  EXPECT_EQ(restarts_.size(), 1u);
  EXPECT_TRUE(
      log.contains("重新启动失败: cannot start the program anew: No such file or directory"))
      << log.text();
}

TEST_F(BridgeTest, AutostartAndTheSmallQueries) {
  // The entry goes to the test's temporary autostart folder, so it starts out absent.
  EXPECT_EQ(call("main", "autostart|is_enabled"), resolved(false));
  EXPECT_EQ(call("main", "autostart|enable"), resolved());
  EXPECT_EQ(call("main", "autostart|is_enabled"), resolved(true));
  EXPECT_EQ(call("main", "autostart|disable"), resolved());
  EXPECT_EQ(call("main", "autostart|is_enabled"), resolved(false));
  EXPECT_EQ(call("ticker", "autostart|enable"),
            rejected("autostart.enable not allowed on window ticker"));

  EXPECT_EQ(call("ticker", "app|version"), resolved("0.1.4"));
  EXPECT_EQ(call("main", "notification|is_permission_granted"), resolved(true));
}

TEST_F(BridgeTest, UpdaterFailuresReachThePage) {
  // Installing before a successful check is refused, the check fails because the update address
  // cannot be reached, and the ticker may not check at all.
  EXPECT_EQ(call("main", "updater|download_and_install"),
            rejected("尚未找到可安装的更新，请先检查更新"));
  EXPECT_EQ(call("main", "updater|check"), rejected("无法连接更新服务器，请检查网络后重试"));
  EXPECT_EQ(call("ticker", "updater|check"),
            rejected("updater.check not allowed on window ticker"));
}

// read_page_call needs an object with a non-negative whole-number id and a text cmd; args defaults
// to an empty object, and a null inside it is kept.
TEST(PageCall, ReadsOnlyWellFormedCalls) {
  auto call = read_page_call(R"({"id": 3, "cmd": "get_schedule", "args": {"filter": null}})");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->id, 3u);
  EXPECT_EQ(call->cmd, "get_schedule");
  EXPECT_EQ(call->args, (nlohmann::json{{"filter", nullptr}}));

  auto without_args = read_page_call(R"({"id": 4, "cmd": "get_overview"})");
  ASSERT_TRUE(without_args);
  EXPECT_EQ(without_args->args, nlohmann::json::object());

  // These are refused: empty text, a value that is not an object, a missing id, a negative or
  // fractional id, and a cmd that is not text.
  for (const char* bad : {"", "[]", "{\"cmd\": \"x\"}", "{\"id\": -1, \"cmd\": \"x\"}",
                          "{\"id\": 1.5, \"cmd\": \"x\"}", "{\"id\": 1, \"cmd\": 2}"}) {
    EXPECT_FALSE(read_page_call(bad)) << bad;
  }
}

// Gives depth opening brackets followed by as many closing ones; 100000 goes far past the nesting
// limit.
std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// Builds a store call with id 7 on settings.json. more_args is spliced in right after the path, so
// it must begin with a comma; the doubled braces are literal braces for fmt.
std::string store_call(std::string_view operation, std::string_view more_args) {
  return fmt::format(R"({{"id":7,"cmd":"store|{}","args":{{"path":"settings.json"{}}}}})",
                     operation, more_args);
}

// Messages as a page can post them: each one with an id is answered, and what cannot be read
// is refused with its reason before anything runs or is stored.
TEST_F(BridgeTest, HostileMessagesAreAnsweredAndChangeNothing) {
  // The replacement set_config body records every key it receives, so an empty list at the end
  // proves no hostile message reached it.
  std::vector<std::string> set_config_keys;
  dispatcher_.register_body("set_config", [&](const CommandArgs& args) -> Reply {
    set_config_keys.push_back(TRY(args.text("key")));
    return nlohmann::ordered_json(nullptr);
  });
  struct Case {
    std::string name;
    std::string message;
    std::optional<Answer> answer;
  };
  // In the first case, column 333 is where the 257th level opens. The outer object and args are
  // levels 1 and 2, the value's first bracket sits at column 79 as level 3, and level 257 comes
  // 254 brackets later. The broken message is 22 characters long, so its input ends at column 23.
  // Repeated keys are refused at whatever level they occur, but for an unknown command the unknown
  // name is what gets reported. Without a readable id there is nothing to answer, so post sees no
  // request for an answer.
  const std::vector<Case> cases = {
      {"a value nested past the limit",
       store_call("set", R"(,"key":"deep","value":)" + nested_arrays(100000)),
       rejected("unreadable call: nesting deeper than 256 levels at line 1 column 333")},
      {"a repeated argument of a command",
       R"({"id":7,"cmd":"set_config","args":{"key":"dup","key":"dup2","value":"v"}})",
       rejected("invalid args `key` for command `set_config`: duplicate field `key`")},
      {"a repeated key inside an argument",
       store_call("set", R"(,"key":"deep","value":{"a":1,"b":{"a":1,"a":2}})"),
       rejected("invalid args `value` for store|set: duplicate field `a`")},
      {"a repeated key of an unknown command",
       R"({"id":7,"cmd":"get_schedul","args":{"a":1,"a":2}})",
       rejected("Command get_schedul not found")},
      {"a repeated command name", R"({"id":7,"cmd":"set_config","cmd":"toggle_ticker"})",
       rejected("unreadable call: duplicate field `cmd`")},
      {"a broken message with an id", R"({"id":7,"cmd":"set_con)",
       rejected("unreadable call: unexpected end of input at line 1 column 23")},
      {"a command that is no text", R"({"id":7,"cmd":["set_config"]})",
       rejected("unreadable call: the command is no text")},
      {"no id at all", R"({"cmd":"set_config","args":{"key":"k","value":"v"}})", std::nullopt},
      {"no JSON at all", "set_config", std::nullopt},
  };
  for (const Case& hostile : cases) {
    SCOPED_TRACE(hostile.name);
    EXPECT_EQ(post("main", hostile.message), hostile.answer);
  }
  EXPECT_TRUE(set_config_keys.empty()) << "no body ran";
  // The key deep was never stored and the save writes an empty object, so the refused set left
  // nothing in the store.
  EXPECT_EQ(post("main", store_call("get", R"(,"key":"deep")")), resolved(nullptr));
  ASSERT_EQ(post("main", store_call("save", "")), resolved(nullptr));
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(settings_.file())),
            nlohmann::json::object());
}

// A credential store that never answers until it is let go, as a keyring whose prompt nobody
// sees.
class HungSecretStore : public SecretStore {
 public:
  // Every operation blocks until let_go is called and then fails with the same message.
  std::expected<std::optional<std::string>, std::string> read(std::string_view) override {
    wait();
    return std::unexpected(std::string("the Secret Service did not answer"));
  }
  std::expected<void, std::string> write(std::string_view, std::string_view) override {
    wait();
    return std::unexpected(std::string("the Secret Service did not answer"));
  }
  std::expected<void, std::string> remove(std::string_view) override {
    wait();
    return std::unexpected(std::string("the Secret Service did not answer"));
  }
  // answered_ is set under the lock before the notify, so a waiter cannot miss the wakeup.
  void let_go() {
    std::lock_guard lock(mutex_);
    answered_ = true;
    changed_.notify_all();
  }

 private:
  void wait() {
    std::unique_lock lock(mutex_);
    // The predicate sends spurious wakeups back to waiting and lets calls made after let_go return
    // at once.
    changed_.wait(lock, [this] { return answered_; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool answered_ = false;
};

TEST_F(BridgeTest, AHungKeyringNeverHoldsUpTheWindow) {
  auto keyring = std::make_shared<HungSecretStore>();
  // The app state is opened with the hung store behind it, and then the config commands that read
  // and write secrets are registered.
  app_.manage(test::open_test_state(dir_.path(), keyring));
  register_config_commands(dispatcher_);

  std::vector<std::string> answers;
  std::mutex answered;
  auto record = [&](std::string what) {
    // what is captured by value because the returned lambda outlives the call to record; answers
    // and answered are captured by reference and outlive the waiting loop below.
    return [&, what](bool, nlohmann::ordered_json) {
      std::lock_guard lock(answered);
      answers.push_back(what);
    };
  };
  const auto asked = std::chrono::steady_clock::now();
  // Neither settings call can finish while the keyring hangs, yet the window query after them must
  // resolve within 100 ms, so window calls must not wait behind them.
  bridge_.call("main", PageCall{1, "get_config", {{"key", "football_data_token"}}},
               record("get_config token"));
  bridge_.call("main", PageCall{2, "set_config", {{"key", "theme"}, {"value", "dark"}}},
               record("set_config theme"));
  const Answer maximized = call("main", "window|is_maximized");
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_EQ(maximized, resolved(false));
  EXPECT_LT(waited, std::chrono::milliseconds(100)) << "the window waited on the keyring";

  // Once released, both calls fail at the keyring but are still answered; the loop polls every 10
  // ms for up to 500 rounds, about 5 s.
  keyring->let_go();
  for (int i = 0; i < 500 &&
                  [&] {
                    std::lock_guard lock(answered);
                    return answers.size() < 2;
                  }();
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard lock(answered);
  EXPECT_EQ(answers, (std::vector<std::string>{"get_config token", "set_config theme"}))
      << "settings calls are answered in the order the page made them";
}

// JSON.stringify writes half of a UTF-16 pair (a text cut inside an emoji) as an escape of its
// own; the text arrives with U+FFFD in its place, whole pairs unchanged.
TEST_F(BridgeTest, TextsWithHalfASurrogatePairAreRead) {
  // escaped is the body of the JSON string as the page sends it, and stored is what store|get
  // returns after the set.
  struct Case {
    std::string escaped;
    std::string stored;
  };
  // A lone high or low surrogate, or a high one followed by another high one or by a plain letter,
  // turns the unpaired half into U+FFFD. An escaped backslash stays literal text, and a whole pair
  // decodes to its emoji.
  const std::vector<Case> cases = {
      {R"(a\ud83d)", "a\uFFFD"},
      {R"(\ude00b)", "\uFFFDb"},
      {R"(\ud83d\ud83d\ude00)", "\uFFFD😀"},
      {R"(\ud83d\u0041)", "\uFFFDA"},
      {R"(\\ud83d)", "\\ud83d"},
      {R"(\ud83d\ude00 进球)", "😀 进球"},
  };
  for (const Case& text : cases) {
    SCOPED_TRACE(text.escaped);
    ASSERT_EQ(post("main", store_call("set", R"(,"key":"note","value":")" + text.escaped + "\"")),
              resolved(nullptr));
    EXPECT_EQ(post("main", store_call("get", R"(,"key":"note")")), resolved(text.stored));
  }
}

}  // namespace
}  // namespace kd
