#pragma once
// Forward declarations of the core module, for headers that only pass objects around.

namespace engine {

class Object;
template <class T>
class Ref;
class Component;
class GameObject;
class Transform;
class World;
class WorldExtension;
class Scene;
class SceneManager;
class Template;
class DataAsset;
class TextAsset;
class AssetRefBase;
template <class T>
class AssetRef;
template <class... Args>
class EventSink;
template <class Owner, class... Args>
class Event;
class Connection;
struct Collision;
class Routine;
struct RoutineHandle;
class Random;
class Resources;
class Time;
class TypeRegistry;
struct TypeInfo;
class FieldVisitor;
enum class FramePhase;

}  // namespace engine
