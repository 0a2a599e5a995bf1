/*
 * Describes the football-data answer as nested strict_json shapes and reads it into the Fd
 * structs. Each shape is a function-local static, built on first use, that lists its fields and
 * points to the shapes of nested records. parse_football_data_doc parses the text into a Document
 * and reads its root with the document shape, descending through matches, teams and score lines.
 * Goals use a custom field reader, so a bad goal value is kept as text instead of failing the
 * whole document.
 */
#include "services/feeds/football_data_doc.h"

#include "core/error.h"
#include "util/strict_json.h"
#include "util/utf8.h"

namespace kd {

namespace {

namespace sj = strict_json;

// The most of a value that is no number of goals that its log line quotes.
constexpr std::size_t QUOTED_VALUE_CHARS = 40;

// Any value but null is a side's goals; one that is no whole number is kept as written.
sj::Field<FdScoreLine> goals_field(std::string_view key,
                                   std::optional<FdGoals> FdScoreLine::*member) {
  return {key,
          [member](const sj::Document&, const nlohmann::json& value,
                   FdScoreLine& line) -> sj::Read<void> {
            // A null goal value leaves the member empty, which collect_updates treats as a cleared
            // score.
            if (value.is_null()) return {};
            if (auto goals = sj::i64(value)) {
              line.*member = *goals;
            } else {
              // The value's compact JSON text, with invalid bytes replaced and cut to
              // QUOTED_VALUE_CHARS characters, is stored as the error.
              line.*member = std::unexpected(
                  take_chars(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             QUOTED_VALUE_CHARS));
            }
            return {};
          }};
}

const sj::Shape<FdTeam>& team_shape() {
  static const sj::Shape<FdTeam> shape{
      "struct FdTeam",
      {sj::text_field("tla", &FdTeam::tla), sj::text_field("name", &FdTeam::name)},
      2};
  return shape;
}

const sj::Shape<FdScoreLine>& score_line_shape() {
  static const sj::Shape<FdScoreLine> shape{
      "struct FdScoreLine",
      {goals_field("home", &FdScoreLine::home), goals_field("away", &FdScoreLine::away)},
      2};
  return shape;
}

const sj::Shape<FdScore>& score_shape() {
  static const sj::Shape<FdScore> shape{
      "struct FdScore", {sj::record_field("fullTime", &FdScore::full_time, score_line_shape)}, 1};
  return shape;
}

const sj::Shape<FdMatch>& match_shape() {
  static const sj::Shape<FdMatch> shape{
      "struct FdMatch",
      {
          sj::text_field("utcDate", &FdMatch::utc_date),
          sj::text_field("status", &FdMatch::status),
          sj::record_field("homeTeam", &FdMatch::home_team, team_shape),
          sj::record_field("awayTeam", &FdMatch::away_team, team_shape),
          sj::record_field("score", &FdMatch::score, score_shape),
      },
      5};
  return shape;
}

const sj::Shape<FdDoc>& doc_shape() {
  static const sj::Shape<FdDoc> shape{
      "struct FdDoc", {sj::record_list_field("matches", &FdDoc::matches, match_shape)}, 0};
  return shape;
}

}  // namespace

std::expected<FdDoc, std::string> parse_football_data_doc(std::string_view text) {
  // A failed parse returns its message through TRY before any record is read.
  const sj::Document doc = TRY(sj::Document::parse(text));
  return sj::read_record(doc, doc.root(), doc_shape());
}

}  // namespace kd
