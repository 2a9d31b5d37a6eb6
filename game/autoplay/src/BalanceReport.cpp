/*
 * Merges the reports of single attempts into one row per level and writes the rows to a folder as
 * a tab-separated table, with a gnuplot script that draws it, and as a JSON document.
 * WriteBalanceReport calls Balance once, and both forms are made from its result, so they agree.
 * The script addresses the table by column number, which ties the two together. Files are written
 * one after another; the first failure stops the rest and puts its message in the caller's string.
 */
#include <game/autoplay/BalanceReport.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using json = nlohmann::ordered_json;

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The text first goes to a .tmp file beside the target, so the old file stays in place until the
// rename puts the new one over it.
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string* error) {
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner scope closes the stream, and so flushes it, before the file is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return Fail(error, "cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) return Fail(error, "cannot write " + file.string() + ": " + ec.message());
  return true;
}

/// Tenths of a second are all a level's time needs, and they keep the file readable.
double Tenths(double s) { return std::round(s * 10.0) / 10.0; }

// A raw string, so the \t and the backslashes at line ends reach gnuplot unchanged; there they
// mean a tab and a continued line.
const char* Plots = R"gp(# Plots of the balancing report: gnuplot plots.gp (in this folder).
set terminal pngcairo size 900,500 font "sans,11"
set datafile separator "\t"
set key top left
set grid
set xlabel "level"
set xtics 1
# columns: 1 number, 2 coins, 3 wallet after, 4 force, 5 coin, 6 seconds, 7 deaths,
#          8 revives, 9 monsters, 10 hats, 11 multiplier, 12 spent on upgrades

set output "coins.png"
set title "Coins collected per level and the wallet after it"
set ylabel "coins collected"
set y2label "wallet"
set y2tics
set yrange [0:*]
set y2range [0:*]
plot "report.dat" using 1:2 with boxes fill solid 0.5 title "collected" axes x1y1, \
     "" using 1:3 with linespoints lw 2 title "wallet after" axes x1y2
unset y2tics
unset y2label

set output "upgrades.png"
set title "Upgrade levels after each level"
set ylabel "upgrade level"
set yrange [0:26]
plot "report.dat" using 1:4 with steps lw 2 title "push force", \
     "" using 1:5 with steps lw 2 title "coin gain"
set autoscale y

set autoscale y
set output "time.png"
set title "Time of each level's runs (game seconds)"
set ylabel "seconds"
plot "report.dat" using 1:6 with boxes fill solid 0.5 title "level time"

set output "deaths.png"
set title "Knock-outs and revives per level"
set ylabel "count"
set yrange [0:*]
set ytics 1
set style histogram clustered
set style data histograms
set style fill solid 0.6
plot "report.dat" using 7:xtic(1) title "deaths", "" using 8 title "revives"
set style data lines
set autoscale y
set ytics autofreq

set output "unlocks.png"
set title "Unlock timeline"
set ylabel "unlocked"
plot "report.dat" using 1:9 with steps lw 2 title "monsters", \
     "" using 1:10 with steps lw 2 title "hats"
)gp";

}  // namespace

// Expects the reports in the order they were played, as it compares only with the last row. Level
// 4 lost, then won, gives one row with two tries; playing level 4 again after that win opens a new
// row.
std::vector<LevelBalance> Balance(const std::vector<LevelReport>& reports) {
  std::vector<LevelBalance> out;
  for (const LevelReport& r : reports) {
    if (out.empty() || out.back().number != r.levelNumber || out.back().won) {
      out.emplace_back();
      out.back().number = r.levelNumber;
      out.back().name = r.scene;
      out.back().category = r.category;
    }
    LevelBalance& b = out.back();
    // Tries, time, deaths, revives and upgrades add up over all attempts at the level, lost ones
    // included.
    ++b.tries;
    b.seconds += r.playSeconds;
    b.deaths += r.deaths;
    b.revives += r.revives;
    b.upgradesBought += r.upgradesBought;
    b.spentOnUpgrades += r.spentOnUpgrades;
    // Arena numbers are overwritten, not summed: the row shows the latest attempt that had rivals.
    if (r.rivalsTotal > 0) {
      b.rivals = r.rivalsTotal;
      b.rivalsEaten = r.rivalsEaten;
      b.power = r.arenaPower;
    }
    // Coins and multiplier come from the winning attempt alone; a level never won keeps the
    // defaults of the row.
    if (r.won) {
      b.won = true;
      b.coins = r.coinsAtWin;
      b.multiplier = r.multiplier;
      b.doubled = r.doubled;
    }
    // Holds what the store had after the latest attempt that was left. An attempt that ended the
    // run without leaving must not overwrite these with unread values.
    if (r.left) {
      b.walletAfter = r.walletAfter;
      b.forceUpgrades = r.forceUpgrades;
      b.coinUpgrades = r.coinUpgrades;
      b.monstersUnlocked = r.monstersUnlocked;
      b.hatsUnlocked = r.hatsUnlocked;
    }
  }
  return out;
}

