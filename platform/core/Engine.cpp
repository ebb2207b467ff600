#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace tunas {
namespace {
Engine* current = nullptr;
constexpr int kMaxDestroyRounds = 64;  // OnDestroy may destroy more; stop a runaway chain

bool Under(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}
}  // namespace

Engine::Engine() : active_(std::make_unique<Scene>("")) {
  if (current) Log::Error("Engine: a second engine was created; the first one is replaced");
  current = this;
  persistent_.live_ = true;
  active_->live_ = true;
  Time::Reset();
  Application::ClearQuit();
  Application::SetPlaying(true);
}

Engine::~Engine() {
  TearDown(*active_);
  TearDown(persistent_);
  scheduler_.Clear();
  templates_.roots_.clear();
  for (auto& list : updates_)  // what outlives the engine (freed ones have left the lists)
    for (Component* c : list)
      if (c) c->engine_ = nullptr;
  Application::SetPlaying(false);
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  Assert(current != nullptr, [] { return std::string("Engine::Current() with no engine running (make one first)"); });
  return *current;
}
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetSystem(FrameSystem slot, std::function<void()> system) {
  systems_[static_cast<int>(slot)] = std::move(system);
}

void Engine::Run(FrameSystem slot) {
  if (auto& system = systems_[static_cast<int>(slot)]) system();
}

// The frame, whole.
void Engine::Step(double seconds) {
  WarmUp();
  Time::Advance(seconds);
  // 1. events: the host has fed the frame's keys, pointer and touches to Input; the pointer goes to
  // the interface, or to the colliders when it misses the interface
  Run(FrameSystem::Pointer);
  // 2. Start of components created in an earlier frame; 3. Update
  RunStarts();
  RunUpdates(false);
  // 4. routines whose wait is over, then the repeating calls that are due
  scheduler_.ResumeDue();
  // 5. tweens, animators, particles, physics and its contacts, sounds that ended
  Run(FrameSystem::Tweens);
  Run(FrameSystem::Moves);
  Run(FrameSystem::Animators);
  Run(FrameSystem::Particles);
  Run(FrameSystem::Physics);
  Run(FrameSystem::Audio);
  // 6. LateUpdate; 7. drawing, and the frame's input is spent
  RunUpdates(true);
  Run(FrameSystem::Render);
  Run(FrameSystem::InputEnd);
  // 8. end of frame: the destructions that are due, then a requested scene load
  DestroyDue();
  CloseUpdateHoles();
  LoadRequested();
}

