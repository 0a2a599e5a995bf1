#pragma once

#include <string_view>

namespace kd {

// Whether the system's default handler may be asked to open the URL: only mailto:, tel:, http://
// and https:// addresses, with no white space or control characters that could split or bend
// what the handler receives.
bool opener_allows(std::string_view url);

}  // namespace kd
