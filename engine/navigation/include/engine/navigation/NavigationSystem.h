#pragma once
// The navigation of one World: its mesh (from a NavMeshSurface), one crowd holding every
// enabled NavMeshAgent, and the carving NavMeshObstacles. Each frame, before the
// every-frame callbacks, it applies obstacle changes, advances the crowd once for all
// agents and writes their positions to their transforms.
// Without a mesh (none loaded, or its data was bad) agents stand still and report an
// invalid path.
#include <engine/core/World.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class NavMesh;
class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem final : public WorldExtension {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  /// The current world's, made on first use.
  static NavigationSystem& Get();

  /// Replaces the mesh; agents and obstacles move onto the new one. Bad data keeps no mesh,
  /// logs and keeps `error` (named after `source`), and returns false.
  bool LoadMesh(std::span<const std::uint8_t> data, std::string_view source);
  void ClearMesh();
  NavMesh* mesh() { return _mesh.get(); }
  NavCrowd* crowd() { return _crowd.get(); }
  /// Why the last load failed; empty after a good one.
  const std::string& error() const { return _error; }

  /// Agents in one crowd at most.
  static constexpr int kMaxAgents = 512;
  static constexpr float kMaxAgentRadius = 2.0f;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  struct Lists;
  void Frame();
  void Attach(NavMeshAgent* agent);
  void Detach(NavMeshAgent* agent);
  void Carve(NavMeshObstacle* obstacle);
  void Uncarve(NavMeshObstacle* obstacle);

  World* _host = nullptr;
  int _hook = -1;
  std::unique_ptr<NavMesh> _mesh;
  std::unique_ptr<NavCrowd> _crowd;
  std::unique_ptr<Lists> _lists;
  std::string _error;
};

}  // namespace engine
