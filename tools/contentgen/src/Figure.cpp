/*
 * Assembles a creature figure as a tree of nodes carrying primitive meshes. BuildFigure picks a
 * build function from the look; that function makes the body and head with its own measurements,
 * then passes them to shared helpers for the face, crown, back, limbs, wings and tail. Offsets are
 * local to the parent node, so a feature follows whatever part it hangs from. Each build returns
 * its body node and a point near the top of the head, in the body's space. The helpers keep no
 * state between calls apart from a few constant colours.
 */
#include "Figure.h"

#include <cmath>

namespace contentgen {

using engine::Vector3;

namespace {

// The shading key is written only when smoothing is asked for; otherwise the material stays
// exactly as Material made it.
Json Look(const Json& color, bool smooth) {
  Json m = Material(color);
  if (smooth) m["shading"] = "smooth";
  return m;
}

// All the primitives below end here, so each becomes a MeshRenderer holding a shape description
// and a single material.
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

// The pupil is a half-size ball pushed forward by 0.6 of the radius, so it stands out 0.1 of the
// radius in front of the white. With radius 0.13 its centre is at 0.078 and its front at 0.143,
// where the white ends at 0.13. A smaller push would bury it.
void Eye(Node& head, const char* name, Vector3 at, float radius) {
  Node& eye = head.Child(name).At(at);
  AddSphere(eye, radius, EyeWhite(), true);
  AddSphere(eye.Child("Pupil").At({0, 0, radius * 0.6f}), radius * 0.5f, Pupil(), true);
}

/// The eyes (one, two or three; on stalks if asked) and the mouth below them, on the front
/// face at `z`. `mouthDz` moves the mouth forward where the face curves out below the eyes.
void Face(Node& head, float y, float z, float eyeRadius, float spread, float mouthWidth, bool teeth, const FigureLook& look,
          float mouthDz = -0.02f) {
  // Stalks raise only the eyes. The mouth height further down is worked out from the plain y, so
  // it stays put.
  const float lift = look.eyeStalks ? 0.22f : 0.0f;
  // Must be given the eye position with the lift already in it, since it measures downwards from
  // there. For an eye radius of 0.13 the stalk's centre lies 0.11 + 0.065 = 0.175 below the eye.
  auto stalk = [&](Vector3 eye) {
    if (!look.eyeStalks) return;
    AddCylinder(head.Child("Stalk").At({eye.x, eye.y - lift * 0.5f - eyeRadius * 0.5f, eye.z - 0.04f}), 0.035f, lift,
                look.body);
  };
  // A lone eye is 1.6 times the size and is raised by 0.35 of the radius to keep clear of the
  // mouth: its lower edge is 1.25 radii below y, and the mouth's upper edge is 1.65 radii below.
  if (look.eyes == 1) {
    const Vector3 at{0, y + eyeRadius * 0.35f + lift, z};
    stalk(at);
    Eye(head, "Eye", at, eyeRadius * 1.6f);
  } else {
    // Any count other than 1 gets the pair, and only 3 adds the middle eye. Three eyes shrink to
    // 0.8 so they do not touch: at radius 0.13 and spread 0.17 the middle one is about 0.26 from
    // each side one, more than the 0.208 that two radii take.
    const float r = look.eyes == 3 ? eyeRadius * 0.8f : eyeRadius;
    // Side is -1 for the left and 1 for the right; the step of 2 skips 0. The mirrored parts below
    // use the same loop, multiplying x offsets and sideways tilts by the side.
    for (int side = -1; side <= 1; side += 2) {
      const Vector3 at{spread * static_cast<float>(side), y + lift, z};
      stalk(at);
      Eye(head, side < 0 ? "EyeL" : "EyeR", at, r);
    }
    if (look.eyes == 3) {
      const Vector3 at{0, y + eyeRadius * 1.5f + lift, z};
      stalk(at);
      Eye(head, "EyeM", at, r);
    }
  }
  const float mouthY = y - eyeRadius * 2.0f;
  // A beak replaces the whole mouth, so the early return also skips teeth, even on builds that ask
  // for them. The turn of 90 degrees about x points the cone forward. It ignores mouthDz and stays
  // by the face plane.
  if (look.mouth == Mouth::Beak) {
    AddCone(head.Child("Beak").At({0, mouthY + eyeRadius * 0.6f, z + 0.02f}).Rotated(Vector3{90, 0, 0}), eyeRadius * 0.9f,
            eyeRadius * 2.2f, Rgba(1, 0.62f, 0.15f));
    return;
  }
  Node& mouth = head.Child("Mouth").At({0, mouthY, z + mouthDz});
  AddRoundedBox(mouth, {mouthWidth, eyeRadius * 0.7f, 0.08f}, eyeRadius * 0.3f, MouthColor());
  const bool tusks = look.mouth == Mouth::Tusks, fangs = look.mouth == Mouth::Fangs;
  // Teeth come from the build and fangs from the look, so fangs also appear on builds without
  // teeth; where both apply, the pair is drawn once, at fang size. The half turn points them down.
  if (teeth || fangs)
    for (int side = -1; side <= 1; side += 2)
      AddCone(mouth.Child(side < 0 ? "ToothL" : "ToothR")
                  .At({mouthWidth * 0.3f * static_cast<float>(side), eyeRadius * 0.25f, 0.04f})
                  .Rotated(Vector3{180, 0, 0}),
              fangs ? 0.05f : 0.035f, fangs ? 0.16f : 0.09f, EyeWhite());
  // Tusks do not replace teeth: a build with teeth shows both. The tilt by side leans each tusk
  // outwards.
  if (tusks)
    for (int side = -1; side <= 1; side += 2)
      AddCone(mouth.Child(side < 0 ? "TuskL" : "TuskR")
                  .At({mouthWidth * 0.55f * static_cast<float>(side), 0.02f, 0.05f})
                  .Rotated(Vector3{15, 0, -20.0f * static_cast<float>(side)}),
              0.055f, 0.24f, Rgba(0.98f, 0.94f, 0.82f));
}

/// The mesh hangs below the pivot so that rotating the pivot swings the limb.
void Arm(Node& body, const char* name, Vector3 pivot, float length, float thickness, const FigureLook& look) {
  Node& arm = body.Child(name).At(pivot);
  AddCapsule(arm.Child("Mesh").At({0, -length * 0.5f, 0}), thickness, length, look.limbs);
  // The hand hangs at the limb's lower end, under the arm's pivot, so it and its claws swing with
  // the arm.
  Node& hand = arm.Child("Hand").At({0, -length, 0.02f});
  AddSphere(hand, thickness * 1.25f, look.limbs, true);
  // Three claws, numbered 1 to 3, spread across the hand; 150 degrees about x points them down and
  // slightly forward.
  if (look.claws)
    for (int i = -1; i <= 1; ++i)
      AddCone(hand.Child("Claw" + std::to_string(i + 2))
                  .At({thickness * 0.7f * static_cast<float>(i), -thickness * 0.9f, thickness * 0.6f})
                  .Rotated(Vector3{150, 0, 0}),
              thickness * 0.35f, thickness * 1.1f, look.accent);
}

// The pivot's height doubles as the leg's length, so the leg reaches the ground at y = 0 of the
// model: a hip at 0.3 gives a cylinder 0.3 long centred 0.15 below it. This needs a positive
// height and a parent whose origin is on the ground. Legs hang from the model, so moving the body
// does not lift the feet.
void Leg(Node& model, const char* name, Vector3 pivot, float thickness, const FigureLook& look) {
  Node& leg = model.Child(name).At(pivot);
  AddCylinder(leg.Child("Mesh").At({0, -pivot.y * 0.5f, 0}), thickness, pivot.y, look.limbs);
  // A round foot poking forward reads as a foot from the chase camera.
  AddSphere(leg.Child("Foot").At({0, -pivot.y + 0.05f, 0.08f}).Scaled({1, 0.55f, 1.35f}), thickness * 1.3f,
            look.limbs, true);
}

/// Where the head's crown features go: the top of the head in its own space.
struct HeadFrame {
  // Not owned; the node that all crown features are added to.
  Node* head;
  float topY, topZ;
  float spread;  ///< of a pair of horns
  float size;    ///< of a horn
};

// This name is shared with the type of the horn kinds. A plain call finds this function, because
// the inner namespace is searched first, while a name before a double colon is looked up among
// types and namespaces only. Wings and Tail below rely on the same rule.
void Horns(Node& head, float y, float spread, float size, const Json& color) {
  AddCone(head.Child("HornL").At({-spread, y, 0}).Rotated(Vector3{0, 0, 25}), size * 0.35f, size, color);
  AddCone(head.Child("HornR").At({spread, y, 0}).Rotated(Vector3{0, 0, -25}), size * 0.35f, size, color);
}

void Crown(const HeadFrame& f, const FigureLook& look) {
  Node& head = *f.head;
  // The compound horns and the ears are measured for a horn size of 0.3 and scaled from there: a
  // giant's 0.42 gives 1.4, a blob's 0.25 about 0.83. Cone horns and the single horn use the size
  // directly.
  const float k = f.size / 0.3f;
  if (look.horns) {
    switch (look.hornKind) {
      case Horns::Cones:
        // The helper fixes z at 0, so heads whose crown lies off their own centre, such as the
        // egg's at -0.2, need the second branch. The angles and proportions are repeated there, so
        // change both together.
        if (f.topZ == 0) Horns(head, f.topY, f.spread, f.size, look.accent);
        else {
          AddCone(head.Child("HornL").At({-f.spread, f.topY, f.topZ}).Rotated(Vector3{0, 0, 25}), f.size * 0.35f, f.size, look.accent);
          AddCone(head.Child("HornR").At({f.spread, f.topY, f.topZ}).Rotated(Vector3{0, 0, -25}), f.size * 0.35f, f.size, look.accent);
        }
        break;
      case Horns::Curled:
        // A ram's horn: lumps winding out, back and down past the ear.
        for (int side = -1; side <= 1; side += 2) {
          const float sx = static_cast<float>(side);
          Node& horn = head.Child(side < 0 ? "HornL" : "HornR").At({sx * f.spread, f.topY - 0.04f * k, f.topZ});
          // Offsets from the horn's root for the right side; the left mirrors x. The loop below
          // runs to 5 and must match the number of entries. The lumps taper from a radius of 0.095
          // to 0.047 before scaling.
          const Vector3 bends[] = {{0, 0, 0}, {0.1f, 0.08f, -0.06f}, {0.2f, 0.02f, -0.1f}, {0.22f, -0.1f, -0.04f}, {0.16f, -0.18f, 0.04f}};
          for (int i = 0; i < 5; ++i)
            AddSphere(horn.Child("Coil" + std::to_string(i + 1)).At({sx * bends[i].x * k, bends[i].y * k, bends[i].z * k}),
                      (0.095f - 0.012f * static_cast<float>(i)) * k, look.accent, true);
        }
        break;
      case Horns::Antlers:
        for (int side = -1; side <= 1; side += 2) {
          const float sx = static_cast<float>(side);
          Node& antler = head.Child(side < 0 ? "AntlerL" : "AntlerR")
                             .At({sx * f.spread, f.topY, f.topZ})
                             .Rotated(Vector3{0, 0, -35.0f * sx});
          AddCylinder(antler.Child("Beam").At({0, 0.22f * k, 0}), 0.035f * k, 0.44f * k, look.accent);
          // Tines sit at 0.16, 0.29 and 0.42 along a beam 0.44 long. The middle one leans forward.
          // The other two turn 50 degrees inwards, which against the antler's 35 outwards leaves
          // them leaning 15 degrees towards the head's middle.
          for (int i = 0; i < 3; ++i) {
            const float t = static_cast<float>(i);
            AddCone(antler.Child("Tine" + std::to_string(i + 1))
                        .At({sx * 0.03f * k, (0.16f + 0.13f * t) * k, 0})
                        .Rotated(Vector3{i == 1 ? 40.0f : 0.0f, 0, (i == 1 ? 0.0f : 50.0f) * sx}),
                    0.03f * k, 0.2f * k, look.accent);
          }
        }
        break;
      case Horns::Antennae:
        for (int side = -1; side <= 1; side += 2) {
          const float sx = static_cast<float>(side);
          // Feelers stand at 0.6 of the horn spread and lean slightly back and outwards. The
          // bulb's centre is 0.02 beyond the stem's end, so it caps the stem.
          Node& feeler = head.Child(side < 0 ? "FeelerL" : "FeelerR")
                             .At({sx * f.spread * 0.6f, f.topY, f.topZ})
                             .Rotated(Vector3{-10, 0, -20.0f * sx});
          AddCylinder(feeler.Child("Stem").At({0, 0.2f * k, 0}), 0.018f * k, 0.4f * k, look.limbs);
          AddSphere(feeler.Child("Bulb").At({0, 0.42f * k, 0}), 0.06f * k, look.accent, true);
        }
        break;
      case Horns::Single:
        // Longer than a cone horn of the same head by 1.4, and tipped 35 degrees forward over the
        // face.
        AddCone(head.Child("Horn").At({0, f.topY, f.topZ + 0.05f}).Rotated(Vector3{35, 0, 0}), f.size * 0.4f, f.size * 1.4f,
                look.accent);
        break;
    }
  }
  // Ears are placed beyond the horns and drawn whether or not there are horns, yet their size
  // still follows the horn size. On a brute this gives 0.26 + 0.08 = 0.34, just inside the head's
  // half width of 0.36.
  const float ex = f.spread + 0.08f;
  switch (look.ears) {
    case Ears::None: break;
    case Ears::Pointy:
      for (int side = -1; side <= 1; side += 2)
        AddCone(head.Child(side < 0 ? "EarL" : "EarR")
                    .At({static_cast<float>(side) * ex, f.topY - 0.1f, f.topZ})
                    .Rotated(Vector3{0, 0, -60.0f * static_cast<float>(side)}),
                0.08f * k, 0.24f * k, look.body);
      break;
    case Ears::Round:
      for (int side = -1; side <= 1; side += 2)
        AddSphere(head.Child(side < 0 ? "EarL" : "EarR")
                      .At({static_cast<float>(side) * ex, f.topY - 0.02f, f.topZ})
                      .Scaled({1, 1, 0.4f}),
                  0.1f * k, look.limbs, true);
      break;
    // Hung lower and further out than the other ears, with the lower end swung outwards and the
    // thickness flattened to 0.45.
    case Ears::Floppy:
      for (int side = -1; side <= 1; side += 2)
        AddCapsule(head.Child(side < 0 ? "EarL" : "EarR")
                       .At({static_cast<float>(side) * (ex + 0.06f), f.topY - 0.16f, f.topZ})
                       .Rotated(Vector3{0, 0, 35.0f * static_cast<float>(side)})
                       .Scaled({1, 1, 0.45f}),
                   0.07f * k, 0.3f * k, look.limbs);
      break;
  }
}

// Each spike is 0.22 further back, 0.04 lower and 8% shorter than the one before, so the sixth has
// 0.6 of the full height. Heights stay positive up to 13 spikes; a count of zero adds nothing.
void Spikes(Node& body, int count, float y, float frontZ, float size, const Json& color) {
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i);
    AddCone(body.Child("Spike" + std::to_string(i + 1)).At({0, y - 0.04f * t, frontZ - 0.22f * t}).Rotated(Vector3{-20, 0, 0}),
            size * 0.4f, size * (1.0f - 0.08f * t), color);
  }
}

