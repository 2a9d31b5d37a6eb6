#pragma once
// Helpers for the physics component tests: objects with bodies and colliders built in
// code, and a recorder component that writes every contact callback it receives into a
// shared log as "receiver Event other".
#include <engine/core/Collision.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/Rigidbody.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace physcomp_test {

using namespace engine;

constexpr float kStep = 0.02f;

struct ContactEntry {
  std::string receiver;
  std::string event;
  std::string other;
  Collision record;  // pointers valid only during the callback; contacts copied below
  std::vector<ContactPoint> points;
};

struct ContactLog {
  std::vector<ContactEntry> entries;

  int Count(const std::string& receiver, const std::string& event) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const ContactEntry& e) {
      return e.receiver == receiver && e.event == event;
    }));
  }
  int CountFor(const std::string& receiver) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const ContactEntry& e) { return e.receiver == receiver; }));
  }
  /// The events one receiver heard in order, consecutive repeats folded into one.
  std::vector<std::string> Sequence(const std::string& receiver) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (e.receiver != receiver) continue;
      std::string s = e.event + " " + e.other;
      if (out.empty() || out.back() != s) out.push_back(s);
    }
    return out;
  }
  const ContactEntry* First(const std::string& receiver, const std::string& event) const {
    for (const auto& e : entries)
      if (e.receiver == receiver && e.event == event) return &e;
    return nullptr;
  }
};

/// Logs every contact callback under a name (the object's name unless given).
class ContactRecorder : public Component {
 public:
  ContactLog* log = nullptr;
  std::string name;
  /// Runs after an entry is recorded, to act from inside a callback.
  std::function<void(const ContactEntry&)> then;

  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider, &c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider, &c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider, &c); }
  void OnTriggerEnter(Collider* other) override { Add("TriggerEnter", other, nullptr); }
  void OnTriggerStay(Collider* other) override { Add("TriggerStay", other, nullptr); }
  void OnTriggerExit(Collider* other) override { Add("TriggerExit", other, nullptr); }

 private:
  void Add(const char* event, Collider* other, const Collision* c) {
    ContactEntry e;
    e.receiver = name.empty() ? gameObject()->name() : name;
    e.event = event;
    e.other = other ? other->gameObject()->name() : "?";
    if (c) {
      e.record = *c;
      e.points.assign(c->contacts.begin(), c->contacts.end());
    }
    log->entries.push_back(e);
    if (then) then(log->entries.back());
  }
};

inline ContactRecorder* Record(GameObject* go, ContactLog& log) {
  auto* r = go->AddComponent<ContactRecorder>();
  r->log = &log;
  return r;
}

inline GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  return go;
}

inline BoxCollider* Box(GameObject* go, Vector3 size = {1, 1, 1}, bool trigger = false) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

inline Rigidbody* Body(GameObject* go, bool kinematic = false, float mass = 1.0f) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(kinematic);
  rb->SetMass(mass);
  return rb;
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

/// A world with physics frames at exactly one fixed step each unless told otherwise.
struct PhysicsWorldFixture : ::testing::Test {
  testkit::WorldFixture fx;
  void Steps(int n) { fx.Tick(n, kStep); }
};

struct ZeroGravity : PhysicsWorldFixture {
  ZeroGravity() { Physics::SetGravity({0, 0, 0}); }
};

}  // namespace physcomp_test
