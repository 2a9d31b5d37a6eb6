#pragma once
// Helpers for the physics tests: a world without gravity or with it, named colliders (the
// user data is a C string), and a recorder of the contact reports that fired.
#include <engine/physics/PhysicsWorld.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;

inline void* Tag(const char* name) { return const_cast<char*>(name); }
inline std::string NameOf(void* userData) { return userData ? static_cast<const char*>(userData) : "?"; }

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

/// Records every report as "CollisionEnter a|b" style entries, names sorted so that the
/// pair reads the same whichever side the world put first.
class ContactLog : public ContactListener {
 public:
  struct Entry {
    std::string event;
    std::string pair;
    int step;
  };
  std::vector<Entry> entries;
  int step = 0;
  /// Runs after an entry is recorded; tests use it to act from inside a callback.
  std::function<void(const Entry&, const ContactSide& self, const ContactSide& other)> onReport;
  std::vector<ContactReport> enters;  // copies of collision-enter records (points valid in the callback only)
  std::vector<std::vector<ContactPoint>> enterPoints;

  void OnCollisionEnter(const ContactReport& c) override {
    enters.push_back(c);
    std::vector<ContactPoint> points;
    for (int i = 0; i < c.contactCount(); ++i) points.push_back(c.GetContact(i));
    enterPoints.push_back(points);
    Add("CollisionEnter", c.self, c.other);
  }
  void OnCollisionStay(const ContactReport& c) override { Add("CollisionStay", c.self, c.other); }
  void OnCollisionExit(const ContactReport& c) override { Add("CollisionExit", c.self, c.other); }
  void OnTriggerEnter(const TriggerContact& t) override { Add("TriggerEnter", t.self, t.other); }
  void OnTriggerStay(const TriggerContact& t) override { Add("TriggerStay", t.self, t.other); }
  void OnTriggerExit(const TriggerContact& t) override { Add("TriggerExit", t.self, t.other); }

  int Count(const std::string& event, const std::string& pair) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.event == event && e.pair == pair; }));
  }
  int CountInvolving(const std::string& name) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
      size_t bar = e.pair.find('|');
      return e.pair.substr(0, bar) == name || e.pair.substr(bar + 1) == name;
    }));
  }
  /// The events of one pair in order, with consecutive Stays folded into one.
  std::vector<std::string> Sequence(const std::string& pair) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (e.pair != pair) continue;
      if (out.empty() || out.back() != e.event) out.push_back(e.event);
    }
    return out;
  }
  static std::string Pair(const std::string& a, const std::string& b) { return a < b ? a + "|" + b : b + "|" + a; }

 private:
  void Add(const char* event, const ContactSide& self, const ContactSide& other) {
    entries.push_back({event, Pair(NameOf(self.colliderUserData), NameOf(other.colliderUserData)), step});
    if (onReport) onReport(entries.back(), self, other);
  }
};

/// A world with the recorder attached; Run() steps and counts steps for the log.
struct PhysicsFixture : ::testing::Test {
  explicit PhysicsFixture(Vector3 gravity = {0, -9.81f, 0}) : world(WorldDef{gravity}) { world.SetContactListener(&log); }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      ++log.step;
      world.Step(kStep);
    }
  }

  BodyId Body(BodyType type, Vector3 position, float mass = 1.0f) {
    BodyDef def;
    def.type = type;
    def.position = position;
    def.mass = mass;
    return world.CreateBody(def);
  }

  ColliderId Box(BodyId body, const char* name, Vector3 size = {1, 1, 1}, Vector3 position = {}, bool trigger = false) {
    ColliderDef def;
    def.shape = BoxShape{{}, size};
    def.body = body;
    def.position = position;
    def.isTrigger = trigger;
    def.userData = Tag(name);
    return world.CreateCollider(def);
  }

  /// A static 20 m slab whose top face is at y = 0.
  ColliderId Ground(const char* name = "ground") { return Box({}, name, {20, 1, 20}, {0, -0.5f, 0}); }

  PhysicsWorld world;
  ContactLog log;
};

struct ZeroGravityFixture : PhysicsFixture {
  ZeroGravityFixture() : PhysicsFixture(Vector3{0, 0, 0}) {}
};

}  // namespace physics_test
