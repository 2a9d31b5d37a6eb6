/*
 * Describes three roads by hand, joins them with those of the later, bonus and air levels, and
 * writes one template for each. AllRoads makes the list afresh on each call, and WriteRoads builds
 * and writes its entries in order.
 */
#include "Roads.h"

#include "Levels.h"
#include "RoadBuilder.h"
#include "Styles.h"

namespace contentgen {
namespace {

// At 3.5 m/s on ordinary parts and 7 m/s on branches each road takes 34 to 40 seconds.

RoadDesc City1() {
  RoadDesc r;
  r.name = "City1";
  r.style = &DayStyle();
  // The ordinary pieces add up to about 120.8 m, 34.5 s at 3.5 m/s, and the 36 m split takes 5.1 s
  // at 7 m/s: 39.6 s in all.
  r.pieces = {Piece::Straight(24, Zigzag(6, 4, 4, 1.5f)),
              Piece::Curve(40, 30, Row(5, 4, 3, 1.5f)),
              Piece::Straight(18, Row(4, 4, 3, -1.5f)),
              Piece::Split(36, 1, Row(2, 4, 4, 0)),
              Piece::Straight(12),
              Piece::Curve(-50, 25, Zigzag(4, 5, 3, 1.5f)),
              Piece::Straight(24, Row(4, 4, 3, 0))};
  return r;
}

RoadDesc City2() {
  RoadDesc r;
  r.name = "City2";
  r.style = &SunsetStyle();
  r.pieces = {Piece::Straight(20, Row(6, 4, 3, -1.5f)),
              Piece::Curve(-35, 30, Row(4, 4, 3, -1)),
              Piece::Split(40, 0, Row(2, 4, 5, 0)),
              Piece::Straight(20, Zigzag(4, 4, 4, 1.5f)),
              Piece::Curve(60, 24, Row(5, 5, 4, 1)),
              Piece::Straight(16, Row(4, 4, 3, 0))};
  return r;
}

// Wide, gentle curves: the alternative catalogue's road feel.
RoadDesc Smooth1() {
  RoadDesc r;
  r.name = "Smooth1";
  r.style = &DayStyle();
  r.pieces = {Piece::Straight(30, Row(8, 5, 4, 0)),
              Piece::Curve(25, 60, Row(5, 5, 4, 1.5f)),
              Piece::Straight(10),
              Piece::Split(36, 0, Row(2, 4, 4, 0)),
              Piece::Curve(-25, 60, Row(5, 5, 4, -1.5f)),
              Piece::Straight(26, Row(4, 5, 4, 0))};
  return r;
}

}  // namespace

std::vector<NamedRoad> AllRoads() {
  std::vector<NamedRoad> roads = {{RoadCity1Path, City1()}, {RoadCity2Path, City2()}, {RoadSmooth1Path, Smooth1()}};
  // Only the path's pointer is kept, so the text behind it must outlive the returned list.
  for (const LevelContent& level : LaterLevels()) roads.push_back({level.roadPath, level.road});
  for (const BonusContent& bonus : LaterBonusLevels()) roads.push_back({bonus.roadPath, bonus.road});
  for (const BonusContent& air : AirLevels()) roads.push_back({air.roadPath, air.road});
  return roads;
}

void WriteRoads(ContentWriter& out) {
  for (const NamedRoad& road : AllRoads()) {
    // A fresh document for each road, as BuildRoad adds a root to it. A faulty description throws
    // before its template is written.
    Doc doc;
    BuildRoad(doc, road.desc);
    out.Template(road.path, doc);
  }
}

}  // namespace contentgen
