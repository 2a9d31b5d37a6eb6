#pragma once
// A body that smashes every explodeable it hits. It lives with the fighters because the
// boss's ragdoll is one; the props below (game/world) only ask for it.

namespace game {

class IPropSmasher {
 public:
  virtual ~IPropSmasher() = default;
};

}  // namespace game