void Engine::RunStarts() {
  std::vector<Ref<Component>> queue;
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->createdFrame_ >= Time::frameCount()) {
      startQueue_.push_back(ref);  // created this frame: starts next frame
      continue;
    }
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunUpdates(bool late) {
  // Indexed, as the list may grow during the pass; the newcomers start next frame.
  const std::vector<Component*>& list = updates_[late];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

// Drawing the last frame (the renderer's threads, on the same cores) has pushed the objects out
// of the cache; read one by one, every object of the frame waits for memory in turn. Asked for
// together, the waits overlap.
void Engine::WarmUp() {
  if (warmVersion_ != Object::treeVersion()) {
    warmVersion_ = Object::treeVersion();
    warm_.clear();
    auto lines = [this](const void* p, size_t bytes) {
      for (size_t at = 0; at < bytes; at += 64) warm_.push_back(static_cast<const char*>(p) + at);
    };
    constexpr size_t kComponentBytes = 192;  // most components' fields the frame reads
    for (Scene* s : {active_.get(), &persistent_})
      for (size_t r = 0; r < s->roots_.size(); ++r)
        s->roots_[r]->ForEachInTree([&](GameObject& o) {
          if (!o.activeInHierarchy()) return;
          lines(&o, GameObject::kFrameBytes);
          warm_.push_back(o.handleSlot());
          if (!o.children_.empty()) warm_.push_back(o.children_.data());
          if (!o.components_.empty()) warm_.push_back(o.components_.data());
          for (auto& c : o.components_) {
            lines(c.get(), kComponentBytes);
            warm_.push_back(c->handleSlot());
          }
        });
  }
  for (const void* p : warm_) PrefetchLine(p);
}

void Engine::Forget(Component& c) {
  c.engine_ = nullptr;
  for (int k = 0; k < 2; ++k) {
    const std::int32_t slot = c.updateSlot_[k];
    c.updateSlot_[k] = -1;
    if (slot < 0) continue;
    const bool placed = static_cast<size_t>(slot) < updates_[k].size() && updates_[k][slot] == &c;
    Assert(placed, [] { return std::string("Engine: a component's place in the update lists is wrong"); });
    if (!placed) continue;
    updates_[k][slot] = nullptr;
    updateHoles_ = true;
  }
}

void Engine::CloseUpdateHoles() {
  if (!updateHoles_) return;
  updateHoles_ = false;
  for (int k = 0; k < 2; ++k) {
    std::erase(updates_[k], nullptr);
    for (size_t i = 0; i < updates_[k].size(); ++i) updates_[k][i]->updateSlot_[k] = static_cast<std::int32_t>(i);
  }
}

void Engine::Awaken(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.createdFrame_ = Time::frameCount();
  c.engine_ = this;
  for (int k = 0; k < 2; ++k)
    if (c.HasUpdate(k == 1)) {
      c.updateSlot_[k] = static_cast<std::int32_t>(updates_[k].size());
      updates_[k].push_back(&c);
    }
  c.Awake();
}

void Engine::EnableComponent(Component& c) {
  if (!c.awoken_ || c.enabledCalled_ || !c.isActiveAndEnabled()) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_ && c.isActiveAndEnabled()) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

// The lifecycle walks visit the tree as it was when they began, parents first: a step they call
// may move, add or deactivate objects at once, and no object of the tree is skipped for it.
std::vector<Ref<GameObject>> Engine::TreeOf(GameObject& root) {
  std::vector<Ref<GameObject>> tree;
  root.ForEachInTree([&](GameObject& o) { tree.emplace_back(&o); });
  return tree;
}

void Engine::ActivateTree(GameObject& root) {
  for (const Ref<GameObject>& ref : TreeOf(root)) {
    GameObject* o = ref.get();
    // Indexed: an Awake may add components to its own object.
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      if (!o->activeInHierarchy()) break;
      Component& c = *o->components_[i];
      Awaken(c);
      EnableComponent(c);
    }
  }
}

void Engine::DeactivateTree(GameObject& root) {
  for (const Ref<GameObject>& ref : TreeOf(root)) {
    GameObject* o = ref.get();
    if (!o || o->activeInHierarchy()) continue;  // moved somewhere active by an OnDisable
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      scheduler_.StopAll(c);
      DisableComponent(c);
    }
  }
}

void Engine::ForEachLiveComponent(bool includeInactive, const std::function<void(Component&)>& f) {
  for (Scene* s : {active_.get(), &persistent_})
    for (size_t r = 0; r < s->roots_.size(); ++r)
      s->roots_[r]->ForEachInTree([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o.components_) f(*c);
      });
}

void Engine::QueueDestroy(Object& target, float delay) {
  std::int64_t due = Time::timeUs() + std::llround(std::max(0.0, static_cast<double>(delay)) * 1e6);
  pendingDestroy_.push_back({RefBase(&target), due});
}

void Engine::CallDestroyCallbacks(GameObject& root) {
  const std::vector<Ref<GameObject>> tree = TreeOf(root);
  // Only what is still under the root goes with it.
  auto each = [&](auto&& step) {
    for (const Ref<GameObject>& ref : tree)
      if (GameObject* o = ref.get(); o && Under(*o, root))
        for (size_t i = 0; i < o->components_.size(); ++i) step(*o->components_[i]);
  };
  each([&](Component& c) {
    scheduler_.StopAll(c);
    DisableComponent(c);
  });
  each([&](Component& c) {
    if (c.awoken_) c.OnDestroy();
  });
}