// The ordered JSON type keeps the keys in the order they are added here, so two reports can be
// compared line by line.
std::string BalanceJson(const std::vector<LevelBalance>& levels, const BalanceRun& run) {
  json doc;
  doc["levelsAsked"] = run.levelsAsked;
  int won = 0;
  for (const LevelBalance& l : levels) won += l.won ? 1 : 0;
  doc["levelsWon"] = won;
  doc["failure"] = run.failure;
  doc["wallSeconds"] = Tenths(run.wallSeconds);
  doc["testAds"] = {{"rewardedSeconds", run.rewardedSeconds}, {"interstitialSeconds", run.interstitialSeconds}};
  json list = json::array();
  for (const LevelBalance& l : levels) {
    // A braced list of pairs that begin with strings becomes a JSON object, not an array.
    list.push_back({{"number", l.number},
                    {"name", l.name},
                    {"category", l.category},
                    {"won", l.won},
                    {"tries", l.tries},
                    {"time", Tenths(l.seconds)},
                    {"coins", l.coins},
                    {"multiplier", l.multiplier},
                    {"doubled", l.doubled},
                    {"walletAfter", l.walletAfter},
                    {"forceUpgrades", l.forceUpgrades},
                    {"coinUpgrades", l.coinUpgrades},
                    {"upgradesBought", l.upgradesBought},
                    {"spentOnUpgrades", l.spentOnUpgrades},
                    {"deaths", l.deaths},
                    {"revives", l.revives},
                    {"monstersUnlocked", l.monstersUnlocked},
                    {"hatsUnlocked", l.hatsUnlocked}});
    // An arena pays no multiplier; what tells how it went is the rivals eaten.
    if (l.rivals > 0) list.back()["arena"] = {{"rivals", l.rivals}, {"eaten", l.rivalsEaten}, {"power", l.power}};
  }
  doc["levels"] = std::move(list);
  return doc.dump(2) + "\n";
}

bool WriteBalanceReport(const std::string& dir, const std::vector<LevelReport>& reports, const BalanceRun& run,
                        std::string* error) {
  // With an error code the call does not throw, and a folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail(error, "cannot make " + dir + ": " + ec.message());
  const std::filesystem::path folder(dir);
  const std::vector<LevelBalance> levels = Balance(reports);
  std::ostringstream dat;
  // The order of these twelve columns must match the list in the head of Plots: a column put in
  // the middle shifts the plots after it. Seconds are rounded, so 12.34 is written as 12.3.
  for (const LevelBalance& l : levels)
    dat << l.number << '\t' << l.coins << '\t' << l.walletAfter << '\t' << l.forceUpgrades << '\t' << l.coinUpgrades
        << '\t' << Tenths(l.seconds) << '\t' << l.deaths << '\t' << l.revives << '\t' << l.monstersUnlocked << '\t'
        << l.hatsUnlocked << '\t' << l.multiplier << '\t' << l.spentOnUpgrades << '\n';
  // The && stops at the first file that fails, so report.json is written only after the table and
  // the script.
  return WriteFile(folder / "report.dat", dat.str(), error) && WriteFile(folder / "plots.gp", Plots, error) &&
         WriteFile(folder / "report.json", BalanceJson(levels, run), error);
}

}  // namespace game
