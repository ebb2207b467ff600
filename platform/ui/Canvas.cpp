#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Graphics.h"

namespace tunas {
namespace {

// Visits the active part of a tree, parents first, in child order.
template <class F>
void ForEachActive(GameObject& o, F&& f) {
  if (!o.activeSelf()) return;
  f(o);
  for (size_t i = 0; i < o.children().size(); ++i) ForEachActive(*o.children()[i], f);
}

}  // namespace

void Canvas::Register(Registry& reg) {
  reg.enumeration<RenderMode>("RenderMode").value("Overlay", RenderMode::Overlay).value("Camera", RenderMode::Camera);
  reg.component<Canvas>("Canvas").field<&Canvas::renderMode>("renderMode").field<&Canvas::order>("sortingOrder");
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateLayout();
}

bool Canvas::isRoot() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

float Canvas::scaleFactor() const {
  if (!isRoot()) return RootOf(*gameObject())->scaleFactor();
  auto* scaler = GetComponent<CanvasScaler>();
  Graphics& g = Graphics::Get();
  return scaler ? scaler->ScaleFor(g.width(), g.height()) : 1.0f;
}

void Canvas::UpdateLayout() {
  if (isRoot()) {
    Graphics& g = Graphics::Get();
    float s = scaleFactor();
    if (auto* rt = GetComponent<RectTransform>()) {
      float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->pivot = {0.5f, 0.5f};
      rt->sizeDelta = {w / s, h / s};
      rt->anchoredPosition = {w / 2, h / 2};
    }
    transform().localRotation = Quaternion{};
    transform().localScale = {s, s, 1};
  }
  ForEachActive(*gameObject(), [](GameObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) rt->SyncSelf();
    if (auto* grid = o.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->Layout();
  });
}

void Canvas::Draw(Graphics& graphics, const Camera&) {
  if (!isRoot()) return;
  UpdateLayout();
  ForEachActive(*gameObject(), [&](GameObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    for (auto* g : o.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      Rect screen = rt->screenRect();
      if (screen.w <= 0 || screen.h <= 0) continue;
      g->DrawInto(graphics, screen, rt->screenAngle());
    }
  });
}

}  // namespace tunas
