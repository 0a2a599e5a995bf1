/*
 * Reports a question as about betting when any BETTING_WORDS entry occurs anywhere in it.
 */
#include "services/ai/betting_guard.h"

namespace kd {

bool asks_about_betting(std::string_view question) {
  for (std::string_view word : BETTING_WORDS) {
    if (question.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace kd
