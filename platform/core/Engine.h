// The world and its frame. One thread; each Step runs, in this order:
//   1. events (input, pointer routing)         -- FramePhase::Events steps
//   2. Start of components not yet started (created in an earlier frame)
//   3. Update
//   4. timed routines and repeating calls that are due
//   5. tweens, animators, particles, physics   -- FramePhase::Simulate steps
//   6. LateUpdate
//   7. render                                  -- FramePhase::Render steps
//   8. end of frame: due destructions, then a requested scene load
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

enum class FramePhase { Events, Simulate, Render };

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

  void Step(double seconds);
  void RunFor(double seconds, double step = 1.0 / 60.0);  // stops early when the game quits
  void AddFrameStep(FramePhase phase, std::function<void()> step);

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

  // Hooks of the object model.
  void ActivateTree(GameObject& root);    // root became active in a live scene
  void DeactivateTree(GameObject& root);  // root stops being active
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueDestroy(Object& target, float delay);
  void ForEachLiveComponent(bool includeInactive, const std::function<void(Component&)>& f);
  // Destroys a whole scene's objects now, with their OnDisable and OnDestroy.
  void TearDown(Scene& scene);

 private:
  struct PendingDestroy {
    RefBase target;
    std::int64_t dueUs;
  };
  void RunStarts();
  void RunUpdates(bool late);
  void EndOfFrame();
  void DestroyDue();
  void DestroyNow(Object& target);
  void CallDestroyCallbacks(GameObject& root);
  bool LoadRequested();
  void Awaken(Component& c);
  int FindBuildIndex(const std::string& name) const;

  Scene persistent_{"DontDestroyOnLoad"};
  Scene templates_{"templates"};
  std::unique_ptr<Scene> active_;
  std::vector<Ref<Component>> components_;  // awoken components, in creation order
  std::vector<Ref<Component>> startQueue_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::optional<std::string> loadName_;
  std::optional<int> loadIndex_;
  std::vector<BuildEntry> buildList_;
  SceneSource source_;
  LoadRedirect redirect_;
  Scheduler scheduler_;
  std::vector<std::function<void()>> steps_[3];
};

}  // namespace tunas
