#pragma once
// What can be smashed, as the monster's body, chain reactions and sounds see it: the
// monster's collision decides from MinStageForExplode/AddingSize whether a contact smashes
// a prop and how much it grows; anything else is just told to explode.
#include <engine/core/Event.h>
#include <game/fight/IPropSmasher.h>

namespace game {

/// Anything that can be smashed.
class IExploadeable {
 public:
  virtual ~IExploadeable() = default;
  virtual void Explode() = 0;
  /// Raised when the object starts to explode (sounds, arena elements, checkpoints).
  virtual engine::EventSink<>& ExplodingEvent() = 0;
};

/// A prop that stands until the monster is big enough and then gives growth.
class IStagedSmashable : public IExploadeable {
 public:
  /// The lowest reincarnation stage (1-based) whose contact smashes it.
  virtual int MinStageForExplode() const = 0;
  virtual float AddingSize() const = 0;
};

}  // namespace game
