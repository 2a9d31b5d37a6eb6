#pragma once
// Reads one editor field of a component by name, through the same field list the
// inspector uses: the bot learns tuning values (the touch sensitivity, a part's trigger)
// without the components having to expose them.
namespace engine {
class Component;
class Object;
}  // namespace engine

namespace game::autoplay_detail {

/// The number field `name` of `c`, or `fallback` when it has none.
float PeekFloat(engine::Component* c, const char* name, float fallback);
/// What the reference field `name` of `c` points at, or null.
engine::Object* PeekRef(engine::Component* c, const char* name);

}  // namespace game::autoplay_detail