void Engine::DestroyNow(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    CallDestroyCallbacks(*go);
    scheduler_.Compact();
    auto owned = go->DetachFromParent();  // freed here, with its children and components
    return;
  }
  auto* c = dynamic_cast<Component*>(&target);
  if (!c) return;
  scheduler_.StopAll(*c);
  DisableComponent(*c);
  if (c->awoken_) c->OnDestroy();
  scheduler_.Compact();
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyDue() {
  // The due ones are taken out in place: a destruction waiting for its time costs no allocation.
  for (int round = 0; round < kMaxDestroyRounds && !pendingDestroy_.empty(); ++round) {
    dueDestroy_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
      if (pendingDestroy_[i].dueUs <= Time::timeUs())
        dueDestroy_.push_back(pendingDestroy_[i]);
      else
        pendingDestroy_[kept++] = pendingDestroy_[i];
    }
    pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(kept), pendingDestroy_.end());
    if (dueDestroy_.empty()) break;
    for (size_t i = 0; i < dueDestroy_.size(); ++i)  // OnDestroy may queue more: they wait for the next round
      if (Object* o = dueDestroy_[i].target.object()) DestroyNow(*o);
  }
}

int Engine::FindBuildIndex(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::RequestLoad(const std::string& name) {
  loadName_ = name;
  loadIndex_.reset();
}

void Engine::RequestLoad(int buildIndex) {
  loadIndex_ = buildIndex;
  loadName_.reset();
}

bool Engine::LoadRequested() {
  if (!loadName_ && !loadIndex_) return false;
  int index = loadIndex_ ? *loadIndex_ : FindBuildIndex(*loadName_);
  std::string asked = loadName_ ? "'" + *loadName_ + "'" : "index " + std::to_string(*loadIndex_);
  loadName_.reset();
  loadIndex_.reset();
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    Log::Error("SceneManager: no scene " + asked + " in the build list; staying in '" + active_->name() + "'");
    return false;
  }
  if (redirect_) {
    const std::string& wanted = buildList_[index].name;
    std::string instead = redirect_(wanted);
    int other = instead == wanted ? index : FindBuildIndex(instead);
    if (other < 0)
      Log::Error("SceneManager: no scene '" + instead + "' to load in place of '" + wanted + "'; loading it");
    else
      index = other;
  }
  std::string error;
  std::unique_ptr<Scene> scene = source_ ? source_(buildList_[index], index, error) : nullptr;
  if (!scene) {
    Log::Error("SceneManager: cannot load " + asked + ": " + (error.empty() ? "no scene source" : error));
    return false;
  }
  ActivateScene(std::move(scene));
  return true;
}

bool Engine::LoadNow(const std::string& name) {
  RequestLoad(name);
  return LoadRequested();
}

void Engine::TearDown(Scene& scene) {
  for (size_t i = 0; i < scene.roots_.size(); ++i) CallDestroyCallbacks(*scene.roots_[i]);
  scheduler_.Compact();
  scene.roots_.clear();
  CloseUpdateHoles();
  std::erase_if(startQueue_, [](const Ref<Component>& r) { return !r.get(); });
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  TearDown(*active_);
  active_ = std::move(scene);
  active_->live_ = true;
  ++sceneActivations_;
  for (auto& root : active_->roots_) root->SetSceneInTree(active_.get());
  // Every Awake of the scene runs before any Start (Start waits for the next frame). An Awake may
  // move its root to the persistent scene, so the roots are taken first.
  std::vector<Ref<GameObject>> roots;
  for (auto& root : active_->roots_) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (root && root->activeInHierarchy()) ActivateTree(*root);
}

}  // namespace tunas
