#pragma once
// Builds the road slab along the PathCreator of the same object, in that object's local
// space, when created and on every Rebuild(). Renderers draw the mesh with the two
// materials named here (submesh 0 the surface, 1 the underside and sides); the road's mesh
// collider takes the same mesh. Both listen to MeshRebuilt.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/Event.h>
#include <engine/math/Vector.h>
#include <engine/path/RoadMeshBuilder.h>

#include <string>

namespace engine {

class RoadMeshCreator final : public Component {
  ENGINE_TYPE(RoadMeshCreator)
 public:
  void Fields(FieldVisitor& f) override;
  void OnCreated() override;

  /// Full road width, metres: what a follower may use to bound its sideways shift.
  float roadWidth() const { return _roadWidth; }
  void SetRoadWidth(float metres) { _roadWidth = metres; }
  float thickness() const { return _thickness; }
  void SetThickness(float metres) { _thickness = metres; }

  const std::string& roadMaterial() const { return _roadMaterial; }
  void SetRoadMaterial(std::string name) { _roadMaterial = std::move(name); }
  const std::string& undersideMaterial() const { return _undersideMaterial; }
  void SetUndersideMaterial(std::string name) { _undersideMaterial = std::move(name); }
  Color roadColor() const { return _roadColor; }
  void SetRoadColor(Color c) { _roadColor = c; }
  Color undersideColor() const { return _undersideColor; }
  void SetUndersideColor(Color c) { _undersideColor = c; }

  /// Builds the mesh again from the current path and settings (reusing its storage) and
  /// raises MeshRebuilt. Without a PathCreator beside it the mesh is empty.
  const MeshData& Rebuild();
  const MeshData& mesh() const;

  Event<RoadMeshCreator> MeshRebuilt;

 private:
  float _roadWidth = 4.0f;
  float _thickness = 0.15f;
  bool _flattenSurface = false;
  float _textureTiling = 1.0f;
  float _spacing = 0.5f;
  std::string _roadMaterial;
  std::string _undersideMaterial;
  Color _roadColor = Color::white();
  Color _undersideColor = Color::white();

  RoadMeshBuilder _builder;
  bool _hasPath = false;
  bool _reportedNoPath = false;
};

}  // namespace engine
