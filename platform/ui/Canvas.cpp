#include "platform/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/world/Camera.h"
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

Vector3 Canvas::CameraWorldPointOf(GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  Camera* camera = Camera::main();
  if (!rect || !camera || !RootOf(object)) return object.transform().position();
  Rect r = rect->screenRect();
  Vector3 p = camera->ScreenToWorldPoint(Vector3{r.x + r.w / 2, r.y + r.h / 2, 0});
  p.z = 0;
  return p;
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

namespace {

// A press reaction in force: rectangles under it are drawn scaled about its centre.
struct Squeeze {
  float cx, cy, k;
};

Rect Squeezed(Rect r, const std::vector<Squeeze>& stack) {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    r.x = it->cx + (r.x - it->cx) * it->k;
    r.y = it->cy + (r.y - it->cy) * it->k;
    r.w *= it->k;
    r.h *= it->k;
  }
  return r;
}

void DrawTree(GameObject& o, Graphics& graphics, std::vector<Squeeze>& stack, float squeeze) {
  if (!o.activeSelf()) return;
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return;  // interface drawing stops where the rectangles stop
  Rect screen = rt->screenRect();
  bool pushed = false;
  if (auto* s = o.GetComponent<Selectable>(); s && s->isActiveAndEnabled() && s->visualScale() != 1.0f) {
    stack.push_back({screen.x + screen.w / 2, screen.y + screen.h / 2, s->visualScale()});
    squeeze *= s->visualScale();
    pushed = true;
  }
  Rect shown = Squeezed(screen, stack);
  if (shown.w > 0 && shown.h > 0) {
    float pixelsPerUnit = std::fabs(o.transform().lossyScale().y) * squeeze;
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
        g->DrawInto(graphics, shown, rt->screenAngle(), pixelsPerUnit);
  }
  for (size_t i = 0; i < o.children().size(); ++i) DrawTree(*o.children()[i], graphics, stack, squeeze);
  if (pushed) stack.pop_back();
}

}  // namespace

void Canvas::Draw(Graphics& graphics, const Camera&) {
  if (!isRoot()) return;
  UpdateLayout();
  static std::vector<Squeeze> stack;  // kept: a steady frame allocates nothing (empty between draws)
  DrawTree(*gameObject(), graphics, stack, 1.0f);
}

}  // namespace tunas
