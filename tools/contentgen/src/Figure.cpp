#include "Figure.h"

namespace contentgen {

Comp& AddBox(Node& node, engine::Vector3 size, const Json& color) {
  return node.Add("MeshRenderer")
      .Set("_shape", {{"kind", "box"}, {"size", V3(size)}})
      .Set("_materials", Json::array({Material(color)}));
}

Comp& AddSphere(Node& node, float radius, const Json& color) {
  return node.Add("MeshRenderer")
      .Set("_shape", {{"kind", "sphere"}, {"radius", radius}, {"segments", 10}, {"rings", 6}})
      .Set("_materials", Json::array({Material(color)}));
}

namespace {

void Limb(Node& parent, const char* name, engine::Vector3 pivot, engine::Vector3 size, const Json& color) {
  Node& limb = parent.Child(name).At(pivot);
  // The mesh hangs below the pivot so that rotating the pivot swings the limb.
  AddBox(limb.Child("Mesh").At({0, -size.y * 0.5f, 0}), size, color);
}

}  // namespace

Node& BuildFigure(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddBox(body, {0.8f, 0.7f, 1.0f}, look.body);
  Node& head = body.Child("Head").At({0, 0.5f, 0.35f});
  AddBox(head, {0.6f, 0.45f, 0.6f}, look.body);
  AddBox(head.Child("Eyes").At({0, 0.05f, 0.3f}), {0.45f, 0.1f, 0.05f}, look.accent);
  if (look.horns) {
    AddBox(head.Child("HornL").At({-0.2f, 0.32f, 0}), {0.1f, 0.25f, 0.1f}, look.accent);
    AddBox(head.Child("HornR").At({0.2f, 0.32f, 0}), {0.1f, 0.25f, 0.1f}, look.accent);
  }
  for (int i = 0; i < look.spikes; ++i)
    AddBox(body.Child("Spike" + std::to_string(i + 1)).At({0, 0.42f, 0.3f - 0.25f * static_cast<float>(i)}),
           {0.12f, 0.2f, 0.15f}, look.accent);
  Limb(body, "ArmL", {-0.5f, 0.15f, 0.15f}, {0.2f, look.armLength, 0.2f}, look.limbs);
  Limb(body, "ArmR", {0.5f, 0.15f, 0.15f}, {0.2f, look.armLength, 0.2f}, look.limbs);
  Limb(model, "LegL", {-0.22f, 0.3f, 0}, {0.25f, 0.3f, 0.3f}, look.limbs);
  Limb(model, "LegR", {0.22f, 0.3f, 0}, {0.25f, 0.3f, 0.3f}, look.limbs);
  AddBox(model.Child("Tail").At({0, 0.45f, -0.65f}), {0.25f, 0.25f, 0.5f}, look.body);
  return body;
}

}  // namespace contentgen
