#include <game/fight/BossPusher.h>
#include <game/fight/BossRagdoll.h>
#include <game/fight/BossRagdollActivator.h>
#include <game/economy/ForceMultiplier.h>
#include <game/economy/Upgrades.h>
#include <game/levels/GameSettings.h>
#include <game/levels/JsonSaveLoad.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/math/Mathf.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Haptics.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace game {
namespace {

// A long buzz for the flight: no wait, then 1.5 s on, played once.
constexpr std::array<int64_t, 2> PushVibration = {0, 1500};
constexpr float StopWatchDelay = 1.0f;

std::string General(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

void BossPusher::Fields(engine::FieldVisitor& f) {
  f("_pushDirection", _pushDirection)("_maxForce", _maxForce)("_minVelocityForStop", _minVelocityForStop);
  _pushDirection = {engine::Mathf::Clamp(_pushDirection.x, -1.0f, 1.0f), engine::Mathf::Clamp(_pushDirection.y, -1.0f, 1.0f),
                    engine::Mathf::Clamp(_pushDirection.z, -1.0f, 1.0f)};
}

void BossPusher::Init(BossRagdoll* ragdoll, BossRagdollActivator* activator) {
  _bossRigidbody = ragdoll ? ragdoll->Rigidbody() : nullptr;
  _bossRagdollActivator = activator;
}

void BossPusher::Push(float force) {
  GameSettings settings;
  JsonSaveLoad store;
  settings.Load(store);
  if (settings.isVibrationEnable()) engine::Haptics::VibratePattern(PushVibration);

  // The push-force upgrade lets a smaller monster launch as far as a bigger one, up to the
  // launch of a fully grown monster: the landing field ends where that one comes down.
  Upgrades upgrades;
  const float gain = ForceMultiplier(upgrades).gain();
  const float f = GetMaxForce() * std::min(1.0f, force * gain);
  engine::Log::Message("Push force: " + General(f));
  _pushed = true;
  _stopped = false;
  if (BossRagdollActivator* activator = _bossRagdollActivator.get()) activator->Activate();
  if (engine::Rigidbody* body = _bossRigidbody.get())
    body->AddForce(_pushDirection.normalized() * f, engine::ForceMode::Acceleration);
  else
    engine::Log::Warning(gameObject()->path() + ": BossPusher has no ragdoll body to push; the boss stays where it is");
  // A second push restarts the watch, so the stop is still announced once.
  StopRoutine(_watch);
  _watch = StartRoutine(WatchStop());
}

bool BossPusher::IsMoving() const {
  const engine::Rigidbody* body = _bossRigidbody.get();
  return body && body->velocity().magnitude() >= _minVelocityForStop;
}

engine::Routine BossPusher::WatchStop() {
  // The push lands in the next physics step; a second of flight comes before the first look.
  co_await engine::Seconds(StopWatchDelay);
  while (IsMoving()) co_await engine::NextFrame();
  engine::Haptics::Cancel();
  const engine::Rigidbody* body = _bossRigidbody.get();
  _stopPosition = body ? body->position() : transform()->position();
  _stopped = true;
  BossStopped.Raise();
}

}  // namespace game

using game::BossPusher;
ENGINE_REGISTER_COMPONENT(BossPusher)
