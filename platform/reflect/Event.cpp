#include "platform/reflect/Event.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace tunas {

void Event::Invoke() const {
  // Copies: a call may change this event (or destroy its owner's fields' object at frame end).
  auto callsNow = calls;
  for (auto& call : callsNow) {
    GameObject* target = call.target.get();
    if (!target || !call.type || !call.operation) {
      Log::Error("event: the target of a call is gone");
      continue;
    }
    Component* c = call.type->FindOn(*target);
    if (!c) {
      Log::Error("event: no " + call.type->name + " on " + target->path());
      continue;
    }
    call.operation->call(*c, call.arg);
  }
  listeners_.Call();
}

}  // namespace tunas
