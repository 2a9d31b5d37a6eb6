/*
 * Turns a ready fracture, or a list of authored meshes, into parked rigid bodies that can later be
 * released as debris. Both Create overloads drop the old bodies and build new ones through
 * MakePiece, storing each piece's pose relative to the set. Place parks the pieces and poses them
 * from those local poses, Break releases them with velocities, and ReplaceBody does both in place
 * of an intact body. The set holds a plain pointer to the world and destroys its bodies through
 * it, so the world must outlive the set.
 */
#include <engine/demolition/DebrisSet.h>

#include <engine/demolition/FractureCache.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Log.h>

#include "HullPlanes.h"
#include "SeedStream.h"

#include <cmath>
#include <utility>

namespace engine {

using namespace demolition_detail;

namespace {

// Mixed into the seed so that spins draw from another stream than the fracture's seed points, even
// when both use the same seed number.
constexpr uint32_t kSpinTag = 0x5b1;

// Uniform over the unit sphere: equal steps of height cut bands of equal area, so the height c is
// drawn evenly from -1 to 1. A draw of 0.75 gives c = 0.5 and a ring radius s of about 0.866.
Vector3 RandomAxis(SeedStream& random) {
  float c = -1 + 2 * random.Next();
  float phi = 6.2831853f * random.Next();
  float s = std::sqrt(std::max(0.0f, 1 - c * c));
  return {s * std::cos(phi), c, s * std::sin(phi)};
}

}  // namespace

DebrisSet::~DebrisSet() { Destroy(); }

DebrisSet::DebrisSet(DebrisSet&& other) noexcept { *this = std::move(other); }

DebrisSet& DebrisSet::operator=(DebrisSet&& other) noexcept {
  if (this == &other) return *this;
  Destroy();
  // Clearing the other set's world keeps its destructor from destroying the bodies taken over
  // here.
  _world = std::exchange(other._world, nullptr);
  _fracture = std::exchange(other._fracture, nullptr);
  _pieces = std::move(other._pieces);
  other._pieces.clear();
  _position = other._position;
  _rotation = other._rotation;
  _scale = other._scale;
  _broken = other._broken;
  return *this;
}

void DebrisSet::Destroy() {
  if (_world) {
    for (const Piece& p : _pieces) _world->DestroyBody(p.body);
  }
  _pieces.clear();
  _broken = false;
}

BodyId DebrisSet::MakePiece(const std::vector<Vector3>& hull, Vector3 colliderScale, Vector3 position,
                            Quaternion rotation, float mass, const DebrisDef& def) {
  BodyDef body;
  body.parked = true;
  body.position = position;
  body.rotation = rotation;
  body.mass = mass;
  body.userData = def.userData;
  BodyId id = _world->CreateBody(body);
  ColliderDef collider;
  // Fracture cells and hull-computer output are corners already.
  collider.shape = ConvexHullShape{hull.data(), static_cast<int>(hull.size()), true};
  collider.body = id;
  collider.scale = colliderScale;
  collider.layer = def.layer;
  collider.friction = def.friction;
  collider.bounciness = def.bounciness;
  collider.reportContacts = def.reportContacts;
  collider.userData = def.userData;
  _world->CreateCollider(collider);
  return id;
}

bool DebrisSet::Create(PhysicsWorld& world, const FractureEntry& fracture, Vector3 position, Quaternion rotation,
                       Vector3 scale, const DebrisDef& def) {
  // The old bodies go before the check, so a refused call leaves the set empty.
  Destroy();
  if (!fracture.ready()) {
    Log::Error("DebrisSet: the fracture of '" + fracture.source() + "' is " +
               (fracture.done() ? "failed" : "not ready") + "; the intact body stays");
    return false;
  }
  _world = &world;
  _fracture = &fracture;
  _scale = scale;
  _position = position;
  _rotation = rotation;
  const auto& pieces = fracture.result().pieces;
  float total = 0;
  for (const FracturePiece& p : pieces) total += p.volume;
  _pieces.reserve(pieces.size());
  for (const FracturePiece& p : pieces) {
    Piece piece;
    piece.local = Vector3::Scale(p.centroid, scale);
    // Points into the entry's result, so the entry must outlive this set.
    piece.mesh = &p.mesh;
    // Mass is shared by volume: with 100 to share, volumes 1 and 3 get 25 and 75. The scale is
    // common to all pieces and cancels out, so unscaled volumes will do.
    float mass = total > 0 ? def.mass * p.volume / total : def.mass / float(pieces.size());
    piece.body = MakePiece(p.hull, scale, position + rotation * piece.local, rotation, mass, def);
    _pieces.push_back(piece);
  }
  return true;
}

// Works in two passes because a piece's share of the mass needs the total volume first. An
// unusable piece is logged and skipped, and the call succeeds if at least one remains.
bool DebrisSet::Create(PhysicsWorld& world, std::span<const AuthoredPiece> pieces, const DebrisDef& def,
                       std::string_view source) {
  Destroy();
  _world = &world;
  _fracture = nullptr;
  _position = {};
  _rotation = {};
  struct Made {
    std::vector<Vector3> hull;
    double volume;
    Vector3 centre;
  };
  // Indexed like the input; an empty hull marks a piece that was left out.
  std::vector<Made> made(pieces.size());
  double total = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const AuthoredPiece& a = pieces[i];
    FractureStatus status;
    std::string error = CheckFracturable(a.mesh, source, &status);
    Hull hull;
    if (error.empty()) hull = ComputeHull(a.mesh->vertices);
    if (error.empty() && hull.planes.size() < 4) {
      error.assign("Fracture of '").append(source).append("': a piece's points lie on one plane");
    }
    if (!error.empty()) {
      std::string message = "DebrisSet: piece ";
      message.append(std::to_string(i)).append(": ").append(error).append("; left out");
      Log::Error(message);
      continue;
    }
    // The body sits at the hull's centre, so the piece turns about its middle.
    Vector3 centre;
    for (Vector3 v : hull.vertices) centre = centre + v;
    centre = centre / float(hull.vertices.size());
    for (Vector3 v : hull.vertices) made[i].hull.push_back(v - centre);
    made[i].centre = centre;
    // Each authored piece has its own scale, so it must count here. The absolute value keeps a
    // mirrored piece's volume positive: 0.5 at scale (-2, 1, 3) gives 3.
    made[i].volume = hull.volume * std::fabs(double(a.scale.x) * a.scale.y * a.scale.z);
    total += made[i].volume;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (made[i].hull.empty()) continue;
    const AuthoredPiece& a = pieces[i];
    Piece piece;
    piece.local = a.position + a.rotation * Vector3::Scale(made[i].centre, a.scale);
    piece.localRotation = a.rotation;
    // Leads from the body back to the mesh's origin. With centre (0, 1, 0), scale 2, no rotation
    // and position (5, 0, 0), the body sits at (5, 2, 0) and the offset is (0, -2, 0).
    piece.meshOffset = Vector3::Scale(made[i].centre, a.scale) * -1.0f;
    float mass = total > 0 ? float(def.mass * made[i].volume / total) : def.mass;
    piece.body = MakePiece(made[i].hull, a.scale, piece.local, a.rotation, mass, def);
    _pieces.push_back(piece);
  }
  if (_pieces.empty()) Log::Error("DebrisSet: no usable piece in '" + std::string(source) + "'");
  return !_pieces.empty();
}

