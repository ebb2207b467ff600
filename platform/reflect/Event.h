// An event binding list, as buttons, toggles, sliders, tween completions and animation events
// carry: each call is { target object, Component.Operation, optional argument }, resolved by the
// loader and called in order. Code may add listeners of its own, each owned by a component (see
// Listeners); these are not copied with the event.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Argument.h"
#include "platform/reflect/ComponentType.h"

namespace tunas {

class GameObject;

struct EventCall {
  Ref<GameObject> target;
  const ComponentType* type = nullptr;
  const ComponentType::Operation* operation = nullptr;
  Argument arg;
};

class Event {
 public:
  Event() = default;
  Event(const Event& o) : calls(o.calls) {}
  Event& operator=(const Event& o) {
    calls = o.calls;
    return *this;
  }

  std::vector<EventCall> calls;

  void Invoke() const;
  void AddListener(Component& owner, std::function<void()> listener) { listeners_.Add(owner, std::move(listener)); }
  void RemoveListeners(const Component& owner) { listeners_.Remove(owner); }
  bool empty() const { return calls.empty() && listeners_.empty(); }

 private:
  Listeners<> listeners_;
};

}  // namespace tunas
