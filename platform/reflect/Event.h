// An event binding list, as buttons, toggles, sliders, tween completions and animation events
// carry: each call is { target object, Component.Operation, optional argument }, resolved by the
// loader and called in order. Code may add listeners of its own (these are not copied).
#pragma once
#include <functional>
#include <vector>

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
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace tunas
