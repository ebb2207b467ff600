// One instance of T that lives across scene loads: found or made on first use, and a duplicate
// that arrives with a scene (the first scene loaded again) destroys its own object at creation.
//
//   class SoundManager : public PersistentSingleton<SoundManager> { ... };
//   SoundManager::Instance()->...
#pragma once
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace tunas {

template <class T>
class PersistentSingleton : public Component {
 public:
  // Never nothing: the live instance, else the first T in any loaded scene, else a new one on a
  // new unnamed object.
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    _instance = Object::FindObjectOfType<T>(true);
    if (!_instance) _instance = GameObject::Create("")->template AddComponent<T>();
    return _instance.get();
  }

  void Awake() override {
    if (!Application::isPlaying()) return;
    if (!_instance) {
      _instance = static_cast<T*>(this);
      DontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
      Destroy(gameObject());
    }
  }

 private:
  static inline Ref<T> _instance;
};

}  // namespace tunas
