#include "Figure.h"

namespace contentgen {

using engine::Vector3;

namespace {

Json Look(const Json& color, bool smooth) {
  Json m = Material(color);
  if (smooth) m["shading"] = "smooth";
  return m;
}

Comp& AddShape(Node& node, Json shape, const Json& color, bool smooth) {
  return node.Add("MeshRenderer").Set("_shape", std::move(shape)).Set("_materials", Json::array({Look(color, smooth)}));
}

// Shared by every figure, so all eyes are two batches.
const Json& EyeWhite() {
  static const Json c = Rgba(1, 1, 1);
  return c;
}
const Json& Pupil() {
  static const Json c = Rgba(0.08f, 0.08f, 0.1f);
  return c;
}
const Json& MouthColor() {
  static const Json c = Rgba(0.35f, 0.05f, 0.1f);
  return c;
}

/// Two eyes with pupils looking forward and a mouth below them, on the front face at `z`.
void Face(Node& head, float y, float z, float eyeRadius, float spread, float mouthWidth, bool teeth) {
  for (int side = -1; side <= 1; side += 2) {
    Node& eye = head.Child(side < 0 ? "EyeL" : "EyeR").At({spread * static_cast<float>(side), y, z});
    AddSphere(eye, eyeRadius, EyeWhite(), true);
    AddSphere(eye.Child("Pupil").At({0, 0, eyeRadius * 0.6f}), eyeRadius * 0.5f, Pupil(), true);
  }
  Node& mouth = head.Child("Mouth").At({0, y - eyeRadius * 2.0f, z - 0.02f});
  AddRoundedBox(mouth, {mouthWidth, eyeRadius * 0.7f, 0.08f}, eyeRadius * 0.3f, MouthColor());
  if (teeth)
    for (int side = -1; side <= 1; side += 2)
      AddCone(mouth.Child(side < 0 ? "ToothL" : "ToothR")
                  .At({mouthWidth * 0.3f * static_cast<float>(side), eyeRadius * 0.25f, 0.04f})
                  .Rotated(Vector3{180, 0, 0}),
              0.035f, 0.09f, EyeWhite());
}

/// The mesh hangs below the pivot so that rotating the pivot swings the limb.
void Arm(Node& body, const char* name, Vector3 pivot, float length, float thickness, const FigureLook& look) {
  Node& arm = body.Child(name).At(pivot);
  AddCapsule(arm.Child("Mesh").At({0, -length * 0.5f, 0}), thickness, length, look.limbs);
  AddSphere(arm.Child("Hand").At({0, -length, 0.02f}), thickness * 1.25f, look.limbs, true);
}

void Leg(Node& model, const char* name, Vector3 pivot, float thickness, const FigureLook& look) {
  Node& leg = model.Child(name).At(pivot);
  AddCylinder(leg.Child("Mesh").At({0, -pivot.y * 0.5f, 0}), thickness, pivot.y, look.limbs);
  // A round foot poking forward reads as a foot from the chase camera.
  AddSphere(leg.Child("Foot").At({0, -pivot.y + 0.05f, 0.08f}).Scaled({1, 0.55f, 1.35f}), thickness * 1.3f,
            look.limbs, true);
}

void Horns(Node& head, float y, float spread, float size, const Json& color) {
  AddCone(head.Child("HornL").At({-spread, y, 0}).Rotated(Vector3{0, 0, 25}), size * 0.35f, size, color);
  AddCone(head.Child("HornR").At({spread, y, 0}).Rotated(Vector3{0, 0, -25}), size * 0.35f, size, color);
}

void Spikes(Node& body, int count, float y, float frontZ, float size, const Json& color) {
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i);
    AddCone(body.Child("Spike" + std::to_string(i + 1)).At({0, y - 0.04f * t, frontZ - 0.22f * t}).Rotated(Vector3{-20, 0, 0}),
            size * 0.4f, size * (1.0f - 0.08f * t), color);
  }
}

