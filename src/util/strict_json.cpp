/*
 * Parses JSON into a tree while recording which object keys repeat, and reads values into typed
 * fields with the reader's messages. Document::parse first refuses text that nests too deeply,
 * then drives DocumentBuilder through the event parser; the builder fills the document's root and
 * its set of repeated keys. A repeat is keyed by the address of an object's member map, so
 * repeats() finds it only on objects of the document's own tree, not on copies of them.
 */
#include "util/strict_json.h"

#include <fmt/format.h>

#include <deque>
#include <limits>

#include "util/json_reader.h"

namespace kd::strict_json {

// Builds the tree from parser events, noting every key an object repeats.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  DocumentBuilder(Document& doc, std::string_view text) : doc_(doc), text_(text) {}

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t&) override { return false; }  // JSON text holds no binary values

  bool start_object(std::size_t) override {
    // The container is placed before it is pushed, so every value read until its end event lands
    // inside it.
    open_.push_back(add_container(nlohmann::json::object()));
    return true;
  }
  bool key(string_t& key) override {
    nlohmann::json& object = *open_.back();
    // A later occurrence of a key is noted against this object's map; place() keeps the first
    // value.
    if (object.contains(key)) {
      doc_.repeated_.emplace(object.get_ptr<const nlohmann::json::object_t*>(), key);
    }
    key_ = std::move(key);
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open_.push_back(add_container(nlohmann::json::array()));
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }

  // The parser counts the byte it stopped on from 1.
  bool parse_error(std::size_t byte, const std::string&,
                   const nlohmann::detail::exception&) override {
    // Byte 1 becomes 0, the text's first byte; a 0 stays 0 instead of wrapping around.
    error_ = json_syntax_error(text_, byte == 0 ? 0 : byte - 1);
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // Places a value in the open container (or as the root) and answers where it now lives.
  // Objects keep the first value of a repeated key: the reader refuses the key anyway.
  nlohmann::json* place(nlohmann::json value) {
    if (open_.empty()) {
      doc_.root_ = std::move(value);
      return &doc_.root_;
    }
    nlohmann::json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    auto [it, inserted] = container.emplace(key_, std::move(value));
    // A repeated key's value goes to scratch_; a deque keeps its elements in place as it grows, so
    // open_ may still point into one that is an open container.
    return inserted ? &it.value() : &scratch_.emplace_back(std::move(value));
  }
  bool add(nlohmann::json value) {
    place(std::move(value));
    return true;
  }
  nlohmann::json* add_container(nlohmann::json empty) { return place(std::move(empty)); }

  Document& doc_;
  std::string_view text_;
  std::vector<nlohmann::json*> open_;
  std::string key_;
  std::string error_;
  // Values of repeated keys, built but never read.
  std::deque<nlohmann::json> scratch_;
};

std::expected<Document, std::string> Document::parse(std::string_view text) {
  // Text that nests too deeply is refused before any tree is built.
  if (auto too_deep = json_nesting_error(text)) return std::unexpected(std::move(*too_deep));
  Document doc;
  DocumentBuilder builder(doc, text);
  // The final true makes the parser refuse anything but white space after the value.
  if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true)) {
    return std::unexpected(builder.error());
  }
  return doc;
}

bool Document::repeats(const nlohmann::json& object, std::string_view key) const {
  if (repeated_.empty()) return false;
  // For a value that is not an object the pointer is null, which no recorded entry holds, so the
  // answer is false.
  const void* members = object.get_ptr<const nlohmann::json::object_t*>();
  return repeated_.contains(std::pair<const void*, std::string>(members, std::string(key)));
}

std::optional<std::string> Document::first_repeated_key(const nlohmann::json& value) const {
  if (repeated_.empty()) return std::nullopt;
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      // A key is checked before its value is searched.
      if (repeats(value, key)) return key;
      if (auto nested = first_repeated_key(member)) return nested;
    }
  } else if (value.is_array()) {
    for (const nlohmann::json& element : value) {
      if (auto nested = first_repeated_key(element)) return nested;
    }
  }
  return std::nullopt;
}

// Plural only for counts other than one: 9 gives "9 elements", 1 gives "1 element".
std::string invalid_length(std::size_t length, std::string_view name, std::size_t fields) {
  return fmt::format("invalid length {}, expected {} with {} element{}", length, name, fields,
                     fields == 1 ? "" : "s");
}

std::string duplicate_field(std::string_view key) {
  return fmt::format("duplicate field `{}`", key);
}

Read<std::int64_t> i64(const nlohmann::json& value) {
  // Signed integers pass unchanged; unsigned ones only up to 9223372036854775807, so
  // 9223372036854775808 gives an invalid value message, while 7.5 gives an invalid type one.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto unsigned_value = value.get<std::uint64_t>();
    if (unsigned_value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(unsigned_value);
    }
    return std::unexpected(
        fmt::format("invalid value: integer `{}`, expected i64", unsigned_value));
  }
  return std::unexpected(invalid_type_message(value, "i64"));
}

Read<std::optional<std::int64_t>> optional_i64(const nlohmann::json& value) {
  // Only null reads as none; anything else must pass i64.
  if (value.is_null()) return std::optional<std::int64_t>{};
  auto number = i64(value);
  if (!number) return std::unexpected(std::move(number).error());
  return std::optional<std::int64_t>(*number);
}

Read<std::optional<std::string>> optional_text(const nlohmann::json& value) {
  if (value.is_null()) return std::optional<std::string>{};
  // Every other value, numbers included, is refused with a type message.
  if (!value.is_string()) return std::unexpected(invalid_type_message(value, "a string"));
  return std::optional<std::string>(value.get<std::string>());
}

}  // namespace kd::strict_json