/// Spikes, plates or a shell along the back, from `frontZ` backwards.
void BackRidge(Node& body, const FigureLook& look, float y, float frontZ, float size) {
  switch (look.back) {
    case Back::Spikes: Spikes(body, look.spikes, y, frontZ, size, look.accent); break;
    case Back::Plates:
      for (int i = 0; i < look.spikes; ++i) {
        const float t = static_cast<float>(i);
        const float side = i % 2 ? 1.0f : -1.0f;
        // Plates are tallest 40% of the count along the row. With 5 plates the peak is the third,
        // at 1.3 times the size, and both ends are 1.1 times. The count is the look's spike count.
        const float h = size * (1.3f - 0.1f * std::abs(t - static_cast<float>(look.spikes) * 0.4f));
        AddRoundedBox(body.Child("Plate" + std::to_string(i + 1))
                          .At({0.05f * side, y - 0.03f * t + h * 0.3f, frontZ - 0.2f * t})
                          .Rotated(Vector3{-15, 0, 10 * side}),
                      {0.05f, h, h * 0.85f}, 0.02f, look.accent);
      }
      break;
    case Back::Shell: {
      // The builds already name the body's own mesh Shell, so the one on the back takes a
      // different name. It ignores the spike count.
      Node& shell = body.Child("Shell2").At({0, y - 0.2f, frontZ - 0.3f});
      AddSphere(shell.Child("Dome").Scaled({1, 0.65f, 1.05f}), 0.48f, look.accent, true);
      AddCylinder(shell.Child("Rim").At({0, -0.02f, 0}), 0.46f, 0.07f, look.limbs);
      for (int i = 0; i < 4; ++i) {
        // Quarter turns starting at 45 degrees, which puts the four scutes at the corners of a
        // square around the fifth on top.
        const float a = static_cast<float>(i) * 1.5708f + 0.785f;
        AddSphere(shell.Child("Scute" + std::to_string(i + 1)).At({0.2f * std::cos(a), 0.27f, 0.2f * std::sin(a)}).Scaled({1, 0.4f, 1}),
                  0.12f, look.belly, true);
      }
      AddSphere(shell.Child("Scute5").At({0, 0.31f, 0}).Scaled({1, 0.4f, 1}), 0.13f, look.belly, true);
      break;
    }
  }
}