// Also resets a set that was broken before: released pieces are parked again and return to their
// places in the intact shape.
void DebrisSet::Place(Vector3 position, Quaternion rotation) {
  if (!_world) return;
  _position = position;
  _rotation = rotation;
  for (Piece& p : _pieces) {
    if (!_world->IsParked(p.body)) _world->ParkBody(p.body);
    _world->SetBodyPose(p.body, position + rotation * p.local, rotation * p.localRotation);
  }
  _broken = false;
}

void DebrisSet::Break(const BreakDef& def) {
  if (!_world || _pieces.empty()) return;
  SeedStream random(def.seed, kSpinTag);
  // The intact body turned about its own centre: each piece's share of that turn is ω × r.
  Vector3 centre;
  for (const Piece& p : _pieces) centre = centre + _world->GetBodyPosition(p.body);
  centre = centre / float(_pieces.size());
  for (const Piece& p : _pieces) {
    Vector3 at = _world->GetBodyPosition(p.body);
    ReleaseDef release;
    // A piece 1 m from the centre, at right angles to a turn of 2 rad/s, gets 2 m/s from it.
    release.linearVelocity = def.linearVelocity + Vector3::Cross(def.angularVelocity, at - centre) + def.extraVelocity;
    Vector3 away = at - def.blastCenter;
    // A piece right at the blast centre has no direction to be pushed in, so it gets no blast
    // speed. Distance does not weaken the push for the others.
    if (def.blastSpeed != 0 && away.sqrMagnitude() > 1e-12f) release.linearVelocity = release.linearVelocity + away.normalized() * def.blastSpeed;
    release.angularVelocity = def.angularVelocity + RandomAxis(random) * def.spin;
    _world->ReleaseBody(p.body, release);
  }
  _broken = true;
}

// Returns false before touching anything when there are no pieces or the body is invalid. The def
// is taken by value, so adding the body's motion leaves the caller's copy alone.
bool DebrisSet::ReplaceBody(BodyId intact, BreakDef def) {
  if (!_world || _pieces.empty() || !_world->IsValid(intact)) return false;
  Place(_world->GetBodyPosition(intact), _world->GetBodyRotation(intact));
  def.linearVelocity = def.linearVelocity + _world->GetLinearVelocity(intact);
  def.angularVelocity = def.angularVelocity + _world->GetAngularVelocity(intact);
  // Parked after its pose and velocities are read and before the pieces are released, so that they
  // take over its motion without sharing its space.
  _world->ParkBody(intact);
  Break(def);
  return true;
}

// Parks the bodies at once but keeps them, so that Place and Break can use the set again.
void DebrisSet::Fade() {
  if (!_world) return;
  for (const Piece& p : _pieces) _world->ParkBody(p.body);
}

// The origin to draw the piece's mesh at, which for authored pieces differs from the body's
// position. The index is not checked.
Vector3 DebrisSet::position(int i) const {
  const Piece& p = _pieces[i];
  return _world->GetBodyPosition(p.body) + _world->GetBodyRotation(p.body) * p.meshOffset;
}
Quaternion DebrisSet::rotation(int i) const { return _world->GetBodyRotation(_pieces[i].body); }
bool DebrisSet::moving(int i) const { return _broken && _world->IsAwake(_pieces[i].body); }

}  // namespace engine
