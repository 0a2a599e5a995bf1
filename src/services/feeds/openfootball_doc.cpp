/*
 * Describes the openfootball schedule document as three nested strict_json shapes and reads text
 * through them. parse_openfootball_doc parses the text into a strict_json document, then reads its
 * root with the document shape. That shape reads each entry of "matches" with the match shape,
 * whose "score" field in turn uses the score shape. Each shape is built once, on first use, in a
 * function-local static, so every later read reuses it.
 */
#include "services/feeds/openfootball_doc.h"

#include "core/error.h"
#include "util/strict_json.h"

namespace kd {

namespace {

namespace sj = strict_json;

const sj::Shape<OfScore>& score_shape() {
  static const sj::Shape<OfScore> shape{
      "struct OfScore", {sj::i64_list_field("ft", &OfScore::ft)}, 1};
  return shape;
}

const sj::Shape<OfMatch>& match_shape() {
  static const sj::Shape<OfMatch> shape{"struct OfMatch",
                                        {
                                            sj::i64_field("num", &OfMatch::num),
                                            sj::text_field("round", &OfMatch::round),
                                            sj::text_field("date", &OfMatch::date),
                                            sj::text_field("time", &OfMatch::time),
                                            sj::text_field("team1", &OfMatch::team1),
                                            sj::text_field("team2", &OfMatch::team2),
                                            sj::record_field("score", &OfMatch::score, score_shape),
                                            sj::text_field("group", &OfMatch::group),
                                            sj::text_field("ground", &OfMatch::ground),
                                        },
                                        9};
  return shape;
}

const sj::Shape<OpenfootballDoc>& doc_shape() {
  static const sj::Shape<OpenfootballDoc> shape{
      "struct OpenfootballDoc",
      {sj::text_field("name", &OpenfootballDoc::name),
       sj::record_list_field("matches", &OpenfootballDoc::matches, match_shape)},
      1};
  return shape;
}

}  // namespace

std::expected<OpenfootballDoc, std::string> parse_openfootball_doc(std::string_view text) {
  // TRY returns the parse error at once, so an unreadable text never reaches the shape reading.
  const sj::Document doc = TRY(sj::Document::parse(text));
  return sj::read_record(doc, doc.root(), doc_shape());
}

}  // namespace kd
