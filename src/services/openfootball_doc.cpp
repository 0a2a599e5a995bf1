/*
 * Reads the openfootball schedule document into OfMatch records using strict_json shapes whose
 * fields are callbacks over nlohmann::json values. Each callback reads the value of one key into
 * its member. parse_openfootball_doc parses the text and reads the root with the document shape;
 * its "matches" callback reads each element with the match shape, whose "score" callback reads
 * with the score shape. The shapes are function-local statics built on first use.
 */
#include "services/openfootball_doc.h"

#include "error.h"
#include "util/strict_json.h"

namespace kd {

namespace {

namespace sj = strict_json;
using nlohmann::json;

// Builds a field whose callback stores the optional text of the value in the given member, so
// every text key shares one reader; a read error propagates through TRY.
template <class Record>
sj::Field<Record> text_field(std::string_view key, std::optional<std::string> Record::*member) {
  return {key, [member](const sj::Document&, const json& value, Record& record) -> sj::Read<void> {
            record.*member = TRY(sj::optional_text(value));
            return {};
          }};
}

const sj::Shape<OfScore>& score_shape() {
  static const sj::Shape<OfScore> shape{
      "struct OfScore",
      {{"ft",
        [](const sj::Document&, const json& value, OfScore& score) -> sj::Read<void> {
          // A null ft leaves the member empty instead of being read as a list.
          if (value.is_null()) return {};
          score.ft = TRY(sj::list<std::int64_t>(value, sj::i64));
          return {};
        }}},
      1};
  return shape;
}

const sj::Shape<OfMatch>& match_shape() {
  static const sj::Shape<OfMatch> shape{
      "struct OfMatch",
      {
          {"num",
           [](const sj::Document&, const json& value, OfMatch& match) -> sj::Read<void> {
             match.num = TRY(sj::optional_i64(value));
             return {};
           }},
          text_field("round", &OfMatch::round),
          text_field("date", &OfMatch::date),
          text_field("time", &OfMatch::time),
          text_field("team1", &OfMatch::team1),
          text_field("team2", &OfMatch::team2),
          {"score",
           [](const sj::Document& doc, const json& value, OfMatch& match) -> sj::Read<void> {
             // A null score leaves match.score empty; any other value must read as a full OfScore
             // record.
             if (value.is_null()) return {};
             match.score = TRY(sj::read_record(doc, value, score_shape()));
             return {};
           }},
          text_field("group", &OfMatch::group),
          text_field("ground", &OfMatch::ground),
      },
      9};
  return shape;
}

const sj::Shape<OpenfootballDoc>& doc_shape() {
  static const sj::Shape<OpenfootballDoc> shape{
      "struct OpenfootballDoc",
      {
          text_field("name", &OpenfootballDoc::name),
          {"matches",
           [](const sj::Document& doc, const json& value, OpenfootballDoc& of) -> sj::Read<void> {
             // If the list read fails, matches is left unset and the error is returned.
             of.matches = TRY(sj::list<OfMatch>(value, [&doc](const json& element) {
               return sj::read_record(doc, element, match_shape());
             }));
             return {};
           }},
      },
      1};
  return shape;
}

}  // namespace

std::expected<OpenfootballDoc, std::string> parse_openfootball_doc(std::string_view text) {
  const sj::Document doc = TRY(sj::Document::parse(text));
  return sj::read_record(doc, doc.root(), doc_shape());
}

}  // namespace kd