// Adds nothing for the build's own tail, which the caller must draw itself, or for no tail. The
// size scales all measurements.
void Tail(Node& model, const FigureLook& look, Vector3 at, float size) {
  switch (look.tail) {
    case Tail::Build:
    case Tail::None: return;
    case Tail::Club: {
      // The parts are laid out along the node's y axis; this turn points that axis backwards and
      // slightly down.
      Node& tail = model.Child("Tail").At(at).Rotated(Vector3{-115, 0, 0});
      AddCylinder(tail.Child("Mesh").At({0, 0.22f * size, 0}), 0.07f * size, 0.44f * size, look.body);
      Node& knob = tail.Child("Knob").At({0, 0.48f * size, 0});
      AddSphere(knob, 0.16f * size, look.limbs, true);
      for (int i = 0; i < 3; ++i)
        AddCone(knob.Child("Stud" + std::to_string(i + 1)).Rotated(Vector3{0, 120.0f * static_cast<float>(i), 70}),
                0.05f * size, 0.24f * size, look.accent);
      return;
    }
    case Tail::Spiked: {
      Node& tail = model.Child("Tail").At(at).Rotated(Vector3{-110, 0, 0});
      AddCone(tail.Child("Mesh").At({0, 0.25f * size, 0}), 0.13f * size, 0.5f * size, look.body);
      for (int side = -1; side <= 1; side += 2)
        AddCone(tail.Child(side < 0 ? "SpikeL" : "SpikeR")
                    .At({0.06f * size * static_cast<float>(side), 0.35f * size, 0})
                    .Rotated(Vector3{0, 0, -70.0f * static_cast<float>(side)}),
                0.05f * size, 0.22f * size, look.accent);
      return;
    }
    case Tail::Long: {
      // This tail's node is not turned, so the segments step down and back along the model's own
      // axes. At size 1 the radii fall from 0.13 to 0.064, and the colours alternate between body
      // and limbs.
      Node& tail = model.Child("Tail").At(at);
      for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i);
        AddSphere(tail.Child("Segment" + std::to_string(i + 1)).At({0, -0.07f * t * size, -0.17f * t * size}),
                  (0.13f - 0.022f * t) * size, i % 2 ? look.limbs : look.body, true);
      }
      AddCone(tail.Child("Tip").At({0, -0.26f * size, -0.7f * size}).Rotated(Vector3{-100, 0, 0}), 0.07f * size,
              0.2f * size, look.accent);
      return;
    }
  }
}

