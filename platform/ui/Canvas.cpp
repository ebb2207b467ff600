/*
 * Fits a root canvas to the screen, has its tree laid out and drawn, and answers hit tests from
 * that tree. Root status, scaler and rectangle are cached by Refresh, which isRoot calls, so
 * scaler_ and rect_ are read only after isRoot. Draw lays the tree out again first; HitTest does
 * not, so its caller runs UpdateLayout beforehand.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/Graphics.h"

namespace tunas {

void Canvas::Register(Registry& reg) {
  reg.enumeration<RenderMode>("RenderMode").value("Overlay", RenderMode::Overlay).value("Camera", RenderMode::Camera);
  reg.component<Canvas>("Canvas").field<&Canvas::renderMode>("renderMode").field<&Canvas::order>("sortingOrder");
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateLayout();
}

void Canvas::Refresh() const {
  // The cached pointers are plain, so they rely on treeVersion changing whenever a component or
  // parent does.
  if (shapeVersion_ == Object::treeVersion()) return;
  shapeVersion_ = Object::treeVersion();
  root_ = true;
  for (GameObject* p = gameObject()->parent(); p && root_; p = p->parent())
    if (p->GetComponent<Canvas>()) root_ = false;
  scaler_ = GetComponent<CanvasScaler>();
  rect_ = GetComponent<RectTransform>();
}

bool Canvas::isRoot() const {
  Refresh();
  return root_;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas found, so the outermost one wins.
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
  // The outermost canvas is a root itself, so this recursion ends after one step.
  if (!isRoot()) return RootOf(*gameObject())->scaleFactor();
  Graphics& g = Graphics::Get();
  return scaler_ ? scaler_->ScaleFor(g.width(), g.height()) : 1.0f;
}

void Canvas::UpdateLayout() {
  Graphics& g = Graphics::Get();
  const int screenH = g.height();
  if (isRoot()) {
    const int screenW = g.width();
    float s = scaler_ ? scaler_->ScaleFor(screenW, screenH) : 1.0f;
    if (auto* rt = rect_) {
      float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
      // On a 1920 x 1080 screen with s 1.5 the size is 1280 x 720 and the centre lies at (960,
      // 540); the scale set below stretches it back over the whole screen.
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0.5f, 0.5f});
      rt->SetSizeDelta({w / s, h / s});
      rt->SetAnchoredPosition({w / 2, h / 2});
    }
    transform().localRotation = Quaternion{};
    transform().localScale = {s, s, 1};
  }
  // A nested canvas skips the fitting above but still lays out its own tree.
  tree_.Layout(*gameObject(), static_cast<float>(screenH));
}

void Canvas::Draw(Graphics& graphics, const Camera&) {
  if (!isRoot()) return;
  UpdateLayout();
  tree_.Draw(graphics);
}

Graphic* Canvas::HitTest(Vector2 screenPixels, Graphic* top) const { return tree_.Raycast(screenPixels, top); }

}  // namespace tunas
