/*
 * Plain data for colouring a level: a water material plus three groups of colours for the city,
 * the background and the road. Style is an asset that reads the groups through nested Fields calls
 * and hands them out by const reference, so code using a style can't alter it through these
 * accessors.
 */
#pragma once
// A level's colour theme: water, city, background and road colours.
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>

namespace game {

struct CityColors {
  engine::Color BuildingsOuter = engine::Color::white();
  engine::Color BuildingsInner = engine::Color::white();
  void Fields(engine::FieldVisitor& f) { f("BuildingsOuter", BuildingsOuter)("BuildingsInner", BuildingsInner); }
};

struct BackgroundColors {
  engine::Color Fog = engine::Color::white();
  engine::Color City = engine::Color::white();
  void Fields(engine::FieldVisitor& f) { f("Fog", Fog)("City", City); }
};

struct RoadColors {
  engine::Color Top = engine::Color::white();
  engine::Color Side = engine::Color::white();
  void Fields(engine::FieldVisitor& f) { f("Top", Top)("Side", Side); }
};

class Style final : public engine::DataAsset {
  ENGINE_TYPE(Style)
 public:
  void Fields(engine::FieldVisitor& f) override {
    f("_water", _water)("_cityColors", _cityColors)("_backgroundColors", _backgroundColors)("_roadColors", _roadColors);
  }

  const engine::MaterialDesc& Water() const { return _water; }
  // The accessor has the same name as its struct, so inside the class the type must be written
  // with game::, because the bare name would find the method.
  const game::CityColors& CityColors() const { return _cityColors; }
  const game::BackgroundColors& BackgroundColors() const { return _backgroundColors; }
  const game::RoadColors& RoadColors() const { return _roadColors; }

 private:
  engine::MaterialDesc _water;
  game::CityColors _cityColors;
  game::BackgroundColors _backgroundColors;
  game::RoadColors _roadColors;
};

}  // namespace game