/// Body/WingL and Body/WingR: pivots at the shoulders with the wing reaching out from them,
/// so turning a pivot about its z beats the wing.
void Wings(Node& body, const FigureLook& look, float y, float z, float halfWidth) {
  // Without wings not even the empty pivots are made, so code that looks for them must cope with
  // their absence.
  if (look.wings == Wings::None) return;
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    // The pivot is left unturned and resting tilts go on the meshes below it, so setting the
    // pivot's angle to beat the wing does not wipe them out.
    Node& wing = body.Child(side < 0 ? "WingL" : "WingR").At({sx * halfWidth, y, z});
    switch (look.wings) {
      case Wings::None: break;
      case Wings::Plain:
        AddRoundedBox(wing.Child("Mesh").At({sx * 0.4f, -0.1f, 0}).Rotated(Vector3{0, 0, -20 * sx}), {0.8f, 0.06f, 0.5f},
                      0.03f, look.accent);
        break;
      case Wings::Bat:
        AddCylinder(wing.Child("Bone").At({sx * 0.42f, 0.12f, 0}).Rotated(Vector3{0, 0, 75 * sx}), 0.035f, 0.9f, look.accent);
        AddRoundedBox(wing.Child("Membrane").At({sx * 0.42f, 0.05f, -0.22f}).Rotated(Vector3{0, 0, 15 * sx}),
                      {0.86f, 0.035f, 0.48f}, 0.015f, look.limbs);
        // Three cones pointing back along the trailing edge, each 0.27 further out and 0.06 higher
        // than the last, following the membrane's upward slope.
        for (int i = 0; i < 3; ++i)
          AddCone(wing.Child("Scallop" + std::to_string(i + 1))
                      .At({sx * (0.15f + 0.27f * static_cast<float>(i)), 0.0f + 0.06f * static_cast<float>(i), -0.46f})
                      .Rotated(Vector3{-90, 0, 0}),
                  0.08f, 0.16f, look.limbs);
        AddCone(wing.Child("Claw").At({sx * 0.86f, 0.25f, 0}).Rotated(Vector3{0, 0, -30 * sx}), 0.04f, 0.14f, look.accent);
        break;
      case Wings::Feather:
        for (int i = 0; i < 3; ++i) {
          const float t = static_cast<float>(i);
          // Feathers are 0.95, 0.77 and 0.59 long. Placing each centre at half its length starts
          // it at the shoulder before the turn, and the growing turn fans the shorter ones
          // backwards.
          const float len = 0.95f - 0.18f * t;
          AddRoundedBox(wing.Child("Feather" + std::to_string(i + 1))
                            .At({sx * len * 0.5f, 0.06f - 0.03f * t, -0.13f * t})
                            .Rotated(Vector3{0, 14 * t * sx, 0}),
                        {len, 0.05f, 0.17f}, 0.025f, i == 0 ? look.accent : look.belly);
        }
        break;
      case Wings::Insect: {
        // A fixed pale colour, not one from the look. The wings are spheres squashed to 0.06 of
        // their height; the front one reaches from just inside the shoulder to about 0.87 out.
        const Json film = Rgba(0.82f, 0.95f, 1.0f);
        AddSphere(wing.Child("Fore").At({sx * 0.42f, 0.08f, 0.05f}).Rotated(Vector3{0, 15 * sx, 0}).Scaled({1.25f, 0.06f, 0.42f}),
                  0.36f, film, true);
        AddSphere(wing.Child("Hind").At({sx * 0.34f, 0.02f, -0.22f}).Rotated(Vector3{0, -20 * sx, 0}).Scaled({1.15f, 0.06f, 0.42f}),
                  0.28f, film, true);
        break;
      }
    }
  }
}

