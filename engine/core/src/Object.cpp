/*
 * Gives each object the next id and marks its shared life block dead on destruction.
 */
#include <engine/core/Object.h>

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : _id(g_nextId++), _life(std::make_shared<detail::LifeBlock>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace engine
