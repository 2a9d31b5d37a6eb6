#include "Hats.h"

#include "Figure.h"

#include <functional>
#include <string>
#include <vector>

namespace contentgen {
namespace {

using engine::Vector3;

struct HatDesc {
  const char* name;
  const char* id;  ///< permanent: unlocks and the selection are stored by it
  std::function<void(Node&)> build;  ///< the parts, resting on the hat point (y = 0)
};

// Sized for the first shape's head; the monster's size and later shapes scale it with them.
std::vector<HatDesc> Hats() {
  return {
      {"Cap", "3c2f8a61-5b7e-4d09-a1c4-7e6b2d9f0a13",
       [](Node& m) {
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
           Node& tip = m.Child("Tip" + std::to_string(i + 1)).Rotated(Vector3{0, a, 0});
           AddCone(tip.Child("Point").At({0, 0.2f, 0.19f}), 0.06f, 0.13f, gold);
           AddSphere(tip.Child("Gem").At({0, 0.07f, 0.22f}), 0.03f, i % 2 ? Rgba(0.2f, 0.5f, 1) : Rgba(0.9f, 0.15f, 0.3f));
         }
       }},
      {"TopHat", "e5b07c93-2a14-4e8f-9d6b-c31a7f5e2b08",
       [](Node& m) {
         AddCylinder(m.Child("Brim").At({0, 0.015f, 0}), 0.3f, 0.03f, Rgba(0.08f, 0.08f, 0.1f));
         AddCylinder(m.Child("Body").At({0, 0.2f, 0}), 0.19f, 0.36f, Rgba(0.1f, 0.1f, 0.12f));
         AddCylinder(m.Child("Band").At({0, 0.07f, 0}), 0.195f, 0.06f, Rgba(0.75f, 0.1f, 0.2f));
       }},
      {"PartyHat", "71f9c2d5-e846-4b3a-8f17-0a6d5e9c4b21",
       [](Node& m) {
         AddCone(m.Child("Cone").At({0, 0.22f, 0}), 0.18f, 0.44f, Rgba(0.25f, 0.75f, 1));
         AddCylinder(m.Child("Stripe").At({0, 0.1f, 0}), 0.14f, 0.05f, Rgba(1, 0.85f, 0.2f));
         AddSphere(m.Child("Pompom").At({0, 0.46f, 0}), 0.06f, Rgba(1, 0.4f, 0.7f), true);
       }},
      {"Viking", "c4e62b8f-17d3-4a90-b5e8-9f2d0c7a3e64",
       [](Node& m) {
         AddSphere(m.Child("Dome").At({0, 0.02f, 0}).Scaled({1, 0.75f, 1}), 0.25f, Rgba(0.62f, 0.64f, 0.7f), true);
         AddCylinder(m.Child("Rim").At({0, 0.02f, 0}), 0.255f, 0.05f, Rgba(0.55f, 0.38f, 0.2f));
         for (float side : {-1.0f, 1.0f})
           AddCone(m.Child(side < 0 ? "HornL" : "HornR").At({side * 0.27f, 0.16f, 0}).Rotated(Vector3{0, 0, -side * 35}),
                   0.06f, 0.26f, Rgba(0.98f, 0.94f, 0.82f));
       }},
  };
}

std::string HatPath(const HatDesc& h) { return std::string("templates/Hats/") + h.name; }

}  // namespace

void WriteHats(ContentWriter& out) {
  Json products = Json::array();
  bool first = true;
  for (const HatDesc& h : Hats()) {
    Doc doc;
    Node& root = doc.Root(h.name);
    root.Add("Hat").Set("_id", h.id);
    h.build(root.Child("Model"));
    out.Template(HatPath(h), doc);
    // The first hat is every player's; the others are won in the shop.
    products.push_back({{"_icon", ""}, {"_isUnlocked", first}, {"_isExclusive", false}, {"_hat", HatPath(h)}});
    first = false;
  }
  out.Asset(HatProductsPath, "HatProducts", {{"_hats", products}});
}

}  // namespace contentgen
