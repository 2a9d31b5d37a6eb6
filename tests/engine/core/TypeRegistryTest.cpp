/*
 * Calls component methods by name and checks which one answers. Fighter, Boss and Plain are
 * registered with some of their methods, while Dummy is left out on purpose. Each method leaves
 * its name in the shared Heard list, so a test sees both whether a name was found and whose code
 * ran. The registry is shared by the whole program, so a method added by one test remains for
 * those after it.
 */
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace regtest {

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class Fighter : public Component {
  ENGINE_TYPE(Fighter)
 public:
  void Hit() { Heard().push_back("Fighter::Hit"); }
  void Shout(const std::string& s) { Heard().push_back("Fighter::Shout " + s); }
};

// Has no Hit of its own, so that name can only be found by going on to the registered base.
class Boss : public Fighter {
  ENGINE_TYPE(Boss)
 public:
  void Roar() { Heard().push_back("Boss::Roar"); }
  // Not registered under any name at startup; a later test adds it as "Stomp".
  void Hit2() { Heard().push_back("Boss::Hit"); }
};

// Made only in code: no type of its own, so typeInfo() answers Fighter's.
class Dummy : public Fighter {};

class Plain : public Component {
  ENGINE_TYPE(Plain)
};

}  // namespace regtest

using namespace regtest;
ENGINE_REGISTER_COMPONENT(Fighter)
ENGINE_REGISTER_METHOD(Fighter, Hit)
ENGINE_REGISTER_METHOD_ARG(Fighter, Shout, std::string)
ENGINE_REGISTER_COMPONENT(Boss)
ENGINE_REGISTER_METHOD(Boss, Roar)
ENGINE_REGISTER_COMPONENT(Plain)

TEST(TypeRegistry, NamesResolveOnTheDynamicTypeThroughRegisteredBasesAndStayResolved) {
  Fighter fighter;
  Boss boss;
  Dummy dummy;
  Plain plain;
  struct Row {
    const char* what;
    Object* target;
    const char* method;
    const char* heard;  // null: nothing of that name
  } rows[] = {
      {"the type's own method", &fighter, "Hit", "Fighter::Hit"},
      {"a base type's method", &boss, "Hit", "Fighter::Hit"},
      {"a derived type's method is not the base's", &fighter, "Roar", nullptr},
      {"the derived type's own", &boss, "Roar", "Boss::Roar"},
      {"a code-only subclass gets its base's", &dummy, "Hit", "Fighter::Hit"},
      {"an unrelated type has none", &plain, "Hit", nullptr},
  };
  for (int pass = 0; pass < 2; ++pass)  // the second pass answers from what the first resolved
    for (const Row& row : rows) {
      Heard().clear();
      // Invoke reports whether the name was found, so a row with a null heard expects false and an
      // empty list.
      EXPECT_EQ(TypeRegistry::Invoke(row.target, row.target->typeInfo(), row.method), row.heard != nullptr)
          << row.what << ", pass " << pass;
      EXPECT_EQ(Heard(), row.heard ? std::vector<std::string>{row.heard} : std::vector<std::string>{})
          << row.what << ", pass " << pass;
    }
  Heard().clear();
  // Shout belongs to Fighter, so the search through bases covers methods with an argument too; of
  // the values passed, the string is the one it receives.
  EXPECT_TRUE(TypeRegistry::InvokeWithArgs(&boss, boss.typeInfo(), "Shout", 0, 0, "hey"));
  EXPECT_EQ(Heard(), std::vector<std::string>{"Fighter::Shout hey"});
  EXPECT_EQ(TypeRegistry::Resolve(boss, "Shout").plain, nullptr) << "one-argument methods are a list of their own";
}

TEST(TypeRegistry, AMethodRegisteredAfterALookupIsFound) {
  Boss boss;
  // This miss comes first on purpose: if the registry kept "not found" as a lasting answer, the
  // registration below would have no effect.
  EXPECT_FALSE(TypeRegistry::Invoke(&boss, boss.typeInfo(), "Stomp"));
  // The function receives a plain Object, so the cast is valid only while the target really is a
  // Boss.
  TypeRegistry::Register("Boss").methods["Stomp"] = [](Object* o) { static_cast<Boss*>(o)->Hit2(); };
  Heard().clear();
  EXPECT_TRUE(TypeRegistry::Invoke(&boss, boss.typeInfo(), "Stomp"));
  EXPECT_EQ(Heard(), std::vector<std::string>{"Boss::Hit"});
}
