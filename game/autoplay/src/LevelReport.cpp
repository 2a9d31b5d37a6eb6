/*
 * Turns level reports into plain text, one line per report in the order given; an empty vector
 * gives an empty string.
 */
#include <game/autoplay/LevelReport.h>

#include <cstdio>
#include <string>

namespace game {

std::string FormatReports(const std::vector<LevelReport>& reports) {
  std::string out;
  for (const LevelReport& r : reports) {
    char line[256];
    // snprintf writes at most 255 characters and a terminator, so long names cannot overrun the
    // buffer; the events, whose number is open, are appended to the string instead.
    std::snprintf(line, sizeof line, "level %d (%s, road %s): %.1f m in %.1f s, size %.2f, stage %d/%d, pick-ups %d/%d, coins %d/%d, obstacles hit %d%s",
                  r.levelNumber, r.scene.c_str(), r.road.c_str(), static_cast<double>(r.distance),
                  static_cast<double>(r.seconds), static_cast<double>(r.finalSize), r.finalStage, r.maxStage,
                  r.pickupsCollected, r.pickupsTotal, r.coinsCollected, r.coinsTotal, r.obstaclesHit, r.reachedEnd ? "" : ", end not reached");
    out += line;
    // The optional parts need a total or multiplier above zero, so a level without props shows no
    // 0/0.
    if (r.propsTotal > 0) out += ", props smashed " + std::to_string(r.propsSmashed) + "/" + std::to_string(r.propsTotal);
    if (r.multiplier > 0) out += ", multiplier x" + std::to_string(r.multiplier);
    if (r.rivalsTotal > 0)
      out += ", rivals eaten " + std::to_string(r.rivalsEaten) + "/" + std::to_string(r.rivalsTotal) + ", power " +
             std::to_string(r.arenaPower);
    out += "; events:";
    for (const std::string& e : r.hubEvents) out += " " + e;
    out += "\n";
  }
  return out;
}

}  // namespace game