Node& Blob(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddSphere(body.Child("Shell").At({0, -0.05f, 0}).Scaled({1.05f, 0.95f, 1}), 0.5f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.12f, 0.3f}).Scaled({1, 1, 0.5f}), 0.3f, look.belly, true);
  // The blob's face sits on its body; the head is only where the face and hat hang.
  Node& head = body.Child("Head").At({0, 0.1f, 0.38f});
  Face(head, 0.05f, 0.05f, 0.13f, 0.17f, 0.22f, false);
  if (look.horns) Horns(head, 0.32f, 0.2f, 0.25f, look.accent);
  Spikes(body, look.spikes, 0.42f, 0.0f, 0.22f, look.accent);
  Arm(body, "ArmL", {-0.48f, 0.0f, 0.1f}, look.armLength, 0.09f, look);
  Arm(body, "ArmR", {0.48f, 0.0f, 0.1f}, look.armLength, 0.09f, look);
  Leg(model, "LegL", {-0.22f, 0.22f, 0}, 0.12f, look);
  Leg(model, "LegR", {0.22f, 0.22f, 0}, 0.12f, look);
  AddSphere(model.Child("Tail").At({0, 0.45f, -0.5f}), 0.12f, look.body, true);
  return body;
}

Node& Brute(Node& model, const FigureLook& look, bool giant) {
  const float w = giant ? 1.05f : 0.9f;
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddRoundedBox(body.Child("Shell").At({0, 0.05f, 0}), {w, 0.85f, 0.85f}, 0.22f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.02f, 0.36f}).Scaled({1.1f, 1, 0.45f}), 0.3f, look.belly, true);
  Node& head = body.Child("Head").At({0, 0.62f, 0.12f});
  AddRoundedBox(head, {0.72f, 0.55f, 0.65f}, 0.18f, look.body, true);
  Face(head, 0.05f, 0.31f, 0.12f, 0.17f, giant ? 0.36f : 0.3f, true);
  if (look.horns) Horns(head, 0.32f, 0.26f, giant ? 0.42f : 0.32f, look.accent);
  Spikes(body, look.spikes, 0.5f, 0.05f, giant ? 0.26f : 0.2f, look.accent);
  Arm(body, "ArmL", {-w * 0.5f - 0.1f, 0.3f, 0.1f}, look.armLength, giant ? 0.15f : 0.12f, look);
  Arm(body, "ArmR", {w * 0.5f + 0.1f, 0.3f, 0.1f}, look.armLength, giant ? 0.15f : 0.12f, look);
  Leg(model, "LegL", {-0.25f, 0.3f, 0}, giant ? 0.17f : 0.14f, look);
  Leg(model, "LegR", {0.25f, 0.3f, 0}, giant ? 0.17f : 0.14f, look);
  // Drooping towards the ground, so it stays under the chase camera's view of the back.
  Node& tail = model.Child("Tail").At({0, 0.4f, -0.38f}).Rotated(Vector3{-130, 0, 0});
  AddCone(tail.Child("Mesh").At({0, giant ? 0.3f : 0.18f, 0}), giant ? 0.18f : 0.13f, giant ? 0.6f : 0.36f, look.body);
  if (giant) AddCone(tail.Child("Tip").At({0, 0.65f, 0}), 0.09f, 0.18f, look.accent);
  return body;
}

}  // namespace

Comp& AddBox(Node& node, Vector3 size, const Json& color) {
  return AddShape(node, {{"kind", "box"}, {"size", V3(size)}}, color, false);
}

Comp& AddRoundedBox(Node& node, Vector3 size, float radius, const Json& color, bool smooth) {
  return AddShape(node, {{"kind", "roundedBox"}, {"size", V3(size)}, {"radius", radius}, {"segments", 3}}, color, smooth);
}

Comp& AddSphere(Node& node, float radius, const Json& color, bool smooth) {
  return AddShape(node, {{"kind", "sphere"}, {"radius", radius}, {"segments", 12}, {"rings", 8}}, color, smooth);
}

Comp& AddCone(Node& node, float radius, float height, const Json& color) {
  return AddShape(node, {{"kind", "cone"}, {"radius", radius}, {"height", height}, {"segments", 8}}, color, false);
}

Comp& AddCapsule(Node& node, float radius, float height, const Json& color) {
  return AddShape(node, {{"kind", "capsule"}, {"radius", radius}, {"height", height}, {"segments", 10}, {"rings", 6}},
                  color, true);
}

Comp& AddCylinder(Node& node, float radius, float height, const Json& color) {
  return AddShape(node, {{"kind", "cylinder"}, {"radius", radius}, {"height", height}, {"segments", 10}}, color, true);
}

Node& BuildFigure(Node& model, const FigureLook& look) {
  switch (look.build) {
    case Build::Blob: return Blob(model, look);
    case Build::Brute: return Brute(model, look, false);
    case Build::Giant: return Brute(model, look, true);
  }
  return Blob(model, look);
}

}  // namespace contentgen
