/*
 * Builds the wearable hats from coloured primitives and writes one template per hat, then a
 * product list that refers to those templates. Hats() is the single table: each entry carries a
 * name, an id and a function that adds the hat's parts under a given node. WriteHats checks the
 * ids, runs every build function into a fresh Doc, and collects the product entries along the way.
 * Part positions are relative to the hat point, with +z used as the front and -x as the left.
 * Adding a hat means adding a table entry with an unused id.
 */
#include "Hats.h"

#include "Fighters.h"
#include "Figure.h"

#include <cmath>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace contentgen {
namespace {

using engine::Vector3;

struct HatDesc {
  // Doubles as the template's file name, its root node's name and the icon key, so a rename moves
  // the output while the id stays.
  const char* name;
  const char* id;  ///< permanent: unlocks and the selection are stored by it
  std::function<void(Node&)> build;  ///< the parts, resting on the hat point (y = 0)
};

// Sized for the first shape's head; the monster's size and later shapes scale it with them.
std::vector<HatDesc> Hats() {
  // Order matters: products are listed in this order and the first entry is the one unlocked from
  // the start. The table is rebuilt on each call, which is harmless because the build functions
  // capture nothing.
  return {
      {"Cap", "3c2f8a61-5b7e-4d09-a1c4-7e6b2d9f0a13",
       [](Node& m) {
         // The flattened sphere is centred near the hat point, so its lower half sinks into the
         // head. Its top is at 0.02 + 0.24 * 0.6 = 0.164, which is where the button sits.
         AddSphere(m.Child("Crown").At({0, 0.02f, 0}).Scaled({1, 0.6f, 1}), 0.24f, Rgba(0.9f, 0.2f, 0.2f), true);
         AddBox(m.Child("Brim").At({0, 0.02f, 0.22f}), {0.36f, 0.03f, 0.22f}, Rgba(0.8f, 0.15f, 0.15f));
         AddSphere(m.Child("Button").At({0, 0.16f, 0}), 0.035f, Rgba(1, 1, 1));
       }},
      {"Crown", "a8d41e27-93c6-4f5a-b2e0-5d7c18f3a946",
       [](Node& m) {
         const Json gold = Rgba(1, 0.8f, 0.15f);
         AddCylinder(m.Child("Band").At({0, 0.07f, 0}), 0.22f, 0.14f, gold);
         for (int i = 0; i < 5; ++i) {
           const float a = static_cast<float>(i) * 72.0f;
           // The tip node stays on the axis and only turns; its children are offset along z, so
           // the turn carries them round the band. Five steps of 72 degrees close the circle, and
           // no sine or cosine is needed.
           Node& tip = m.Child("Tip" + std::to_string(i + 1)).Rotated(Vector3{0, a, 0});
           AddCone(tip.Child("Point").At({0, 0.2f, 0.19f}), 0.06f, 0.13f, gold);
           AddSphere(tip.Child("Gem").At({0, 0.07f, 0.22f}), 0.03f, i % 2 ? Rgba(0.2f, 0.5f, 1) : Rgba(0.9f, 0.15f, 0.3f));
         }
       }},
      {"TopHat", "e5b07c93-2a14-4e8f-9d6b-c31a7f5e2b08",
       [](Node& m) {
         AddCylinder(m.Child("Brim").At({0, 0.015f, 0}), 0.3f, 0.03f, Rgba(0.08f, 0.08f, 0.1f));
         AddCylinder(m.Child("Body").At({0, 0.2f, 0}), 0.19f, 0.36f, Rgba(0.1f, 0.1f, 0.12f));
         // Slightly wider than the body (0.195 against 0.19), so the two surfaces don't coincide
         // and flicker.
         AddCylinder(m.Child("Band").At({0, 0.07f, 0}), 0.195f, 0.06f, Rgba(0.75f, 0.1f, 0.2f));
       }},
      {"PartyHat", "71f9c2d5-e846-4b3a-8f17-0a6d5e9c4b21",
       [](Node& m) {
         AddCone(m.Child("Cone").At({0, 0.22f, 0}), 0.18f, 0.44f, Rgba(0.25f, 0.75f, 1));
         // The radius follows the cone's taper: at y = 0.1 the cone is 0.18 * (1 - 0.1 / 0.44),
         // about 0.139 wide, so 0.14 just clears it. Moving the stripe up or down needs a new
         // radius.
         AddCylinder(m.Child("Stripe").At({0, 0.1f, 0}), 0.14f, 0.05f, Rgba(1, 0.85f, 0.2f));
         AddSphere(m.Child("Pompom").At({0, 0.46f, 0}), 0.06f, Rgba(1, 0.4f, 0.7f), true);
       }},
      {"Viking", "c4e62b8f-17d3-4a90-b5e8-9f2d0c7a3e64",
       [](Node& m) {
         AddSphere(m.Child("Dome").At({0, 0.02f, 0}).Scaled({1, 0.75f, 1}), 0.25f, Rgba(0.62f, 0.64f, 0.7f), true);
         AddCylinder(m.Child("Rim").At({0, 0.02f, 0}), 0.255f, 0.05f, Rgba(0.55f, 0.38f, 0.2f));
         // Mirrors one horn to both sides. The tilt is -side because a positive turn about z
         // swings the top towards -x; with this sign both tips point outwards.
         for (float side : {-1.0f, 1.0f})
           AddCone(m.Child(side < 0 ? "HornL" : "HornR").At({side * 0.27f, 0.16f, 0}).Rotated(Vector3{0, 0, -side * 35}),
                   0.06f, 0.26f, Rgba(0.98f, 0.94f, 0.82f));
       }},
      {"Beanie", "015879a1-a865-48e5-9b49-1960af052eff",
       [](Node& m) {
         AddSphere(m.Child("Crown").At({0, 0.02f, 0}).Scaled({1, 0.85f, 1}), 0.24f, Rgba(0.2f, 0.6f, 0.35f), true);
         AddCylinder(m.Child("Cuff").At({0, 0.03f, 0}), 0.245f, 0.08f, Rgba(0.95f, 0.95f, 0.9f));
         AddSphere(m.Child("Pompom").At({0, 0.24f, 0}), 0.08f, Rgba(0.95f, 0.95f, 0.9f), true);
       }},
      {"Cowboy", "d7954efb-92d4-4ef2-bd5e-5a19886a5264",
       [](Node& m) {
         const Json leather = Rgba(0.6f, 0.38f, 0.2f);
         AddCylinder(m.Child("Brim").At({0, 0.02f, 0}), 0.36f, 0.03f, leather);
         // Here the sign is +side, the reverse of a horn's tilt: these boxes lie flat, and this
         // turn lifts their outer edges to curl the brim up.
         for (float side : {-1.0f, 1.0f})
           AddBox(m.Child(side < 0 ? "CurlL" : "CurlR").At({side * 0.33f, 0.06f, 0}).Rotated(Vector3{0, 0, side * 50}),
                  {0.12f, 0.03f, 0.5f}, leather);
         AddRoundedBox(m.Child("Crown").At({0, 0.13f, 0}), {0.34f, 0.22f, 0.3f}, 0.08f, Rgba(0.66f, 0.43f, 0.24f), true);
         AddCylinder(m.Child("Band").At({0, 0.06f, 0}), 0.175f, 0.04f, Rgba(0.25f, 0.15f, 0.1f));
       }},
      {"Chef", "f929a228-e575-4251-ba41-d025908fb4ab",
       [](Node& m) {
         const Json white = Rgba(0.97f, 0.97f, 0.97f);
         AddCylinder(m.Child("Band").At({0, 0.07f, 0}), 0.2f, 0.14f, white);
         for (int i = 0; i < 4; ++i) {
           // Radians for std::cos and std::sin (a quarter turn is 1.5708), unlike Rotated, which
           // takes degrees. The puffs sit 0.1 from the axis with radius 0.14, so they overlap in
           // the middle and leave no hole.
           const float a = static_cast<float>(i) * 1.5708f;
           AddSphere(m.Child("Puff" + std::to_string(i + 1)).At({0.1f * std::cos(a), 0.24f, 0.1f * std::sin(a)}), 0.14f, white, true);
         }
         AddSphere(m.Child("Top").At({0, 0.32f, 0}), 0.14f, white, true);
       }},
      {"Wizard", "a3e23d5b-b49b-43b0-a35b-47943d8939d6",
       [](Node& m) {
         const Json blue = Rgba(0.25f, 0.25f, 0.75f);
         AddCylinder(m.Child("Brim").At({0, 0.02f, 0}), 0.32f, 0.03f, blue);
         // The negative turn about x leans the tip back. The -0.04 offset makes up for the base
         // swinging forward: its centre ends near z = 0.02, still over the brim.
         AddCone(m.Child("Cone").At({0, 0.3f, -0.04f}).Rotated(Vector3{-12, 0, 0}), 0.22f, 0.6f, blue);
         // The stars climb from left to right and move inwards as the cone narrows: (-0.1, 0.12,
         // 0.16), (0, 0.25, 0.11), (0.1, 0.38, 0.06).
         for (int i = 0; i < 3; ++i)
           AddSphere(m.Child("Star" + std::to_string(i + 1)).At({0.1f * static_cast<float>(i - 1), 0.12f + 0.13f * static_cast<float>(i), 0.16f - 0.05f * static_cast<float>(i)}),
                     0.035f, Rgba(1, 0.9f, 0.3f));
       }},
      {"Pirate", "24e9cdaa-ee9b-4301-b21e-12bec77d00d2",
       [](Node& m) {
         AddRoundedBox(m.Child("Bicorne").At({0, 0.1f, 0}), {0.56f, 0.2f, 0.2f}, 0.09f, Rgba(0.1f, 0.1f, 0.12f), true);
         // A little larger than the bicorne in width and depth, so it shows as an edging all the
         // way round.
         AddBox(m.Child("Trim").At({0, 0.02f, 0}), {0.58f, 0.03f, 0.22f}, Rgba(0.95f, 0.75f, 0.2f));
         AddSphere(m.Child("Skull").At({0, 0.12f, 0.1f}), 0.06f, Rgba(1, 1, 1), true);
       }},
      {"Santa", "3a6289bf-07d7-4d30-89a3-83d1aa08b9ab",
       [](Node& m) {
         AddCylinder(m.Child("Rim").At({0, 0.04f, 0}), 0.25f, 0.08f, Rgba(1, 1, 1));
         AddCone(m.Child("Cone").At({0.04f, 0.24f, -0.02f}).Rotated(Vector3{0, 0, -25}), 0.22f, 0.38f, Rgba(0.85f, 0.12f, 0.15f));
         // Placed by hand at the leaning cone's tip: half the height is 0.19, so at 25 degrees the
         // tip lies near x = 0.04 + 0.08 = 0.12 and y = 0.24 + 0.17 = 0.41. Change the cone's tilt
         // or height and this must follow.
         AddSphere(m.Child("Pompom").At({0.13f, 0.4f, -0.02f}), 0.07f, Rgba(1, 1, 1), true);
       }},
      {"Halo", "a6b18d5c-b51f-47f9-888a-ebffa606984c",
       [](Node& m) {
         for (int i = 0; i < 12; ++i) {
           // Twelve steps of 0.5236 radians (30 degrees) make the full ring. Nothing here touches
           // the hat point: the beads' lowest point is 0.22 - 0.045 = 0.175, so the ring floats.
           const float a = static_cast<float>(i) * 0.5236f;
           AddSphere(m.Child("Glow" + std::to_string(i + 1)).At({0.2f * std::cos(a), 0.22f, 0.2f * std::sin(a)}), 0.045f,
                     Rgba(1, 0.92f, 0.4f), true);
         }
       }},
      {"Propeller", "f69c427c-55dc-49bc-af62-19f588d7e0e3",
       [](Node& m) {
         for (int i = 0; i < 4; ++i)
           AddSphere(m.Child("Panel" + std::to_string(i + 1)).At({0, 0.02f, 0}).Rotated(Vector3{0, 90.0f * static_cast<float>(i), 0}).Scaled({1, 0.7f, 1}),
                     0.23f - 0.002f * static_cast<float>(i), i % 2 ? Rgba(1, 0.85f, 0.2f) : Rgba(0.2f, 0.5f, 1), true);
         // Spans y = 0.16 to 0.28: the foot is buried in the dome, whose top is near 0.18, and the
         // blades sit at the upper end.
         AddCylinder(m.Child("Stick").At({0, 0.22f, 0}), 0.02f, 0.12f, Rgba(0.3f, 0.3f, 0.3f));
         AddBox(m.Child("Blades").At({0, 0.28f, 0}).Rotated(Vector3{0, 30, 0}), {0.5f, 0.02f, 0.07f}, Rgba(0.9f, 0.2f, 0.2f));
       }},
      {"BunnyEars", "d0ec7aa5-db27-499d-a095-064fbd174cf0",
       [](Node& m) {
         AddBox(m.Child("Band").At({0, 0.02f, 0}), {0.44f, 0.04f, 0.06f}, Rgba(0.95f, 0.5f, 0.7f));
         for (float side : {-1.0f, 1.0f}) {
           Node& ear = m.Child(side < 0 ? "EarL" : "EarR").At({side * 0.1f, 0.2f, 0}).Rotated(Vector3{0, 0, -side * 12});
           AddCapsule(ear.Scaled({1, 1, 0.45f}), 0.07f, 0.36f, Rgba(1, 1, 1));
           AddCapsule(ear.Child("Inner").At({0, 0, 0.025f}).Scaled({0.6f, 0.85f, 0.3f}), 0.07f, 0.36f, Rgba(1, 0.7f, 0.8f));
         }
       }},
      {"Flower", "a744a481-063f-4c3e-ab2e-89809a89f043",
       [](Node& m) {
         AddCylinder(m.Child("Stem").At({0, 0.08f, 0}), 0.02f, 0.16f, Rgba(0.3f, 0.7f, 0.3f));
         // The petals are laid out flat in this node's own plane, so its single turn tips the
         // whole flower and no petal needs a tilt of its own.
         Node& head = m.Child("Bloom").At({0, 0.18f, 0}).Rotated(Vector3{-60, 0, 0});
         AddSphere(head.Child("Centre"), 0.07f, Rgba(1, 0.8f, 0.15f), true);
         for (int i = 0; i < 6; ++i) {
           const float a = static_cast<float>(i) * 1.0472f;
           AddSphere(head.Child("Petal" + std::to_string(i + 1)).At({0.12f * std::cos(a), 0, 0.12f * std::sin(a)}).Scaled({1, 0.3f, 1}),
                     0.07f, Rgba(1, 0.55f, 0.75f), true);
         }
       }},
      {"Sombrero", "e6242be2-fe65-4ed6-ba1d-9878e0ec9a50",
       [](Node& m) {
         AddCylinder(m.Child("Brim").At({0, 0.02f, 0}), 0.46f, 0.03f, Rgba(0.95f, 0.8f, 0.4f));
         // Wider than the brim but half as thick and centred at the same height, so only a thin
         // coloured line shows around the edge.
         AddCylinder(m.Child("Trim").At({0, 0.02f, 0}), 0.465f, 0.015f, Rgba(0.85f, 0.2f, 0.25f));
         AddCone(m.Child("Crown").At({0, 0.16f, 0}), 0.19f, 0.3f, Rgba(0.95f, 0.8f, 0.4f));
         AddCylinder(m.Child("Band").At({0, 0.07f, 0}), 0.16f, 0.05f, Rgba(0.2f, 0.6f, 0.3f));
       }},
      {"Fez", "fdb558da-2fa9-4698-bbfb-7d59c8826bd1",
       [](Node& m) {
         AddCylinder(m.Child("Body").At({0, 0.11f, 0}), 0.15f, 0.22f, Rgba(0.8f, 0.12f, 0.15f));
         AddCylinder(m.Child("Cord").At({0.08f, 0.17f, 0.12f}).Rotated(Vector3{0, 0, -20}), 0.012f, 0.14f, Rgba(0.1f, 0.1f, 0.1f));
         AddSphere(m.Child("Tassel").At({0.11f, 0.09f, 0.14f}), 0.035f, Rgba(0.1f, 0.1f, 0.1f), true);
       }},
      {"Knight", "52b8cc6b-0e39-46cf-89ed-15783ef59bbc",
       [](Node& m) {
         const Json steel = Rgba(0.72f, 0.74f, 0.8f);
         AddCylinder(m.Child("Helm").At({0, 0.12f, 0}), 0.23f, 0.24f, steel);
         // Centred on the helm's upper rim with the same radius, so the cylinder runs into the
         // dome without a step.
         AddSphere(m.Child("Dome").At({0, 0.24f, 0}).Scaled({1, 0.6f, 1}), 0.23f, steel, true);
         AddBox(m.Child("Visor").At({0, 0.12f, 0.22f}), {0.3f, 0.04f, 0.03f}, Rgba(0.1f, 0.1f, 0.12f));
         AddCone(m.Child("Plume").At({0, 0.42f, -0.05f}).Rotated(Vector3{-25, 0, 0}), 0.06f, 0.26f, Rgba(0.85f, 0.15f, 0.2f));
       }},
      {"HardHat", "c84f73a8-5ffe-47c0-a6bd-f036c16c6b9b",
       [](Node& m) {
         const Json yellow = Rgba(1, 0.8f, 0.1f);
         AddSphere(m.Child("Shell").At({0, 0.03f, 0}).Scaled({1, 0.75f, 1.05f}), 0.24f, yellow, true);
         AddBox(m.Child("Peak").At({0, 0.03f, 0.24f}), {0.3f, 0.03f, 0.1f}, yellow);
         AddBox(m.Child("Ridge").At({0, 0.2f, 0}), {0.05f, 0.04f, 0.4f}, Rgba(0.95f, 0.7f, 0.05f));
       }},
      {"Graduation", "af43dbbb-fb40-42d4-a560-71a786efa0f0",
       [](Node& m) {
         const Json black = Rgba(0.1f, 0.1f, 0.14f);
         AddCylinder(m.Child("Cap").At({0, 0.06f, 0}), 0.18f, 0.12f, black);
         // Turned 45 degrees so that a corner points forward. The corners then reach about 0.325
         // along x, which leaves the cord at x = 0.2 hanging from the board and clear of the cap's
         // 0.18 radius.
         AddBox(m.Child("Board").At({0, 0.13f, 0}).Rotated(Vector3{0, 45, 0}), {0.46f, 0.03f, 0.46f}, black);
         AddCylinder(m.Child("Cord").At({0.2f, 0.07f, 0}), 0.012f, 0.12f, Rgba(1, 0.8f, 0.2f));
         AddSphere(m.Child("Tassel").At({0.2f, 0.0f, 0}), 0.03f, Rgba(1, 0.8f, 0.2f), true);
       }},
      {"Bow", "5f090dc8-3e2c-4a96-986f-c51eb330cc59",
       [](Node& m) {
         const Json pink = Rgba(1, 0.4f, 0.65f);
         AddSphere(m.Child("Knot").At({0, 0.08f, 0}), 0.06f, pink, true);
         // A quarter turn by +side points each cone's tip inwards: the loops run from 0.22 at the
         // wide end to 0.02 at the tip, inside the knot's 0.06 radius.
         for (float side : {-1.0f, 1.0f})
           AddCone(m.Child(side < 0 ? "LoopL" : "LoopR").At({side * 0.12f, 0.08f, 0}).Rotated(Vector3{0, 0, side * 90}).Scaled({1, 1, 0.5f}),
                   0.12f, 0.2f, pink);
       }},
      {"Mohawk", "98674268-7aa6-42ab-bd70-1ad402a1d52d",
       [](Node& m) {
         for (int i = 0; i < 5; ++i) {
           // The row runs front to back, z = 0.16 down to -0.16. std::abs(t - 2) is the distance
           // from the middle tuft, so heights go 0.20, 0.23, 0.26, 0.23, 0.20, while the tilt fans
           // from 10 degrees forward to 22 back.
           const float t = static_cast<float>(i);
           AddCone(m.Child("Tuft" + std::to_string(i + 1)).At({0, 0.1f - 0.01f * std::abs(t - 2), 0.16f - 0.08f * t}).Rotated(Vector3{10 - 8 * t, 0, 0}),
                   0.06f, 0.26f - 0.03f * std::abs(t - 2), i % 2 ? Rgba(1, 0.3f, 0.6f) : Rgba(0.3f, 0.9f, 0.4f));
         }
       }},
      {"TrafficCone", "8e42ce95-e142-4086-acc6-2ded51584c64",
       [](Node& m) {
         AddBox(m.Child("Base").At({0, 0.02f, 0}), {0.36f, 0.04f, 0.36f}, Rgba(0.95f, 0.45f, 0.1f));
         AddCone(m.Child("Cone").At({0, 0.24f, 0}), 0.15f, 0.44f, Rgba(1, 0.5f, 0.1f));
         // Stripe radii shrink with height to match the taper. The cone is about 0.10 wide at y =
         // 0.16 and 0.06 at y = 0.29, so both stripes stand out from it.
         AddCylinder(m.Child("Stripe1").At({0, 0.16f, 0}), 0.125f, 0.05f, Rgba(1, 1, 1));
         AddCylinder(m.Child("Stripe2").At({0, 0.29f, 0}), 0.08f, 0.045f, Rgba(1, 1, 1));
       }},
      {"Mushroom", "c66d1796-16a9-4f0a-9c93-9788f43340ca",
       [](Node& m) {
         AddCylinder(m.Child("Stem").At({0, 0.06f, 0}), 0.08f, 0.12f, Rgba(0.97f, 0.94f, 0.85f));
         AddSphere(m.Child("Cap").At({0, 0.12f, 0}).Scaled({1, 0.6f, 1}), 0.3f, Rgba(0.9f, 0.15f, 0.15f), true);
         // Hand-placed for this cap: the first spot is at its top, 0.12 + 0.3 * 0.6 = 0.3. The
         // loop's count of 5 must match this array.
         const Vector3 spots[] = {{0, 0.3f, 0}, {0.16f, 0.23f, 0.08f}, {-0.15f, 0.24f, 0.1f}, {0.05f, 0.22f, -0.18f}, {-0.1f, 0.2f, 0.2f}};
         for (int i = 0; i < 5; ++i)
           AddSphere(m.Child("Spot" + std::to_string(i + 1)).At(spots[i]).Scaled({1, 0.5f, 1}), 0.05f, Rgba(1, 1, 1), true);
       }},
      {"Jester", "138794c5-a16c-4ced-a896-d22f0d5a44d8",
       [](Node& m) {
         AddCylinder(m.Child("Band").At({0, 0.03f, 0}), 0.23f, 0.06f, Rgba(0.95f, 0.8f, 0.2f));
         const Json colours[] = {Rgba(0.6f, 0.2f, 0.8f), Rgba(0.2f, 0.7f, 0.3f), Rgba(0.9f, 0.2f, 0.25f)};
         for (int i = 0; i < 3; ++i) {
           const float a = -60.0f + 60.0f * static_cast<float>(i);
           // Each point pivots at the band, and its cone and bell are children, so the bell stays
           // at the tip whatever the lean. The outer two lean 60 degrees left and right; the
           // middle one has a = 0 and leans back 25 instead.
           Node& point = m.Child("Point" + std::to_string(i + 1)).At({0, 0.05f, 0}).Rotated(Vector3{i == 1 ? -25.0f : 0.0f, 0, -a});
           AddCone(point.Child("Cone").At({0, 0.17f, 0}), 0.09f, 0.34f, colours[i]);
           AddSphere(point.Child("Bell").At({0, 0.35f, 0}), 0.04f, Rgba(1, 0.85f, 0.2f), true);
         }
       }},
  };
}

// Used both for writing the template and for the product's reference to it, so the two can't drift
// apart.
std::string HatPath(const HatDesc& h) { return std::string("templates/Hats/") + h.name; }

}  // namespace

void WriteHats(ContentWriter& out) {
  Json products = Json::array();
  bool first = true;
  // The collection stores hats by id: two hats sharing one would be bought and worn as one.
  std::set<std::string> ids;
  // A separate pass over the whole table, so a duplicate id throws before any hat template is
  // written.
  for (const HatDesc& h : Hats())
    if (!ids.insert(h.id).second) throw std::runtime_error(std::string(h.name) + ": the hat id " + h.id + " is taken");
  for (const HatDesc& h : Hats()) {
    Doc doc;
    Node& root = doc.Root(h.name);
    root.Add("Hat").Set("_id", h.id);
    h.build(root.Child("Model"));
    out.Template(HatPath(h), doc);
    // The first hat is every player's; the others are won in the shop.
    products.push_back({{"_icon", ProductIconPath("Hats", h.name)}, {"_isUnlocked", first}, {"_isExclusive", false}, {"_hat", HatPath(h)}});
    first = false;
  }
  // Comes last because the products refer to the hat templates by path, and a file may refer only
  // to files already written.
  out.Asset(HatProductsPath, "HatProducts", {{"_hats", products}});
}

}  // namespace contentgen
