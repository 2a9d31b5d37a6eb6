/*
 * Turns the argument list into an Options value in one pass from left to right, then checks the
 * combinations. Small lambdas fetch and convert option values and share the error text and the
 * loop index. Since the combinations are checked after the loop, the order of the options does not
 * matter, and a repeated option takes its last value.
 */
#include "CommandLine.h"

#include <charconv>

namespace app {

// This text is kept by hand, so an option added to the parser has to be added here as well.
const char* Usage() {
  return "usage: glorm [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--content DIR]\n"
         "             [--size WxH] [--seed N] [--screenshot FILE] [--autoplay --levels N]\n"
         "             [--record FILE | --replay FILE] [--report DIR] [--store DIR]\n"
         "  A window by default; --headless runs without one (no display needed);\n"
         "  --screenshot renders offscreen and writes a PNG after --frames frames.\n"
         "  --autoplay plays through the screens by touches; --report DIR writes its\n"
         "  balancing report (report.json, PNG plots); --store DIR plays on that store.\n";
}

// The first element is already treated as an option, so args must not include the program name.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Moves i onto the value, so the loop's own increment then lands on the next option. The next
  // argument is taken as it stands: "--scene --headless" names a scene "--headless".
  auto value = [&](size_t& i) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = "missing value after " + args[i];
      return nullptr;
    }
    return &args[++i];
  };
  // The whole string has to be used up, so "12x" fails, as do an empty string, a leading space or
  // plus sign, and a value too large for the type of out. With the unsigned seed, "-1" fails too.
  auto number = [&](const std::string& s, auto& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size()) {
      error = "not a number: " + s;
      return false;
    }
    return true;
  };
  // For "1280x720" the x is at index 4, and the parts on either side are parsed separately.
  // "1x2x3" fails because "2x3" is not a number. The message set here replaces the one from
  // number.
  auto size = [&](const std::string& s) {
    size_t x = s.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !number(s.substr(0, x), w) || !number(s.substr(x + 1), h) || w <= 0 || h <= 0 ||
        w > 8192 || h > 8192) {
      error = "--size wants WIDTHxHEIGHT in pixels (1..8192), got " + s;
      return false;
    }
    o.width = w;
    o.height = h;
    // Tells a typed 720x1280 apart from the same default.
    o.sizeGiven = true;
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    // Help only sets a flag and parsing goes on, so a bad option after it still fails.
    if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") { if (!(v = value(i))) return std::nullopt; o.scene = *v; }
    else if (a == "--content") { if (!(v = value(i))) return std::nullopt; o.content = *v; }
    else if (a == "--screenshot") { if (!(v = value(i))) return std::nullopt; o.screenshot = *v; }
    else if (a == "--record") { if (!(v = value(i))) return std::nullopt; o.record = *v; }
    else if (a == "--replay") { if (!(v = value(i))) return std::nullopt; o.replay = *v; }
    else if (a == "--report") { if (!(v = value(i))) return std::nullopt; o.report = *v; }
    else if (a == "--store") { if (!(v = value(i))) return std::nullopt; o.store = *v; }
    else if (a == "--size") { if (!(v = value(i)) || !size(*v)) return std::nullopt; }
    else if (a == "--frames") {
      if (!(v = value(i)) || !number(*v, o.frames)) return std::nullopt;
      // The default of -1 means no limit, so a typed negative must not pass for it; 0 is accepted.
      if (o.frames < 0) {
        error = "--frames must not be negative";
        return std::nullopt;
      }
    }
    else if (a == "--levels") { if (!(v = value(i)) || !number(*v, o.levels)) return std::nullopt; }
    else if (a == "--seed") { if (!(v = value(i)) || !number(*v, o.seed)) return std::nullopt; o.hasSeed = true; }
    else if (a == "--dt") {
      if (!(v = value(i))) return std::nullopt;
      try {
        size_t used = 0;
        o.dt = std::stof(*v, &used);
        // stof stops quietly at trailing text: "0.016s" uses 5 of 6 characters. The throw sends
        // that case to the same handler as stof's own exceptions.
        if (used != v->size()) throw 0;
      } catch (...) {
        error = "not a number: " + *v;
        return std::nullopt;
      }
      // Written as a negated range so that NaN, which stof accepts, fails as well: its comparisons
      // are all false.
      if (!(o.dt > 0.0f && o.dt <= 1.0f)) {
        error = "--dt must be in (0, 1]";
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot renders a picture; it cannot be combined with --headless";
    return std::nullopt;
  }
  // These checks look at the stored strings, so an option given an empty value counts as not
  // given.
  if ((!o.report.empty() || !o.store.empty()) && !o.autoplay) {
    error = "--report and --store belong to --autoplay";
    return std::nullopt;
  }
  // Checked only with --autoplay; without it, any integer after --levels is accepted.
  if (o.autoplay && o.levels < 1) {
    error = "--levels must be at least 1";
    return std::nullopt;
  }
  // RunAutoplay handles a replay first and returns, so a recording asked for alongside it would
  // never be made.
  if (!o.record.empty() && !o.replay.empty()) {
    error = "--record and --replay exclude each other";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
