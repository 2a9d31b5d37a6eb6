#pragma once
// What the level flow needs of the fighters (Character, CharacterContainer,
// CharacterSpawner, BossPusher). The fight and monster components implement these.
#include <engine/core/Event.h>

#include <functional>

namespace engine {
class Template;
}

namespace game {

/// Character: the monster's or the boss's fighter.
class IFighter {
 public:
  virtual ~IFighter() = default;
  /// Knocked out; raised once until revived.
  virtual engine::EventSink<>& stunned() = 0;
  virtual engine::EventSink<>& revived() = 0;
  /// The first blow after the opponent is knocked out; raised once.
  virtual engine::EventSink<>& finishAttacked() = 0;
};

/// CharacterContainer: announces the fighter placed in it (CharacterInitialized).
/// A container implements this over its own event, e.g.
///   return CharacterInitialized.Connect([fn](Character* c) { fn(c); });
class IFighterContainer {
 public:
  virtual ~IFighterContainer() = default;
  /// Subscribed while the returned connection lives.
  virtual engine::Connection SubscribeCharacterInitialized(std::function<void(IFighter*)> handler) = 0;
};

/// CharacterSpawner: copies a fighter template into its container.
class ICharacterSpawner {
 public:
  virtual ~ICharacterSpawner() = default;
  virtual void Spawn(const engine::Template* characterTemplate) = 0;
};

/// BossPusher: the pushed boss has come to rest.
class IBossPusher {
 public:
  virtual ~IBossPusher() = default;
  virtual engine::EventSink<>& bossStopped() = 0;
};

}  // namespace game