// All builds put the body at 0.6 and use the same names for body, head, arms and legs. Keep those
// names when adding a build, so that whatever addresses a part by name works on each of them.
FigureParts Blob(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddSphere(body.Child("Shell").At({0, -0.05f, 0}).Scaled({1.05f, 0.95f, 1}), 0.5f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.12f, 0.3f}).Scaled({1, 1, 0.5f}), 0.3f, look.belly, true);
  // The blob's face sits on its body; the head is only where the face and hat hang.
  Node& head = body.Child("Head").At({0, 0.1f, 0.38f});
  Face(head, 0.05f, 0.05f, 0.13f, 0.17f, 0.22f, false, look);
  // The crown height is in the head's space: 0.1 + 0.32 = 0.42 in the body's, level with the top
  // of the shell at -0.05 + 0.475 = 0.425.
  Crown({&head, 0.32f, 0, 0.2f, 0.25f}, look);
  BackRidge(body, look, 0.42f, 0.0f, 0.22f);
  Arm(body, "ArmL", {-0.48f, 0.0f, 0.1f}, look.armLength, 0.09f, look);
  Arm(body, "ArmR", {0.48f, 0.0f, 0.1f}, look.armLength, 0.09f, look);
  Wings(body, look, 0.25f, -0.15f, 0.38f);
  Leg(model, "LegL", {-0.22f, 0.22f, 0}, 0.12f, look);
  Leg(model, "LegR", {0.22f, 0.22f, 0}, 0.12f, look);
  if (look.tail == Tail::Build) AddSphere(model.Child("Tail").At({0, 0.45f, -0.5f}), 0.12f, look.body, true);
  else Tail(model, look, {0, 0.45f, -0.48f}, 1);
  // The point lies slightly under the shell's top, so what is set there sinks in a little instead
  // of floating.
  return {&body, {0, 0.4f, 0.02f}};
}

