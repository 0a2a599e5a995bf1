#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "database/sqlite.h"

namespace kd::test {

// A connection to the file with SQLite's defaults, without the program's set-up.
db::Connection open_plain(const std::filesystem::path& path);

// Every row of the query, each column as SQLite's text form ("NULL" for null).
std::vector<std::vector<std::string>> query_text_rows(db::Connection& connection,
                                                      std::string_view sql);

}  // namespace kd::test
