/*
 * Answers a component's questions from its owning object and passes its timed work to the current
 * engine's scheduler. Starting a routine or an invoke needs an active owner as well as an engine;
 * stopping and cancelling need only the engine. Without one, these calls quietly do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tunas {

Component::~Component() {
  if constexpr (kAssertions)
    if (owner_) NoteGone("a component of '" + owner_->path() + "'");
  // Uses the engine this component holds, which need not be asked for through Engine::Current.
  if (engine_) engine_->Forget(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// The flag changes before the engine is told, so isActiveAndEnabled already gives the new answer
// during that call. Outside a live scene only the flag and the tree-change note are updated.
void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  NoteTreeChange();
  if (!Engine::HasCurrent() || !owner_->scene() || !owner_->scene()->isLive()) return;
  if (value)
    Engine::Current().EnableComponent(*this);
  else
    Engine::Current().DisableComponent(*this);
}

// Gives nullptr when there is no reflection to ask, so callers must check.
const ComponentType* Component::type() const {
  const Reflection* reflection = Reflection::Get();
  return reflection ? reflection->TypeOf(*this) : nullptr;
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (routine.done() || !Engine::HasCurrent()) return {};
  // An inactive object runs no routines; the routine is dropped unfinished.
  if (!owner_ || !owner_->activeInHierarchy()) return {};
  return {Engine::Current().scheduler().Start(*this, routine.Release())};
}

void Component::StopCoroutine(Coroutine c) {
  // StartCoroutine returns an empty handle when it refuses a routine.
  if (c && Engine::HasCurrent()) Engine::Current().scheduler().Stop(c.id);
}

void Component::StopAllCoroutines() {
  if (Engine::HasCurrent()) Engine::Current().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float delay) {
  // The -1 stands where InvokeRepeating passes its period. With an inactive owner the request is
  // dropped, not postponed.
  if (Engine::HasCurrent() && owner_->activeInHierarchy())
    Engine::Current().scheduler().AddInvoke(*this, operation, delay, -1.f);
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float every) {
  if (Engine::HasCurrent() && owner_->activeInHierarchy())
    Engine::Current().scheduler().AddInvoke(*this, operation, firstDelay, every);
}

void Component::CancelInvoke(std::string_view operation) {
  if (Engine::HasCurrent()) Engine::Current().scheduler().CancelInvoke(*this, operation);
}

void Component::CancelInvoke() { CancelInvoke(""); }

bool Component::IsInvoking(std::string_view operation) const {
  return Engine::HasCurrent() && Engine::Current().scheduler().IsInvoking(*this, operation);
}

}  // namespace tunas
