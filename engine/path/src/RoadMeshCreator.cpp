/*
 * Feeds this component's fields and the path of the PathCreator beside it into a RoadMeshBuilder,
 * then announces the result through MeshRebuilt. Rebuild runs on creation; later changes to the
 * fields or the path reach the mesh only when it is called again.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/path/PathCreator.h>
#include <engine/path/RoadMeshCreator.h>
#include <engine/platform/Log.h>

namespace engine {

void RoadMeshCreator::Fields(FieldVisitor& f) {
  f("_roadWidth", _roadWidth)("_thickness", _thickness)("_flattenSurface", _flattenSurface)(
      "_textureTiling", _textureTiling)("_spacing", _spacing)("_roadMaterial", _roadMaterial)(
      "_undersideMaterial", _undersideMaterial)("_roadColor", _roadColor)("_undersideColor", _undersideColor);
}

void RoadMeshCreator::OnCreated() { Rebuild(); }

const MeshData& RoadMeshCreator::mesh() const {
  // Without a path the renderer and the collider see no triangles rather than a stale road.
  static const MeshData empty = [] {
    MeshData m;
    // Same two slots as a real road, so code that indexes the submeshes needs no special case.
    m.submeshes.resize(2);
    return m;
  }();
  return _hasPath ? _builder.Mesh() : empty;
}

const MeshData& RoadMeshCreator::Rebuild() {
  const PathCreator* path = GetComponent<PathCreator>();
  if (!path) {
    // Logged once per component, but the event below is raised each time so that listeners let go
    // of an earlier road.
    if (!_reportedNoPath)
      Log::Error("RoadMeshCreator on '" + gameObject()->path() + "' has no PathCreator beside it; the road is empty");
    _reportedNoPath = true;
    _hasPath = false;
    MeshRebuilt.Raise();
    return mesh();
  }
  _hasPath = true;
  RoadMeshSettings settings;
  settings.roadWidth = _roadWidth;
  settings.thickness = _thickness;
  settings.flattenSurface = _flattenSurface;
  settings.textureTiling = _textureTiling;
  settings.spacing = _spacing;
  settings.normalMode = path->normalMode();
  _builder.SetSettings(settings);
  // The builder's own validation may have replaced a bad width: keep ours truthful.
  _roadWidth = _builder.RoadWidth();
  _thickness = _builder.Settings().thickness;
  // Takes the local-space path rather than the world samples, so the mesh is in the object's own
  // space.
  _builder.Rebuild(path->bezierPath());
  // Comes last, so a listener that calls mesh() gets the new road.
  MeshRebuilt.Raise();
  return _builder.Mesh();
}

}  // namespace engine

using engine::RoadMeshCreator;
ENGINE_REGISTER_COMPONENT(RoadMeshCreator)
