#include "CommandLine.h"

#include <charconv>

namespace app {

const char* Usage() {
  return "usage: glorm [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--content DIR]\n"
         "             [--seed N] [--screenshot FILE] [--autoplay --levels N] [--record FILE | --replay FILE]\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  auto value = [&](size_t& i) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = "missing value after " + args[i];
      return nullptr;
    }
    return &args[++i];
  };
  auto number = [&](const std::string& s, auto& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size()) {
      error = "not a number: " + s;
      return false;
    }
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") { if (!(v = value(i))) return std::nullopt; o.scene = *v; }
    else if (a == "--content") { if (!(v = value(i))) return std::nullopt; o.content = *v; }
    else if (a == "--screenshot") { if (!(v = value(i))) return std::nullopt; o.screenshot = *v; }
    else if (a == "--record") { if (!(v = value(i))) return std::nullopt; o.record = *v; }
    else if (a == "--replay") { if (!(v = value(i))) return std::nullopt; o.replay = *v; }
    else if (a == "--frames") { if (!(v = value(i)) || !number(*v, o.frames)) return std::nullopt; }
    else if (a == "--levels") { if (!(v = value(i)) || !number(*v, o.levels)) return std::nullopt; }
    else if (a == "--seed") { if (!(v = value(i)) || !number(*v, o.seed)) return std::nullopt; o.hasSeed = true; }
    else if (a == "--dt") {
      if (!(v = value(i))) return std::nullopt;
      try {
        o.dt = std::stof(*v);
      } catch (...) {
        error = "not a number: " + *v;
        return std::nullopt;
      }
      if (!(o.dt > 0.0f && o.dt <= 1.0f)) {
        error = "--dt must be in (0, 1]";
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
