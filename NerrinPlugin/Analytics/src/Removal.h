#pragma once
// Removal "at once" from inside a created callback. The engine may still be walking the
// components of the object being created, so nothing is freed under it: what goes is
// switched off now (it runs no further callback) and freed at the end of the frame.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace NerrinPlugin::Analytics::detail {

void RemoveComponentNow(engine::Component* component);
void RemoveObjectNow(engine::GameObject* object);

}  // namespace NerrinPlugin::Analytics::detail
