// The whole order of one frame, pinned by a journal: each system slot of the engine writes its
// name as it runs, and what the real systems do in that frame (a click, a routine, a repeating call,
// a finished tween and move, a contact, a destruction, a scene load) writes itself in between.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
 public:
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Get()
        .component<Recorder>("Recorder")
        .field<&Recorder::label>("label")
        .op<&Recorder::Clicked>("Clicked")
        .op<&Recorder::Repeated>("Repeated")
        .op<&Recorder::Tweened>("Tweened");
  }
  std::string label;
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter2D(Collider2D&) override { Note("contact"); }
  void Clicked() { Note("click"); }
  void Repeated() { Note("repeating call"); }
  void Tweened() { Note("tween done"); }
  Routine NextFrame() {
    co_await Wait(0);
    Note("routine");
  }
  void Note(const std::string& what) { Journal().push_back(label + " " + what); }
};

constexpr const char* kScene = R"(
objects:
  - name: Canvas
    components: { Canvas: {}, CanvasScaler: {} }
    children:
      - name: Button
        rect: { sizeDelta: [200, 200] }
        components:
          Image: {}
          Button: { onClick: [ { target: /Rec, call: Recorder.Clicked } ] }
  - name: Rec
    position: [50, 0]
    components:
      Recorder: { label: rec }
      Tween: { id: go, type: Move, to: [51, 0], duration: 0.01, autoPlay: false,
               onComplete: [ { target: /Rec, call: Recorder.Tweened } ] }
  - name: Zone
    position: [10, 0]
    components: { BoxCollider2D: { isTrigger: true }, Recorder: { label: zone } }
  - name: Mover
    position: [-10, 0]
    components: { Rigidbody2D: { bodyType: Kinematic }, BoxCollider2D: {} }
  - name: Mark
)";

constexpr const char* kSlots[] = {"pointer", "tweens", "moves", "animators",
                                  "particles", "physics", "audio", "render", "input end"};

class FrameOrderTest : public EngineTest {
 protected:
  FrameOrderTest() {
    Recorder::Register();
    UseScenes({{"here", kScene}, {"next", "objects: [ { name: N, components: { Recorder: { label: next } } } ]"}});
    engine->LoadNow("here");
    for (int i = 0; i < static_cast<int>(FrameSystem::Count); ++i) {
      auto slot = static_cast<FrameSystem>(i);
      auto real = engine->system(slot);
      engine->SetSystem(slot, [real, name = std::string(kSlots[i])] {
        Journal().push_back(name);
        if (real) real();
      });
    }
  }
};

TEST_F(FrameOrderTest, OneJournalOfEveryStepOfAFrame) {
  Step();
  // Asked for before the frame: each comes due in it.
  auto* rec = Find("/Rec")->GetComponent<Recorder>();
  Find("/Mover")->transform().localPosition = {10, 0, 0};
  Input::FeedPointerMove({640, 360});
  Input::FeedPointerDown({640, 360});
  Input::FeedPointerUp({640, 360});
  GameObject::Create("Late")->AddComponent<Recorder>()->label = "late";
  rec->StartCoroutine(rec->NextFrame());
  rec->Invoke("Repeated", 0);
  Tweens::Play(*Find("/Rec"), "go");
  Tweens::MoveTo(*Find("/Mark"), {1, 0, 0}, 0.01f, 0, [rec] { rec->Note("move done"); });
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<Recorder>()->label = "doomed";
  Object::Destroy(doomed);
  SceneManager::LoadScene("next");
  Journal().clear();

  Step();
  EXPECT_THAT(Journal(), ElementsAre(
      // 1. events
      "pointer", "rec click",
      // 2. Start, 3. Update (creation order); what is destroyed this frame still takes part in it
      "late Start", "doomed Start", "rec Update", "zone Update", "late Update", "doomed Update",
      // 4. routines, then repeating calls
      "rec routine", "rec repeating call",
      // 5. tweens, code-made moves, animators, particles, physics with its contacts, audio
      "tweens", "rec tween done", "moves", "rec move done", "animators", "particles", "physics",
      "zone contact", "audio",
      // 6. LateUpdate, 7. drawing, the frame's input spent
      "rec LateUpdate", "zone LateUpdate", "late LateUpdate", "doomed LateUpdate", "render", "input end",
      // 8. due destructions, then the scene load: the old scene goes, the new one wakes
      "doomed OnDestroy", "rec OnDestroy", "zone OnDestroy", "late OnDestroy", "next Awake"));
}

}  // namespace
}  // namespace tunas::test
