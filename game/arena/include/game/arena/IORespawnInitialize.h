#pragma once
// Gives every marked building of the scene a respawn checkpoint before the first frame,
// with the template its marker's key names. A marker whose key has no pair is left alone.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>
#include <vector>

namespace game {

class IORespawnCheckpoint;

/// A marker key and the template (an Explodeable at its root) that rebuilds its buildings.
struct RespawnPair {
  std::string _key;
  engine::AssetRef<engine::Template> _template;

  void Fields(engine::FieldVisitor& f);
  const std::string& Key() const { return _key; }
  const engine::Template* Template() const { return _template.get(); }
};

class IORespawnInitialize final : public engine::Component {
  ENGINE_TYPE(IORespawnInitialize)
 public:
  static constexpr const char* CheckpointName = "RespawnCheckpoint";

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  const std::vector<RespawnPair>& Pairs() const { return _pairs; }

 private:
  const RespawnPair* FindPair(const std::string& key) const;

  std::vector<RespawnPair> _pairs;
};

}  // namespace game
