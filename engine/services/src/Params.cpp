/*
 * Converts a parameter value of any held type to text by visiting the variant.
 */
#include <engine/services/Params.h>

#include <charconv>

namespace engine {

std::string ParamToString(const ParamValue& value) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(double d) const {
      char buf[64];
      // to_chars ignores the locale and writes the shortest text that reads back as the same
      // double: 0.1 gives "0.1", 2.0 gives "2".
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
      return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
