#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/json_type_message.h"

namespace kd::strict_json {

// A parsed document that also knows which keys an object gave more than once, so that readers
// of declared records can refuse a repeated field while they skip every key they do not read.
class Document {
 public:
  // The whole text must be one JSON value; only white space may follow it.
  static std::expected<Document, std::string> parse(std::string_view text);

  const nlohmann::json& root() const { return root_; }
  // Hands the parsed value over; repeats() knows nothing of it afterwards.
  nlohmann::json release_root() { return std::move(root_); }
  bool repeats(const nlohmann::json& object, std::string_view key) const;
  // The first key, in document order, that some object of the value gives twice.
  std::optional<std::string> first_repeated_key(const nlohmann::json& value) const;

 private:
  friend class DocumentBuilder;
  nlohmann::json root_;
  // (address of the object's member map, key)
  std::set<std::pair<const void*, std::string>, std::less<>> repeated_;
};

using Error = std::string;
template <class T>
using Read = std::expected<T, Error>;

// One declared field of a record: its key and how its value is read into the record.
template <class Record>
struct Field {
  std::string_view key;
  std::function<Read<void>(const Document&, const nlohmann::json&, Record&)> read;
};

// How a record looks: its name for messages ("struct OfMatch"), its fields in declared order,
// and the fewest elements its array form may have.
template <class Record>
struct Shape {
  std::string_view name;
  std::vector<Field<Record>> fields;
  std::size_t min_array_length;
};

// The reader's messages besides invalid_type_message: "invalid length 1, expected struct OfMatch
// with 9 elements", "duplicate field `num`".
std::string invalid_length(std::size_t length, std::string_view name, std::size_t fields);
std::string duplicate_field(std::string_view key);

// A record given as an object (declared keys once each, others skipped) or as an array of its
// field values in declared order.
template <class Record>
Read<Record> read_record(const Document& doc, const nlohmann::json& value,
                         const Shape<Record>& shape) {
  Record record{};
  if (value.is_object()) {
    for (const Field<Record>& field : shape.fields) {
      auto found = value.find(field.key);
      if (found == value.end()) continue;
      if (doc.repeats(value, field.key)) return std::unexpected(duplicate_field(field.key));
      if (auto done = field.read(doc, *found, record); !done) return std::unexpected(done.error());
    }
    return record;
  }
  if (value.is_array()) {
    const std::size_t length = value.size();
    if (length < shape.min_array_length || length > shape.fields.size()) {
      return std::unexpected(invalid_length(length, shape.name, shape.fields.size()));
    }
    for (std::size_t i = 0; i < length; ++i) {
      if (auto done = shape.fields[i].read(doc, value[i], record); !done) {
        return std::unexpected(done.error());
      }
    }
    return record;
  }
  return std::unexpected(invalid_type_message(value, shape.name));
}

// Values of fields: null reads as none.
Read<std::optional<std::string>> optional_text(const nlohmann::json& value);
Read<std::optional<std::int64_t>> optional_i64(const nlohmann::json& value);
Read<std::int64_t> i64(const nlohmann::json& value);

// A list whose every element is read by `read_element`.
template <class T, class ReadElement>
Read<std::vector<T>> list(const nlohmann::json& value, ReadElement&& read_element) {
  if (!value.is_array()) return std::unexpected(invalid_type_message(value, "a sequence"));
  std::vector<T> items;
  items.reserve(value.size());
  for (const nlohmann::json& element : value) {
    auto item = read_element(element);
    if (!item) return std::unexpected(std::move(item).error());
    items.push_back(std::move(*item));
  }
  return items;
}

// Fields of the kinds the readers use. Null reads as none except for a required list.
template <class Record>
Field<Record> text_field(std::string_view key, std::optional<std::string> Record::*member) {
  return {key,
          [member](const Document&, const nlohmann::json& value, Record& record) -> Read<void> {
            auto text = optional_text(value);
            if (!text) return std::unexpected(std::move(text).error());
            record.*member = std::move(*text);
            return {};
          }};
}

template <class Record>
Field<Record> i64_field(std::string_view key, std::optional<std::int64_t> Record::*member) {
  return {key,
          [member](const Document&, const nlohmann::json& value, Record& record) -> Read<void> {
            auto number = optional_i64(value);
            if (!number) return std::unexpected(std::move(number).error());
            record.*member = *number;
            return {};
          }};
}

template <class Record>
Field<Record> i64_list_field(std::string_view key,
                             std::optional<std::vector<std::int64_t>> Record::*member) {
  return {key,
          [member](const Document&, const nlohmann::json& value, Record& record) -> Read<void> {
            if (value.is_null()) return {};
            auto numbers = list<std::int64_t>(value, i64);
            if (!numbers) return std::unexpected(std::move(numbers).error());
            record.*member = std::move(*numbers);
            return {};
          }};
}

template <class Record, class Nested>
Field<Record> record_field(std::string_view key, std::optional<Nested> Record::*member,
                           const Shape<Nested>& (*shape)()) {
  return {key,
          [member, shape](const Document& doc, const nlohmann::json& value,
                          Record& record) -> Read<void> {
            if (value.is_null()) return {};
            auto nested = read_record(doc, value, shape());
            if (!nested) return std::unexpected(std::move(nested).error());
            record.*member = std::move(*nested);
            return {};
          }};
}

// A list of records that must be present when its key is: null is refused.
template <class Record, class Element>
Field<Record> record_list_field(std::string_view key, std::vector<Element> Record::*member,
                                const Shape<Element>& (*shape)()) {
  return {key,
          [member, shape](const Document& doc, const nlohmann::json& value,
                          Record& record) -> Read<void> {
            auto elements = list<Element>(value, [&doc, shape](const nlohmann::json& element) {
              return read_record(doc, element, shape());
            });
            if (!elements) return std::unexpected(std::move(elements).error());
            record.*member = std::move(*elements);
            return {};
          }};
}

}  // namespace kd::strict_json