// The giant shares the brute's layout and head box; it has a wider body, thicker limbs and larger
// horns, back and tail.
FigureParts Brute(Node& model, const FigureLook& look, bool giant) {
  const float w = giant ? 1.05f : 0.9f;
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddRoundedBox(body.Child("Shell").At({0, 0.05f, 0}), {w, 0.85f, 0.85f}, 0.22f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.02f, 0.36f}).Scaled({1.1f, 1, 0.45f}), 0.3f, look.belly, true);
  Node& head = body.Child("Head").At({0, 0.62f, 0.12f});
  AddRoundedBox(head, {0.72f, 0.55f, 0.65f}, 0.18f, look.body, true);
  // The head box is 0.65 deep, so its front is at 0.325; a face at 0.31 leaves the eyes half sunk
  // into it.
  Face(head, 0.05f, 0.31f, 0.12f, 0.17f, giant ? 0.36f : 0.3f, true, look);
  Crown({&head, 0.32f, 0, 0.26f, giant ? 0.42f : 0.32f}, look);
  BackRidge(body, look, 0.5f, 0.05f, giant ? 0.26f : 0.2f);
  // Shoulders follow the body width, 0.1 outside its side: 0.55 for a brute and 0.625 for a giant.
  Arm(body, "ArmL", {-w * 0.5f - 0.1f, 0.3f, 0.1f}, look.armLength, giant ? 0.15f : 0.12f, look);
  Arm(body, "ArmR", {w * 0.5f + 0.1f, 0.3f, 0.1f}, look.armLength, giant ? 0.15f : 0.12f, look);
  Wings(body, look, 0.35f, -0.25f, w * 0.45f);
  Leg(model, "LegL", {-0.25f, 0.3f, 0}, giant ? 0.17f : 0.14f, look);
  Leg(model, "LegR", {0.25f, 0.3f, 0}, giant ? 0.17f : 0.14f, look);
  if (look.tail == Tail::Build) {
    // Drooping towards the ground, so it stays under the chase camera's view of the back.
    Node& tail = model.Child("Tail").At({0, 0.4f, -0.38f}).Rotated(Vector3{-130, 0, 0});
    // Centred at half its length, so the tail starts at the pivot: 0.3 of 0.6 for a giant, 0.18 of
    // 0.36 for a brute.
    AddCone(tail.Child("Mesh").At({0, giant ? 0.3f : 0.18f, 0}), giant ? 0.18f : 0.13f, giant ? 0.6f : 0.36f, look.body);
    if (giant) AddCone(tail.Child("Tip").At({0, 0.65f, 0}), 0.09f, 0.18f, look.accent);
  } else {
    Tail(model, look, {0, 0.4f, -0.4f}, giant ? 1.3f : 1.0f);
  }
  return {&body, {0, 0.88f, 0.12f}};
}

