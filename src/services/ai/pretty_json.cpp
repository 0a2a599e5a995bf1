/*
 * Indents JSON as text; strict handling turns invalid UTF-8 into a json AppError instead of
 * output.
 */
#include "services/ai/pretty_json.h"

namespace kd {

Result<std::string> to_pretty_json(const nlohmann::json& value) {
  try {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception& error) {
    return fail(AppError::json(error.what()));
  }
}

}  // namespace kd
