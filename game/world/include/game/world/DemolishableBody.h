#pragma once
// A prop that breaks into pieces computed at run time: its intact mesh (the MeshRenderer
// beside it) is fractured on a background task and cached per `_source`, so every copy of
// a template shares one fracture. Demolish() swaps the intact prop for a pooled set of
// pieces that fly off, lie a while, shrink and go back to the pool.
//
// Run-time caching with "skip first demolition": the first Demolish() only starts the
// fracture (what the scene's cacher does at load); later calls break the prop. A break
// asked while the fracture is still running happens when it is ready. A fracture that
// fails (no mesh, a degenerate one) is logged naming the source, and the prop stays intact.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
class DebrisSet;
class FractureEntry;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

enum class DemolitionType { None = 0, Runtime = 1 };

class DemolishableBody final : public engine::Component {
  ENGINE_TYPE(DemolishableBody)
 public:
  DemolishableBody();
  ~DemolishableBody() override;
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

  /// Breaks the prop (or, the first time with skip-first, only caches its fracture).
  void Demolish();

  DemolitionType demolitionType() const { return _demolitionType; }
  bool runtimeCaching() const { return _runtimeCaching; }
  bool skipFirstDemolition() const { return _skipFirstDemolition; }
  /// The fracture is being computed.
  bool cachingInProgress() const;
  /// The fracture was refused or failed: breaking falls back to the intact prop.
  bool failed() const;
  bool demolished() const { return _demolished; }
  /// Pieces flying or lying now (0 once they are back in the pool).
  int pieceCount() const;

 private:
  void Request();
  void Break();
  void ReturnPieces();
  engine::Routine BreakWhenReady();
  engine::Routine PrepareWhenCached();
  void MakePieceObjects(int count);
  engine::Routine FlyAndFade();
  void SyncPieces();

  DemolitionType _demolitionType = DemolitionType::Runtime;
  bool _runtimeCaching = true;
  bool _skipFirstDemolition = true;
  std::string _source;
  int _pieceCount = 12;
  int _seed = 1;
  float _mass = 20;
  float _blastSpeed = 4;
  float _upSpeed = 3;
  float _spin = 3;
  float _lifetime = 2;
  float _fadeDuration = 0.6f;

  engine::Ref<engine::MeshRenderer> _mesh;
  engine::Ref<engine::Collider> _collider;
  std::shared_ptr<const engine::FractureEntry> _entry;
  std::unique_ptr<engine::DebrisSet> _set;
  std::vector<engine::Ref<engine::GameObject>> _pieceObjects;
  bool _cachedOnly = false;
  bool _breakWanted = false;
  bool _demolished = false;
  bool _reportedFailure = false;
};

}  // namespace game