FigureParts Egg(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddSphere(body.Child("Shell").At({0, 0.12f, 0}).Scaled({0.85f, 1.2f, 0.85f}), 0.5f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.05f, 0.26f}).Scaled({0.9f, 1.2f, 0.45f}), 0.27f, look.belly, true);
  Node& head = body.Child("Head").At({0, 0.3f, 0.34f});
  Face(head, 0.05f, 0.04f, 0.11f, 0.15f, 0.2f, false, look);
  // The head node hangs on the front of the egg, so the crown is set back by 0.2, towards the
  // middle of the body.
  Crown({&head, 0.36f, -0.2f, 0.16f, 0.25f}, look);
  BackRidge(body, look, 0.6f, -0.08f, 0.2f);
  Arm(body, "ArmL", {-0.4f, 0.05f, 0.05f}, look.armLength, 0.08f, look);
  Arm(body, "ArmR", {0.4f, 0.05f, 0.05f}, look.armLength, 0.08f, look);
  Wings(body, look, 0.3f, -0.18f, 0.3f);
  Leg(model, "LegL", {-0.18f, 0.22f, 0}, 0.11f, look);
  Leg(model, "LegR", {0.18f, 0.22f, 0}, 0.11f, look);
  if (look.tail == Tail::Build) AddSphere(model.Child("Tail").At({0, 0.4f, -0.4f}), 0.1f, look.body, true);
  else Tail(model, look, {0, 0.4f, -0.36f}, 0.9f);
  return {&body, {0, 0.7f, 0.0f}};
}

FigureParts Beast(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddRoundedBox(body.Child("Shell").At({0, 0.02f, -0.05f}), {0.82f, 0.62f, 1.25f}, 0.25f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.2f, 0.05f}).Scaled({1.1f, 0.45f, 1.6f}), 0.3f, look.belly, true);
  Node& head = body.Child("Head").At({0, 0.22f, 0.7f});
  AddRoundedBox(head, {0.6f, 0.5f, 0.55f}, 0.17f, look.body, true);
  AddRoundedBox(head.Child("Snout").At({0, -0.1f, 0.3f}), {0.4f, 0.26f, 0.22f}, 0.09f, look.belly, true);
  // The last argument brings the mouth out to 0.46, in front of the snout, which ends at 0.41.
  // With the default it would be hidden inside the snout.
  Face(head, 0.08f, 0.26f, 0.1f, 0.15f, 0.28f, true, look, 0.2f);
  Crown({&head, 0.24f, 0, 0.2f, 0.3f}, look);
  BackRidge(body, look, 0.34f, 0.4f, 0.22f);
  // The front legs: the clips swing them as arms, which reads as a gallop.
  Arm(body, "ArmL", {-0.34f, -0.1f, 0.38f}, look.armLength, 0.11f, look);
  Arm(body, "ArmR", {0.34f, -0.1f, 0.38f}, look.armLength, 0.11f, look);
  Wings(body, look, 0.3f, 0.05f, 0.36f);
  // These are the hind legs, set back to -0.42 to balance the front pair at 0.38.
  Leg(model, "LegL", {-0.3f, 0.3f, -0.42f}, 0.13f, look);
  Leg(model, "LegR", {0.3f, 0.3f, -0.42f}, 0.13f, look);
  if (look.tail == Tail::Build) {
    Node& tail = model.Child("Tail").At({0, 0.7f, -0.68f}).Rotated(Vector3{-120, 0, 0});
    AddCone(tail.Child("Mesh").At({0, 0.2f, 0}), 0.1f, 0.4f, look.body);
  } else {
    Tail(model, look, {0, 0.66f, -0.68f}, 1.0f);
  }
  // Directly on top of the head box, which is well forward of the body: 0.22 + 0.25 = 0.47 at z
  // 0.7.
  return {&body, {0, 0.47f, 0.7f}};
}

