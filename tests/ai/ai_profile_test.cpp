/*
 * Unit tests for the profile reader, covering provider name normalization, reading from JSON
 * objects and four-item arrays, and parsing stored text. Each read profile is written back through
 * write_ai_profile, so success and failure compare as one string.
 */
#include "services/ai/ai_profile.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

using nlohmann::json;

// Prefixing "error " keeps a failure from ever equalling a written profile.
std::string outcome(const std::expected<AiProfile, std::string>& read) {
  return read ? write_ai_profile(*read).dump() : "error " + read.error();
}

TEST(AiProfile, ProviderNames) {
  // Surrounding blanks and case are ignored, and "-" or "_" separates the words, but a space does
  // not. Any other name, the empty one included, becomes openai_compatible.
  const std::pair<std::string, std::string> cases[] = {
      {"anthropic", "anthropic"},      {" CLAUDE-CODE ", "anthropic"},
      {"Claude", "anthropic"},         {"claude_code", "anthropic"},
      {"openai", "openai_compatible"}, {"deepseek", "openai_compatible"},
      {"", "openai_compatible"},       {"claude code", "openai_compatible"},
  };
  for (const auto& [text, provider] : cases) EXPECT_EQ(normalize_provider(text), provider) << text;
}

TEST(AiProfile, ReadsObjectsAndArrays) {
  // The reader keeps the provider as given ("x" stays "x"), fills baseUrl with null and apiKey
  // with "", and refuses a null apiKey and any array whose length is not three or four.
  const std::pair<json, std::string> cases[] = {
      {json{{"provider", "openai"}, {"model", "m"}},
       R"({"provider":"openai","baseUrl":null,"model":"m","apiKey":""})"},
      {json{{"provider", "anthropic"},
            {"baseUrl", nullptr},
            {"model", "m"},
            {"apiKey", "k"},
            {"extra", 1}},
       R"({"provider":"anthropic","baseUrl":null,"model":"m","apiKey":"k"})"},
      {json{{"provider", "x"}, {"baseUrl", "https://h/v1"}, {"model", "m"}},
       R"({"provider":"x","baseUrl":"https://h/v1","model":"m","apiKey":""})"},
      {json::array({"openai", nullptr, "m"}),
       R"({"provider":"openai","baseUrl":null,"model":"m","apiKey":""})"},
      {json::array({"openai", "b", "m", "k"}),
       R"({"provider":"openai","baseUrl":"b","model":"m","apiKey":"k"})"},
      {json{{"model", "m"}}, "error missing field `provider`"},
      {json{{"provider", "openai"}}, "error missing field `model`"},
      {json{{"provider", 3}, {"model", "m"}}, "error invalid type: integer `3`, expected a string"},
      {json{{"provider", "p"}, {"model", "m"}, {"apiKey", nullptr}},
       "error invalid type: null, expected a string"},
      {json::array({"openai", nullptr}),
       "error invalid length 2, expected struct AiProfile with 4 elements"},
      {json::array({"a", nullptr, "m", "k", "x"}),
       "error invalid length 5, expected struct AiProfile with 4 elements"},
      {json("openai"), R"(error invalid type: string "openai", expected struct AiProfile)"},
      {json(nullptr), "error invalid type: null, expected struct AiProfile"},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(outcome(read_ai_profile(value)), expected) << value;
}

TEST(AiProfile, StoredTextRefusesRepeatsAndTrailingText) {
  // Only members the reader uses are refused when repeated. Text after the object and an empty
  // text both fail.
  EXPECT_EQ(outcome(parse_ai_profile(R"({"provider":"a","model":"m","model":"n"})")),
            "error duplicate field `model`");
  // A member no reader uses may repeat.
  EXPECT_EQ(outcome(parse_ai_profile(R"({"provider":"a","model":"m","x":1,"x":2})")),
            R"({"provider":"a","baseUrl":null,"model":"m","apiKey":""})");
  EXPECT_TRUE(outcome(parse_ai_profile(R"({"provider":"a","model":"m"} x)")).starts_with("error "));
  EXPECT_TRUE(outcome(parse_ai_profile("")).starts_with("error "));
}

}  // namespace
}  // namespace kd
