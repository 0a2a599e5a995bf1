/*
 * Runs set_config for ai_profile over a table of value forms crossed with two addresses, one plain
 * and one carrying a password. Each case first saves a profile through the dialog command, then
 * sets the raw value and checks several things: the reply, the stored key, every stored value,
 * what get_config shows, and the key header that the next ai_ask sends to the fake server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_harness.h"
#include "ai/fake_model_server.h"

// set_config of ai_profile in every form the profile loader reads: the address and the key are
// taken where the loader takes them, so the row never keeps either.
namespace kd {
namespace {

using nlohmann::json;

// Distinct strings, so a search of any stored or shown text reveals a leak of either.
constexpr std::string_view KEY = "sk-form-key";
constexpr std::string_view PASSWORD = "pw-in-url";

class AiProfileRow : public test::AiCommandsTest {
 protected:
  std::string set_profile(const std::string& value) {
    return call("set_config", {{"key", "ai_profile"}, {"value", value}});
  }
  // Every value app.db keeps in app_config, deleted rows included, one after another.
  std::string every_value() {
    std::string values;
    for (const auto& row : store_.rows("SELECT value FROM app_config")) values += row.at(0) + "\n";
    return values;
  }

  // The fake model server that every profile's address points at, so ai_ask always reaches it.
  test::FakeModelServer server_;
};

struct Form {
  const char* name;
  std::string (*value)(const std::string& url);
  // The reader's reason when the loader reads no profile from the value; empty when it does.
  const char* unreadable;
};

// Anthropic is the provider, so ai_ask sends the key in x-api-key rather than authorization.
std::string object(const std::string& url) {
  return json{{"provider", "anthropic"}, {"baseUrl", url}, {"model", "m"}, {"apiKey", KEY}}.dump();
}
// The positional form: provider, baseUrl, model, apiKey.
std::string array(const std::string& url) {
  return json::array({"anthropic", url, "m", KEY}).dump();
}

const Form FORMS[] = {
    {"object", object, ""},
    {"object in ASCII white space", [](auto& url) { return " \t\r\n" + object(url) + "\n "; }, ""},
    {"object after a byte order mark", [](auto& url) { return "\xEF\xBB\xBF" + object(url); }, ""},
    {"object in vertical tab and form feed", [](auto& url) { return "\v" + object(url) + "\f"; },
     ""},
    {"object in U+3000", [](auto& url) { return "\u3000" + object(url) + "\u3000"; }, ""},
    {"object in U+00A0", [](auto& url) { return "\u00A0" + object(url) + "\u00A0"; }, ""},
    {"object in U+0085", [](auto& url) { return "\u0085" + object(url) + "\u0085"; }, ""},
    {"array", array, ""},
    {"array in U+3000", [](auto& url) { return "\u3000" + array(url) + "\u3000"; }, ""},
    {"array of three, no key",
     [](auto& url) {
       // Readable without a key, so the saved key "sk-saved" stays in use.
       return json::array({"anthropic", url, "m"}).dump();
     },
     ""},
    {"object with the profile again inside a member of another name",
     [](auto& url) {
       // The nested copy carries KEY and the address in a member the loader ignores; the
       // stored-value check would find it if it were kept.
       json value = json::parse(object(url));
       value["extra"] = json::parse(object(url));
       return value.dump();
     },
     ""},
    // The loader reads no profile from these (U+200B is no white space to it): refused whatever
    // the address.
    {"object after U+200B", [](auto& url) { return "\u200B" + object(url); },
     "unexpected character U+200B at line 1 column 1"},
    {"array of five",
     [](auto& url) {
       return json::array({"anthropic", url, "m", KEY, ""}).dump();
     },
     "invalid length 5, expected struct AiProfile with 4 elements"},
    {"apiKey given twice",
     [](auto& url) {
       std::string text = object(url);
       // Inserting before the closing brace repeats apiKey; inserting after the opening brace
       // repeats baseUrl.
       return text.insert(text.size() - 1, R"(,"apiKey":"")");
     },
     "duplicate field `apiKey`"},
    {"baseUrl given twice",
     [](auto& url) {
       std::string text = object(url);
       return text.insert(1, R"("baseUrl":"https://llm.example",)");
     },
     "duplicate field `baseUrl`"},
};

TEST_F(AiProfileRow, EveryFormTheLoaderReadsIsCheckedAsItReadsIt) {
  const std::string plain = server_.url("");
  const std::string with_password =
      "http://user:" + std::string(PASSWORD) + "@127.0.0.1:" + std::to_string(server_.port());
  const std::string address_refusal = rejected(
      "INVALID_INPUT", "参数无效: 接口地址不能包含用户名或密码，API Key 请填在「API Key」一栏");
  for (const Form& form : FORMS) {
    for (const std::string& url : {plain, with_password}) {
      SCOPED_TRACE(std::string(form.name) + " at " + url);
      // The profile set up through the dialog, which a refused value leaves as it was.
      ASSERT_TRUE(call("save_ai_config", {{"input",
                                           {{"provider", "anthropic"},
                                            {"baseUrl", plain},
                                            {"model", "saved"},
                                            {"apiKey", "sk-saved"}}}})
                      .starts_with(R"({"configured":true)"));
      // A value is taken only when the loader reads it and its address carries no password.
      // Unreadable values are refused with the reader's reason whatever the address.
      const bool read = *form.unreadable == '\0';
      const bool taken = read && url == plain;
      const std::string reply = set_profile(form.value(url));
      if (!read) {
        EXPECT_EQ(reply, rejected("INVALID_INPUT",
                                  std::string("参数无效: AI 配置无法读取: ") + form.unreadable));
      } else {
        EXPECT_EQ(reply, taken ? "null" : address_refusal);
      }
      // The three-item array and the unreadable forms still count here when they contain KEY, but
      // a key is only taken when the whole value is.
      const bool with_key = form.value(url).find(KEY) != std::string::npos;
      EXPECT_EQ(stored_key(), taken && with_key ? std::string(KEY) : "sk-saved");
      // Checked after both taken and refused values, so neither the key nor the password may reach
      // any row, deleted ones included.
      EXPECT_EQ(every_value().find(KEY), std::string::npos) << every_value();
      EXPECT_EQ(every_value().find(PASSWORD), std::string::npos) << every_value();
      const std::string shown = call("get_config", {{"key", "ai_profile"}});
      EXPECT_EQ(shown.find(KEY), std::string::npos) << shown;
      EXPECT_EQ(shown.find(PASSWORD), std::string::npos) << shown;

      EXPECT_EQ(call("ai_ask", {{"question", "两队近期状态如何？"}}), R"("你好，我在听。")");
      ASSERT_FALSE(server_.requests().empty());
      const test::RecordedRequest asked = server_.requests().back();
      // An anthropic profile never sends authorization; the key that x-api-key carries shows which
      // profile ai_ask used.
      EXPECT_EQ(asked.header("authorization"), "");
      EXPECT_EQ(asked.header("x-api-key"), taken && with_key ? std::string(KEY) : "sk-saved");
    }
  }
}

}  // namespace
}  // namespace kd
