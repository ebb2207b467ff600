// The world and its frame. One thread. A host runs the game by feeding the frame's events to Input
// and then calling Step with the frame's duration, once a frame (app/Game's Frame, which the native
// loop and a browser's main-loop callback both call); Step writes out the whole order of a frame. The systems of the layers above (input, interface, tweens, physics,
// drawing) fill their slots in it (FrameSystem); an empty slot is skipped.
// Lists are never changed while they are walked: passes walk a snapshot, additions wait for the
// next pass, destruction waits for the end of the frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Scene.h"

namespace tunas {

class Component;
class GameObject;

// The slots of the frame for the systems of the layers above, named in the order Step runs them.
enum class FrameSystem {
  Pointer,    // interface pointer events, else presses on 2D colliders
  Tweens,     // tween components
  Moves,      // code-made position tweens
  Animators,
  Particles,
  Physics,    // the step, then its contacts
  Audio,      // sources whose clip ended
  Render,
  InputEnd,   // the frame's input is spent: the next frame's starts empty
  Count
};

// One scene of the build list.
struct BuildEntry {
  std::string name;
  std::string file;
};

class Engine {
 public:
  // Builds a scene (not yet live) from a build entry; on failure returns nullptr and sets error.
  using SceneSource = std::function<std::unique_ptr<Scene>(const BuildEntry&, int buildIndex, std::string& error)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& Current();
  static bool HasCurrent();

  // One frame of `seconds` (capped at 0.1 s).
  void Step(double seconds);
  // One system a slot: a second install replaces the first.
  void SetSystem(FrameSystem slot, std::function<void()> system);
  const std::function<void()>& system(FrameSystem slot) const { return systems_[static_cast<int>(slot)]; }

  // Scenes.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return persistent_; }
  Scene& templateLibrary() { return templates_; }
  void SetSceneSource(SceneSource source) { source_ = std::move(source); }
  void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
  const std::vector<BuildEntry>& buildList() const { return buildList_; }
  // Requests take effect at the end of the frame; the last request of a frame wins.
  void RequestLoad(const std::string& name);
  void RequestLoad(int buildIndex);
  // Makes `scene` the active scene now (between frames: tests, start-up).
  void ActivateScene(std::unique_ptr<Scene> scene);
  // Loads a build-list scene now; false (and an error line) when it cannot be loaded whole.
  bool LoadNow(const std::string& name);
  // Asked with the name of every scene about to load; gives the scene to load instead (or the same
  // name). How the game sends a child to the profile picker or to bed from wherever a load came.
  using LoadRedirect = std::function<std::string(const std::string& name)>;
  void SetLoadRedirect(LoadRedirect redirect) { redirect_ = std::move(redirect); }

  Scheduler& scheduler() { return scheduler_; }
  // Counts the scenes made active, so that caches can tell a scene change.
  std::uint64_t sceneActivations() const { return sceneActivations_; }

  // Hooks of the object model.
  void ActivateTree(GameObject& root);    // root became active in a live scene
  void DeactivateTree(GameObject& root);  // root stops being active
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueDestroy(Object& target, float delay);
  void ForEachLiveComponent(bool includeInactive, const std::function<void(Component&)>& f);
  // A component being freed leaves the update lists.
  void Forget(Component& c);
  // Destroys a whole scene's objects now, with their OnDisable and OnDestroy.
  void TearDown(Scene& scene);

 private:
  struct PendingDestroy {
    RefBase target;
    std::int64_t dueUs;
  };
  void Run(FrameSystem slot);
  void RunStarts();
  void RunUpdates(bool late);
  void CloseUpdateHoles();
  void WarmUp();
  void DestroyDue();
  void DestroyNow(Object& target);
  void CallDestroyCallbacks(GameObject& root);
  static std::vector<Ref<GameObject>> TreeOf(GameObject& root);
  bool LoadRequested();
  void Awaken(Component& c);
  int FindBuildIndex(const std::string& name) const;

  Scene persistent_{"DontDestroyOnLoad"};
  Scene templates_{"templates"};
  std::unique_ptr<Scene> active_;
  // Awoken components with an Update ([0]) or a LateUpdate ([1]), in creation order. Plain
  // pointers, so that the passes read no handle: a component freed empties its slot
  // (Component::updateSlot_), and the holes close at the end of the frame.
  std::vector<Component*> updates_[2];
  bool updateHoles_ = false;
  // The memory of the active objects and their components (and their handles), asked for at
  // the start of a frame all at once; made again when the trees change.
  std::vector<const void*> warm_;
  std::uint64_t warmVersion_ = ~0ull;
  std::vector<Ref<Component>> startQueue_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<PendingDestroy> dueDestroy_;  // the round being destroyed
  std::optional<std::string> loadName_;
  std::optional<int> loadIndex_;
  std::vector<BuildEntry> buildList_;
  SceneSource source_;
  LoadRedirect redirect_;
  Scheduler scheduler_;
  std::uint64_t sceneActivations_ = 0;
  std::function<void()> systems_[static_cast<int>(FrameSystem::Count)];
};

}  // namespace tunas