FigureParts Squat(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  AddSphere(body.Child("Shell").At({0, -0.15f, 0}).Scaled({1.3f, 0.75f, 1.1f}), 0.5f, look.body, true);
  AddSphere(body.Child("Belly").At({0, -0.25f, 0.3f}).Scaled({1.5f, 0.8f, 0.6f}), 0.3f, look.belly, true);
  Node& head = body.Child("Head").At({0, 0.1f, 0.3f});
  // Bulging eyes on the top; the wide mouth far forward on the curve of the body.
  Face(head, 0.08f, 0.0f, 0.14f, 0.26f, 0.5f, false, look, 0.24f);
  // The head hangs 0.3 forward, so -0.3 brings the crown back over the body's centre.
  Crown({&head, 0.14f, -0.3f, 0.28f, 0.28f}, look);
  BackRidge(body, look, 0.22f, 0.05f, 0.22f);
  Arm(body, "ArmL", {-0.5f, -0.2f, 0.22f}, look.armLength, 0.09f, look);
  Arm(body, "ArmR", {0.5f, -0.2f, 0.22f}, look.armLength, 0.09f, look);
  Wings(body, look, 0.15f, -0.1f, 0.5f);
  Leg(model, "LegL", {-0.4f, 0.2f, -0.15f}, 0.14f, look);
  Leg(model, "LegR", {0.4f, 0.2f, -0.15f}, 0.14f, look);
  // This build has no tail of its own: the build's default means none here, as it does for the
  // golem.
  if (look.tail != Tail::Build) Tail(model, look, {0, 0.35f, -0.5f}, 1.0f);
  return {&body, {0, 0.26f, -0.02f}};
}

FigureParts Golem(Node& model, const FigureLook& look) {
  Node& body = model.Child("Body").At({0, 0.6f, 0});
  // Smoothing is off for the body, head and shoulders, which keeps their facets visible like cut
  // stone.
  AddRoundedBox(body.Child("Shell").At({0, 0.08f, 0}), {0.95f, 0.75f, 0.7f}, 0.12f, look.body, false);
  AddRoundedBox(body.Child("Belly").At({0, -0.05f, 0.3f}), {0.55f, 0.45f, 0.18f}, 0.06f, look.belly, false);
  for (int side = -1; side <= 1; side += 2)
    AddSphere(body.Child(side < 0 ? "ShoulderL" : "ShoulderR").At({0.5f * static_cast<float>(side), 0.38f, 0}), 0.24f,
              look.limbs, false);
  Node& head = body.Child("Head").At({0, 0.62f, 0.08f});
  AddRoundedBox(head, {0.46f, 0.38f, 0.42f}, 0.08f, look.body, false);
  Face(head, 0.03f, 0.21f, 0.08f, 0.11f, 0.22f, true, look);
  Crown({&head, 0.19f, 0, 0.17f, 0.26f}, look);
  BackRidge(body, look, 0.5f, 0.05f, 0.24f);
  Arm(body, "ArmL", {-0.62f, 0.3f, 0.05f}, look.armLength, 0.16f, look);
  Arm(body, "ArmR", {0.62f, 0.3f, 0.05f}, look.armLength, 0.16f, look);
  Wings(body, look, 0.4f, -0.25f, 0.45f);
  Leg(model, "LegL", {-0.25f, 0.3f, 0}, 0.17f, look);
  Leg(model, "LegR", {0.25f, 0.3f, 0}, 0.17f, look);
  if (look.tail != Tail::Build) Tail(model, look, {0, 0.4f, -0.35f}, 1.1f);
  return {&body, {0, 0.81f, 0.08f}};
}

}  // namespace

Comp& AddBox(Node& node, Vector3 size, const Json& color) {
  return AddShape(node, {{"kind", "box"}, {"size", V3(size)}}, color, false);
}

Comp& AddRoundedBox(Node& node, Vector3 size, float radius, const Json& color, bool smooth) {
  return AddShape(node, {{"kind", "roundedBox"}, {"size", V3(size)}, {"radius", radius}, {"segments", 3}}, color, smooth);
}

// The segment and ring counts are fixed whatever the radius, so a pupil costs as many triangles as
// a whole body.
Comp& AddSphere(Node& node, float radius, const Json& color, bool smooth) {
  return AddShape(node, {{"kind", "sphere"}, {"radius", radius}, {"segments", 12}, {"rings", 8}}, color, smooth);
}

// Unlike the capsule and cylinder, cones are not smoothed, so their eight sides show.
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

FigureParts BuildFigure(Node& model, const FigureLook& look) {
  switch (look.build) {
    case Build::Blob: return Blob(model, look);
    case Build::Brute: return Brute(model, look, false);
    case Build::Giant: return Brute(model, look, true);
    case Build::Egg: return Egg(model, look);
    case Build::Beast: return Beast(model, look);
    case Build::Squat: return Squat(model, look);
    case Build::Golem: return Golem(model, look);
  }
  // Reached only if the build holds a value that none of the cases name; a blob is made so that
  // the caller still gets a usable body.
  return Blob(model, look);
}

}  // namespace contentgen
