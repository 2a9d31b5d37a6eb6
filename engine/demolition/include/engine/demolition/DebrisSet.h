#pragma once
// The pieces of one breakable object as bodies in a PhysicsWorld (the components' world,
// through PhysicsSystem::world(), so they meet everything else). Until the object breaks
// they are parked: kept out of Bullet, so they make no pairs and cost nothing per step.
// Breaking releases each piece (one insertion into Bullet, no shape rebuilt) with the intact
// body's velocity, a blast and a spin; fading parks them again, ready for reuse (DebrisPool).
//
// Pieces come from a cached fracture (run-time demolition) or from authored meshes already
// placed in the scene (pre-placed debris: an object's children made as pieces).
#include <engine/math/MeshData.h>
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>
#include <engine/physics/PhysicsIds.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FractureEntry;
class PhysicsWorld;

struct DebrisDef {
  int layer = 0;                ///< 0..31, the released pieces' layer
  float mass = 10;              ///< kg of all pieces together, shared out by volume
  float friction = 0.6f;        ///< 0..1
  float bounciness = 0.1f;      ///< 0..1
  bool reportContacts = false;  ///< contact reports cost per step; on only when a piece makes sounds
  void* userData = nullptr;     ///< given to every piece's body and collider
};

/// How the pieces fly when the object breaks.
struct BreakDef {
  Vector3 linearVelocity;    ///< m/s of the intact object: every piece inherits it
  Vector3 angularVelocity;   ///< rad/s of the intact object: each piece gets ω × r on top
  Vector3 blastCenter;       ///< world point the pieces are thrown away from
  float blastSpeed = 0;      ///< m/s away from the blast centre
  Vector3 extraVelocity;     ///< m/s added to every piece (a throw upwards)
  float spin = 0;            ///< rad/s about a random axis per piece
  uint32_t seed = 1;         ///< picks the spin axes
};

/// A pre-placed piece: its mesh in its own space and where it stands in the world.
struct AuthoredPiece {
  const MeshData* mesh = nullptr;  ///< its vertices make the collider's hull
  Vector3 position;                ///< world metres of the mesh's origin
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

class DebrisSet {
 public:
  DebrisSet() = default;
  ~DebrisSet();
  DebrisSet(DebrisSet&& other) noexcept;
  DebrisSet& operator=(DebrisSet&& other) noexcept;
  DebrisSet(const DebrisSet&) = delete;
  DebrisSet& operator=(const DebrisSet&) = delete;

  /// Parks the pieces of a ready fracture where the intact object stands. False (logged,
  /// nothing made) when the fracture is not ready: the caller keeps the intact object.
  bool Create(PhysicsWorld& world, const FractureEntry& fracture, Vector3 position, Quaternion rotation,
              Vector3 scale, const DebrisDef& def);
  /// Parks authored pieces where they stand. A piece without a usable mesh (missing, NaN,
  /// flat) is left out with an error naming `source`; false when none is left.
  bool Create(PhysicsWorld& world, std::span<const AuthoredPiece> pieces, const DebrisDef& def,
              std::string_view source);
  /// Destroys the bodies (also done by the destructor). The world must still exist.
  void Destroy();

  /// Moves the parked pieces to their places in an intact object now standing here.
  void Place(Vector3 position, Quaternion rotation);
  /// Releases every piece (see BreakDef). Main-thread cost: one ReleaseBody per piece.
  void Break(const BreakDef& def);
  /// Replaces an intact body by the pieces: they take its pose and velocity, and the intact
  /// body is parked (out of every pair, so the pieces do not burst out of it; the caller
  /// destroys or hides it). False when this set has no pieces or the body is gone: the
  /// intact body is left as it was.
  bool ReplaceBody(BodyId intact, BreakDef def);
  /// Parks every piece where it is: out of Bullet, not walked per step (the renderer hides
  /// them).
  void Fade();

  bool empty() const { return _pieces.empty(); }
  int count() const { return static_cast<int>(_pieces.size()); }
  bool broken() const { return _broken; }
  const FractureEntry* fracture() const { return _fracture; }
  /// The intact object's scale the pieces were made for (their meshes take it too).
  Vector3 scale() const { return _scale; }
  BodyId body(int i) const { return _pieces[i].body; }
  /// The render mesh of a piece (null for authored pieces: they keep their own).
  const MeshData* mesh(int i) const { return _pieces[i].mesh; }
  /// The pose a renderer gives the piece's mesh (with scale()): a fracture piece's mesh is
  /// around its centroid, an authored piece's mesh keeps its own origin.
  Vector3 position(int i) const;
  Quaternion rotation(int i) const;
  /// Released and still moving: the pieces whose renderers need a new pose this frame.
  bool moving(int i) const;

 private:
  struct Piece {
    BodyId body;
    Vector3 local;  // body origin in the intact object's space, scaled
    Quaternion localRotation;
    Vector3 meshOffset;  // the mesh's origin from the body's, in the body's axes (authored pieces)
    const MeshData* mesh = nullptr;
  };
  BodyId MakePiece(const std::vector<Vector3>& hull, Vector3 colliderScale, Vector3 position, Quaternion rotation,
                   float mass, const DebrisDef& def);

  PhysicsWorld* _world = nullptr;
  const FractureEntry* _fracture = nullptr;
  std::vector<Piece> _pieces;
  Vector3 _position;
  Quaternion _rotation;
  Vector3 _scale{1, 1, 1};
  bool _broken = false;
};

}  // namespace engine
