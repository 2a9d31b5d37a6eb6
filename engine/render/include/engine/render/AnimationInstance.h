#pragma once
// Plays one clip of a baked figure on its object. The prototype names the figure in the
// world's bundle (the name of the template the figure was made from). Disabled, the figure
// holds the pose it had: its animation stops.
//   {"type": "AnimationInstance", "fields": {"_prototype": "Stickman", "_clip": "Walk", "_speed": 1}}
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace engine {

class GameObject;

class AnimationInstance final : public Component {
  ENGINE_TYPE(AnimationInstance)
 public:
  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  const std::string& prototype() const { return _prototype; }
  /// The figure of the bundle named after `prototype` (a template's root object).
  void SetPrototype(const GameObject& prototype);
  void SetPrototype(std::string name) { _prototype = std::move(name); }
  const std::string& clip() const { return _clip; }
  void SetClip(std::string clip) {
    _clip = std::move(clip);
    ++_clipChanges;
  }
  /// Counts clip changes, so that drawers look the clip up again only when it changed.
  int clipChanges() const { return _clipChanges; }
  float speed() const { return _speed; }
  void SetSpeed(float speed);
  /// Seconds into the clip now (frozen while disabled).
  double ClipTime() const;

 private:
  std::string _prototype;
  std::string _clip = "Walk";
  float _speed = 1;
  float _timeOffset = 0;  ///< seconds into the clip at the start
  bool _randomStart = false;  ///< a random start instead, so the figures of a crowd move out of step
  double _played = 0;  // clip seconds played up to `_since`
  double _since = 0;   // game time
  bool _playing = false;
  int _clipChanges = 0;
};

}  // namespace engine
