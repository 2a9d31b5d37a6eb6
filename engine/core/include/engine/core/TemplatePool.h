#pragma once
// Copies of templates kept for reuse: one-off effects (a burst, a sound) spawned at every
// smash would otherwise build and destroy a whole object tree each time, and allocate.
#include <engine/core/Object.h>
#include <engine/core/World.h>
#include <engine/math/Vector.h>

#include <vector>

namespace engine {

class GameObject;
class Template;

class TemplatePool final : public WorldExtension {
 public:
  /// The current world's pool.
  static TemplatePool& Get();

  /// An active copy of `tmpl` at `position`: a free one if there is, else a new one. A copy
  /// is free once it switched itself off (an effect's Disable stop action) or, when
  /// `lifetime` is given (seconds, scaled time), once that has passed. Null without a template.
  GameObject* Take(const Template* tmpl, Vector3 position, float lifetime = -1.0f);
  /// Makes free copies of `tmpl` (inactive) until it has `count`, so that the first smashes
  /// of a run build nothing either. For loading time, not for frames.
  void Reserve(const Template* tmpl, int count);
  /// Copies held, free or in use (for tests and tuning).
  int copies() const;

 private:
  struct Entry {
    const Template* tmpl;
    Ref<GameObject> copy;
    double freeAt;  // scaled time; negative: free only once inactive
  };
  std::vector<Entry> _entries;
};

}  // namespace engine
