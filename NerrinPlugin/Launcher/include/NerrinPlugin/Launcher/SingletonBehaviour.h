#pragma once
// Base of the plugin's process-wide managers. The newest instance wins: creating one
// retires the one before it, so a bare manager made on demand early in start-up gives
// way to the module's configured one. Asking for the manager before one exists makes a
// bare one at once, so code may log or report before the modules are built.
//
//   class AdsManager : public SingletonBehaviour<AdsManager>, public IInitializable {
//     ENGINE_TYPE(AdsManager)
//    ...
//   };
//   AdsManager::Instance()->...
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>

#include <type_traits>

namespace NerrinPlugin::Launcher {

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  /// The live instance; made on a new object named after T when there is none (and
  /// initialised when T is IInitializable). Null only when no World is running.
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    if (!engine::World::Current()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(T::StaticTypeName());
    T* made = go->template AddComponent<T>();
    if constexpr (std::is_base_of_v<IInitializable, T>) static_cast<IInitializable*>(made)->Init();
    return _instance.get();
  }
  /// The live instance or null; never creates one.
  static T* Existing() { return _instance.get(); }

  /// Registers this instance; derived types react in OnInstanceCreated.
  void OnCreated() final {
    Replace(static_cast<T*>(this));
    OnInstanceCreated();
  }

 protected:
  /// The created callback of a manager, after it became the instance.
  virtual void OnInstanceCreated() {}

 private:
  static void Replace(T* newest) {
    T* older = _instance.get();
    _instance.Reset(newest);
    if (!older || older == newest) return;
    // Switched off at once so that for the rest of this frame only the newest one
    // listens and answers; the object goes at the end of the frame.
    older->SetEnabled(false);
    engine::GameObject* olderObject = older->gameObject();
    // A new instance built inside the old one's object must not go down with it.
    if (newest->transform()->IsChildOf(olderObject->transform()))
      engine::Destroy(older);
    else
      engine::Destroy(olderObject);
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace NerrinPlugin::Launcher
