#pragma once
// The money multiplier's content: coloured bands across the boss's landing field labelled
// "x1".."x5" (the labels are flat bar glyphs on the ground, read from behind the boss),
// the MoneyMultiplier that reads them, a few props on the flight strip for the flying boss
// to smash, the road's prop set and the HUD bar of props destroyed.
#include "ContentWriter.h"

namespace contentgen {

struct StyleColors;

/// A root "MultiplierLines" of `doc`: the bands, their labels and the MoneyMultiplier
/// watching `bossContainer`'s ragdoll (returned); and the props on the flight strip.
Comp& AddMultiplierField(Doc& doc, Comp& bossContainer, const StyleColors& style);

/// The set of every smashable prop of a road (on the road template's root).
void AddPropSet(Node& road);

/// The bar of props destroyed, under the HUD canvas `hud`, just below the top edge.
void AddPropsProgress(Node& hud);

}  // namespace contentgen
