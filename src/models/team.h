/*
 * A team record, compared for equality across all four fields.
 */
#pragma once

#include <string>

namespace kd {

struct Team {
  std::string code;
  std::string name_zh;
  std::string name_en;
  std::string group;

  bool operator==(const Team&) const = default;
};

}  // namespace kd
