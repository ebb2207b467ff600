#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace tunas {
namespace {

// A pointer event: the handler to call and the bit that says a class overrides it.
struct Handler {
  void (Component::*call)(PointerEventData&);
  PointerHandler bit;
};
constexpr Handler kClick{&Component::OnPointerClick, kPointerClick};
constexpr Handler kDown{&Component::OnPointerDown, kPointerDown};
constexpr Handler kUp{&Component::OnPointerUp, kPointerUp};
constexpr Handler kEnter{&Component::OnPointerEnter, kPointerEnter};
constexpr Handler kExit{&Component::OnPointerExit, kPointerExit};
constexpr Handler kDragged{&Component::OnDrag, kDrag};

bool Handles(Component& c, Handler h) { return c.HandlesPointer(h.bit) && c.isActiveAndEnabled(); }

// The nearest object from `from` upward with a component handling h.
GameObject* FindHandler(GameObject* from, Handler h) {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (Handles(*c, h)) return o;
  return nullptr;
}

void Send(GameObject* target, Handler h, PointerEventData& data) {
  if (!target) return;
  std::vector<Component*> handlers;
  for (auto& c : target->components())
    if (Handles(*c, h)) handlers.push_back(c.get());
  for (Component* c : handlers) (c->*h.call)(data);
}

struct Routing {
  PointerEventData data;
  Ref<GameObject> hovered;   // handler object of the element under the pointer
  Ref<GameObject> pressed;   // took the down
  Ref<GameObject> clicked;   // would take the click
  Ref<GameObject> dragged;   // takes the drags
  bool pressing = false;     // a press that began over the interface
  bool worldPress = false;   // a press that began off the interface
  Vector2 last;
  EventSystem::WorldPressHandler world;
};

Routing& R() {
  static Routing routing;
  return routing;
}

// Root canvases in the order they are drawn. The list is made again only when the trees change;
// the order (a canvas's sorting order may change any time) is put right on every call, earlier in
// the hierarchy first among equals.
const std::vector<Canvas*>& CanvasesInDrawOrder() {
  static std::uint64_t version = ~0ull;
  static std::vector<Canvas*> canvases;  // in hierarchy order
  static std::vector<Canvas*> ordered;
  if (version != Object::treeVersion()) {
    version = Object::treeVersion();
    canvases.clear();
    if (Engine::HasCurrent())
      Engine::Current().ForEachLiveComponent(false, [](Component& c) {
        if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && canvas->enabled() && canvas->isRoot())
          canvases.push_back(canvas);
      });
  }
  if (canvases.size() < 2) return canvases;  // in order as it is (most screens have one)
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->overlay() != b->overlay()) return !a->overlay();
    return a->sortingOrder() < b->sortingOrder();
  };
  ordered.assign(canvases.begin(), canvases.end());
  // Insertion sort: stable, and a handful of canvases needs no buffer.
  for (size_t i = 1; i < ordered.size(); ++i)
    for (size_t j = i; j > 0 && before(ordered[j], ordered[j - 1]); --j) std::swap(ordered[j], ordered[j - 1]);
  return ordered;
}

void Hover(GameObject* hit, PointerEventData& data) {
  Routing& r = R();
  GameObject* now = FindHandler(hit, kEnter);
  if (!now) now = FindHandler(hit, kExit);
  if (now == r.hovered.get()) return;
  Send(r.hovered.get(), kExit, data);
  r.hovered = now;
  Send(now, kEnter, data);
}

void Down(GameObject* hit, Vector2 pos) {
  Routing& r = R();
  if (!hit) {
    r.worldPress = true;
    if (r.world) r.world(pos, true);
    return;
  }
  r.pressing = true;
  r.data.pressPosition = pos;
  r.pressed = FindHandler(hit, kDown);
  r.clicked = FindHandler(hit, kClick);
  r.dragged = FindHandler(hit, kDragged);
  r.data.pointerPress = r.pressed ? r.pressed : r.clicked;
  r.data.pointerDrag = r.dragged;
  r.data.dragging = false;
  r.data.eligibleForClick = true;
  Send(r.pressed.get(), kDown, r.data);
}

void Up(GameObject* hit, Vector2 pos) {
  Routing& r = R();
  if (r.worldPress) {
    r.worldPress = false;
    if (r.world) r.world(pos, false);
  }
  if (!r.pressing) return;
  r.pressing = false;
  Send(r.pressed.get(), kUp, r.data);
  GameObject* clickNow = FindHandler(hit, kClick);
  if (r.clicked && r.data.eligibleForClick && clickNow == r.clicked.get()) Send(clickNow, kClick, r.data);
  r.pressed = r.clicked = r.dragged = nullptr;
  r.data.pointerPress = r.data.pointerDrag = nullptr;
  r.data.dragging = false;
}

}  // namespace

void EventSystem::Register(Registry& reg) { reg.component<EventSystem>("EventSystem"); }

void EventSystem::Install(Engine& engine) {
  ResetState();
  Input::Reset();
  engine.SetSystem(FrameSystem::Pointer, [] { Process(); });
  // The next frame's input starts once this frame has been updated and drawn.
  engine.SetSystem(FrameSystem::InputEnd, [] { Input::BeginFrame(); });
}

EventSystem* EventSystem::current() { return Object::FindObjectOfType<EventSystem>(); }

Graphic* EventSystem::Raycast(Vector2 screenPixels) {
  Graphic* top = nullptr;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    canvas->UpdateLayout();
    top = canvas->HitTest(screenPixels, top);
  }
  return top;
}

bool EventSystem::IsPointerOverGameObject() {
  return Input::pointerPresent() && Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(std::int64_t fingerId) {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
  }
  return false;
}

void EventSystem::SetWorldPressHandler(WorldPressHandler handler) { R().world = std::move(handler); }

void EventSystem::ResetState() {
  WorldPressHandler keep = std::move(R().world);
  R() = Routing{};
  R().world = std::move(keep);
}

void EventSystem::Process() {
  Routing& r = R();
  Vector2 pos = Input::mousePosition();
  GameObject* hit = nullptr;
  if (Input::pointerPresent()) {
    if (Graphic* g = Raycast(pos)) hit = g->gameObject();  // lays every canvas out first
  } else {
    for (Canvas* canvas : CanvasesInDrawOrder()) canvas->UpdateLayout();  // lays out, changes no tree
  }
  r.data.position = pos;
  r.data.delta = pos - r.last;
  r.data.pointerEnter = hit;
  Hover(hit, r.data);

  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  if (down) {
    // Where the pointer was before the press is no drag: a tap far from the last spot would jump.
    Down(hit, pos);
    r.data.delta = {0, 0};
  }
  // A move that arrives with the release still belongs to the drag (a quick flick ends that way).
  if (r.pressing && r.dragged && (r.data.delta.x != 0 || r.data.delta.y != 0)) {
    r.data.dragging = true;
    Send(r.dragged.get(), kDragged, r.data);
  }
  if (up) Up(hit, pos);
  r.last = pos;
}

}  // namespace tunas
