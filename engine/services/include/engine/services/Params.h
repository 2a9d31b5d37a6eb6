#pragma once
// Event parameters and properties as the services take them: ordered, because several
// services report "in map order", and typed, because some keep numbers as numbers.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using ParamValue = std::variant<std::string, int64_t, double, bool>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

/// Culture-free text: integers in decimal, doubles as the shortest text that reads back
/// exactly with a '.' separator (2.5 -> "2.5"), bools as "true"/"false".
std::string ParamToString(const ParamValue& value);

}  // namespace engine
