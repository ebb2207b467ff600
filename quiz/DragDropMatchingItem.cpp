/*
 * Runs a drag-and-match round. Update polls the pointer; RayCast2D turns a press into PickUp and a
 * drag over the matching destination into Connect, and Release ends the hold. startDraging means
 * an item is being carried, while clickedOnDest means this hold has already ended in a match and
 * stays set until Release. Once CheckMatchDone finds no unconnected item, GameOver gives the award
 * and starts the star and particle coroutines side by side.
 */
#include "quiz/DragDropMatchingItem.h"

#include <string>

#include "audio/PlayAudio.h"
#include "learning/PlayParticleEffect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/AnswerLog.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "prompts/FollowTarget.h"
#include "quiz/MatchingItem.h"
#include "rewards/StarManager.h"

namespace tunas {
namespace {

// Dragged items are carried at this depth; the offset keeps each item's own z.
constexpr float kDragZ = 5.f;

MatchingItem* ItemOf(GameObject* o) { return o ? o->GetComponent<MatchingItem>() : nullptr; }

void SetFollowing(GameObject& o, bool on) {
  if (auto* follow = o.GetComponent<FollowTarget>()) follow->isRunning = on;
}

void SetCollider(GameObject& o, bool on) {
  if (auto* collider = o.GetComponent<Collider2D>()) collider->SetEnabled(on);
}


}  // namespace

Vector3 DragDropMatchingItem::WorldPoint(Vector3 screen) {
  Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void DragDropMatchingItem::Start() {
  if (audioSource) return;
  if (Camera* camera = Camera::main()) audioSource = camera->GetComponent<AudioSource>();
  if (!audioSource)
    Log::Error("DragDropMatchingItem: no audioSource and none on the main camera; the items are silent");
}

void DragDropMatchingItem::Update() {
  // Keeps GameOver from being run again by later frames, and ends pointer handling once the round
  // is over.
  if (matchDone) return;
  // Checked ahead of the input, so the last match made by Connect is noticed on the following
  // frame.
  CheckMatchDone();
  if (matchDone) {
    if (audioSource) audioSource->Stop();
    GameOver();
  }
  Vector2 pointer = Input::mousePosition();
  Vector3 screen{pointer.x, pointer.y, 0};
  // A quick tap can bring the down and the up in one frame; the held flag tells their order.
  // Were the up ignored, the picked-up item would stay stuck to a pointer no longer pressed.
  bool pressed = Input::GetMouseButtonDown(0);
  bool released = Input::GetMouseButtonUp(0);
  // Still held means the up came first, so the old hold is ended before the new press is cast.
  // Otherwise it was a tap, picked up and let go within this frame.
  if (pressed && released && Input::GetMouseButton(0)) {
    Release();
    RayCast2D(screen);
  } else {
    if (pressed) RayCast2D(screen);
    if (released) Release();
  }
  if (startDraging) {
    GameObject* item = currentMatchingItem.get();
    if (!item) {  // the dragged item went away under the finger
      startDraging = false;
      return;
    }
    clickPoint = WorldPoint(screen);
    clickPoint.z = kDragZ;
    item->transform().SetPosition(clickPoint - offset);
    // The carried item's collider is off, so this finds what lies under the pointer. A match is
    // therefore made while dragging, without waiting for the button to be let go.
    RayCast2D(screen);
  }
}

void DragDropMatchingItem::Release() {
  GameObject* item = currentMatchingItem.get();
  MatchingItem* m = ItemOf(item);
  // After a match Connect has already placed the item, and a pressed destination was never
  // carried; both only need the state below cleared.
  if (!clickedOnDest && m && m->itemType == MatchingItem::ItemType::SOURCE) {
    // Its own collider is still off: the cast finds the place it was let go on. Let go on another
    // letter's place it is a wrong answer; anywhere else it was only moved about.
    Collider2D* under = Physics2D::OverlapPoint(item->transform().position().xy());
    MatchingItem* place = under && under->CompareTag(MatchingItem::kTag) ? ItemOf(under->gameObject()) : nullptr;
    if (place && place->itemType == MatchingItem::ItemType::DESTINATION && !place->connected) {
      PlayOnSource(clipWrongDrop);
      Tweens::Restart(*item, "shake");
      KeepAnswer(*m, *place);
    }
    // Undoes what PickUp switched off, so the item can be pressed again. A matched item skips this
    // and keeps its collider off.
    SetCollider(*item, true);
    SetFollowing(*item, true);
  }
  currentMatchingItem = {};
  startDraging = false;
  clickedOnDest = false;
}

// Does two jobs, by startDraging: with nothing carried it looks for a source to pick up, and
// during a drag it looks for the matching destination.
void DragDropMatchingItem::RayCast2D(Vector3 pos) {
  Vector3 world = WorldPoint(pos);
  Collider2D* hit = Physics2D::OverlapPoint(world.xy());
  if (!hit || !hit->CompareTag(MatchingItem::kTag)) return;
  GameObject* hitObject = hit->gameObject();
  MatchingItem* hitItem = ItemOf(hitObject);
  if (!startDraging) {
    // This hold has already made its match; nothing new is picked up until Release clears the
    // flag.
    if (clickedOnDest) return;
    // Set before the checks, so it can also hold an item that may not be dragged. Release tests
    // the type again for that reason.
    currentMatchingItem = hitObject;
    if (!hitItem || hitItem->connected || hitItem->itemType != MatchingItem::ItemType::SOURCE) return;
    PickUp(*hitObject, world);
    return;
  }
  GameObject* source = currentMatchingItem.get();
  MatchingItem* sourceItem = ItemOf(source);
  if (!sourceItem || !hitItem) return;
  // Passing over any other item has no effect during the drag; a wrong place is judged only on
  // release.
  if (hitItem->id == sourceItem->id && hitItem->itemType == MatchingItem::ItemType::DESTINATION)
    Connect(*source, *hitObject);
}

// The caller must have checked that source carries a MatchingItem, as it is dereferenced below
// without a test.
void DragDropMatchingItem::PickUp(GameObject& source, Vector3 worldPoint) {
  SetFollowing(source, false);
  SetCollider(source, false);  // later casts find what lies beneath it
  startDraging = true;
  // KeepAnswer measures the answer time from here.
  pickedUpUs_ = Time::timeUs();
  clickPoint = worldPoint;
  clickPoint.z = kDragZ;
  Vector3 at = source.transform().position();
  // Keeps the grip where the item was touched. Pressed at (3, 2) with the item at (2.5, 2, -1),
  // the offset is (0.5, 0, 6); Update subtracts it from a point at depth 5, which gives back z -1.
  offset = Vector3{clickPoint.x - at.x, clickPoint.y - at.y, kDragZ - at.z};
  PlayOnSource(ItemOf(&source)->dragAudioClip);
}

void DragDropMatchingItem::Connect(GameObject& source, GameObject& destination) {
  // Update moves the item before it casts, and with this flag down it does not move it again, so
  // the snap to the destination holds.
  startDraging = false;
  clickedOnDest = true;
  // Both ends are marked, because CheckMatchDone looks at sources and destinations alike.
  ItemOf(&destination)->connected = true;
  MatchingItem* sourceItem = ItemOf(&source);
  sourceItem->connected = true;
  // The source takes over the place and size of the destination, which is then hidden so that only
  // one of the two is seen.
  source.transform().SetPosition(destination.transform().position());
  source.transform().localScale = destination.transform().localScale;
  destination.SetActive(false);
  KeepAnswer(*sourceItem, *ItemOf(&destination));
  PlayOnSource(sourceItem->dropAudioClip);
  Praise(static_cast<size_t>(Random::Range(0, 3)));
  SpawnEffect(source.transform().position(), 8);
}

void DragDropMatchingItem::KeepAnswer(const MatchingItem& source, const MatchingItem& destination) const {
  // Items without a label are played but not logged.
  if (source.label.empty() || destination.label.empty()) return;
  Answer a;
  a.game = SceneManager::GetActiveScene().name();
  a.topic = AnswerLog::kTopicLetter;
  a.asked = destination.label;
  a.chosen = source.label;
  // Judged by id, as in RayCast2D; the labels are only recorded.
  a.correct = source.id == destination.id;
  // Microseconds to milliseconds: 2500000 becomes 2500.
  a.ms = static_cast<std::int32_t>((Time::timeUs() - pickedUpUs_) / 1000);
  AnswerLog::Add(std::move(a));
}

void DragDropMatchingItem::CheckMatchDone() {
  // Starts from true and is cleared by any unconnected item, so it also stays true when there is
  // no item to visit.
  matchDone = true;
  Object::ForEachObjectOfType<MatchingItem>([this](MatchingItem& item) {
    if (!item.connected) matchDone = false;
  });
}

void DragDropMatchingItem::GameOver() {
  Log::Info("Game Over");
  if (StarManager* stars = StarManager::Instance())
    stars->IncreaseStar(3);
  else
    Log::Error("DragDropMatchingItem: no StarManager in this scene; the award is not kept");
  StartCoroutine(AnimateStarCollected(3));
  StartCoroutine(IESpawnParticleEffect());
}

// The panel comes first, then a star at about 0.5, 1.5 and 2.5 seconds for a total of three, and
// the praise at about 3.5.
Routine DragDropMatchingItem::AnimateStarCollected(int totalStar) {
  if (panelGameOver) {
    panelGameOver->SetActive(true);
    Tweens::Play(*panelGameOver, "move in");
  }
  co_await Wait(0.5f);
  for (int i = 0; i < totalStar; ++i) {
    auto entry = static_cast<size_t>(i);
    // A short list or an empty entry gives null: that star is logged and skipped, but its second
    // still passes, so the timing stays the same.
    if (GameObject* s = entry < star.size() ? star[entry].get() : nullptr) {
      s->SetActive(true);
      Tweens::Play(*s, "receive star");
      if (GameObject* holder = s->parent()) Tweens::Play(*holder, "rotate");
      SpawnEffect(Canvas::CameraWorldPointOf(*s), 0);
    } else {
      Log::Error("DragDropMatchingItem: no award star " + std::to_string(i) + " on the game-over panel");
    }
    co_await Wait(1.0f);
  }
  Praise(static_cast<size_t>(Random::Range(0, 3)));
  Praise(3);
}

// Five effects at random places, the first after about 1.3 seconds and the last at about 2.5,
// while the stars are still being shown.
Routine DragDropMatchingItem::IESpawnParticleEffect() {
  co_await Wait(1.0f);
  co_await Wait(0.3f);
  for (int k = 0; k < 5; ++k) {
    if (k > 0) co_await Wait(0.3f);
    float x = Random::Range(-2.0f, 2.0f);
    float y = Random::Range(-4.0f, 4.0f);
    SpawnEffect(Vector3{x, y, 0}, Random::Range(3, 8));
  }
}

// The item sounds share one source, so each call replaces the clip set by the one before.
void DragDropMatchingItem::PlayOnSource(const std::shared_ptr<AudioClip>& clip) {
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void DragDropMatchingItem::Praise(size_t entry) {
  // A list with too few voices costs only the praise: the gap is logged and the game goes on.
  if (entry >= clipCompliment.size()) {
    Log::Error("DragDropMatchingItem: no praise voice " + std::to_string(entry) + " in clipCompliment");
    return;
  }
  if (PlayAudio* voice = PlayAudio::Instance()) voice->PlayAudioClip(clipCompliment[entry]);
}

// Effects are optional; with no PlayParticleEffect instance the call does nothing.
void DragDropMatchingItem::SpawnEffect(Vector3 position, int particleIndex) {
  if (PlayParticleEffect* effects = PlayParticleEffect::Instance())
    effects->SpawnParticleEffect(position, particleIndex);
}

void DragDropMatchingItem::Register(Registry& reg) {
  using D = DragDropMatchingItem;
  reg.component<D>("DragDropMatchingItem")
      .field<&D::startDraging>("startDraging")
      .field<&D::clickedOnDest>("clickedOnDest")
      .field<&D::currentMatchingItem>("currentMatchingItem")
      .field<&D::matchDone>("matchDone")
      .field<&D::clickPoint>("clickPoint")
      .field<&D::offset>("offset")
      .field<&D::youWin>("youWin")
      .field<&D::audioSource>("audioSource")
      .field<&D::youWinAnimator>("youWinAnimator")
      .field<&D::star>("star")
      .field<&D::starPrefab>("starPrefab")
      .field<&D::panelGameOver>("panelGameOver")
      .field<&D::clipCompliment>("clipCompliment")
      .field<&D::clipWrongDrop>("clipWrongDrop")
      .op<&D::CheckMatchDone>("CheckMatchDone")
      .op<&D::GameOver>("GameOver")
      .op<&D::AnimateStarCollected>("AnimateStarCollected")
      .op<&D::IESpawnParticleEffect>("IESpawnParticleEffect");
}

}  // namespace tunas
