#include "platform/world/RenderPass.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/world/Camera.h"
#include "platform/world/Drawable.h"
#include "platform/world/Graphics.h"

namespace tunas {
namespace {

struct Item {
  bool overlay;
  int order;
  int seq;  // hierarchy order
  Drawable* drawable;
  bool operator<(const Item& o) const {
    if (overlay != o.overlay) return !overlay;
    if (order != o.order) return order < o.order;
    return seq < o.seq;
  }
};

struct State {
  bool everyFrame = true;
  // What the live trees draw and see from, found again only when the trees change: a steady
  // screen allocates nothing and looks at no component that does not draw.
  std::uint64_t version = ~0ull;
  std::vector<Item> items;
  std::vector<const Camera*> cameras;
};
State& S() {
  static State s;
  return s;
}

// Stands in when a scene has no camera: overlays still draw, the world is seen from the origin.
const Camera& FallbackCamera() {
  static std::unique_ptr<GameObject> holder = [] {
    auto go = GameObject::CreateDetached("FallbackCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->backgroundColor = Color32{0, 0, 0, 255};
    return go;
  }();
  return *holder->GetComponent<Camera>();
}

}  // namespace

void RenderPass::Install(Engine& engine) {
  engine.SetSystem(FrameSystem::Render, [] {
    if (S().everyFrame) Draw(Graphics::Get());
  });
}

void RenderPass::SetDrawEveryFrame(bool on) { S().everyFrame = on; }
bool RenderPass::drawEveryFrame() { return S().everyFrame; }

void RenderPass::Draw(Graphics& graphics) {
  State& s = S();
  if (!Engine::HasCurrent()) {
    s.items.clear();
    s.cameras.clear();
  } else if (s.version != Object::treeVersion()) {
    s.version = Object::treeVersion();
    s.items.clear();
    s.cameras.clear();
    int seq = 0;
    Engine::Current().ForEachLiveComponent(false, [&s, &seq](Component& c) {
      if (!c.enabled()) return;
      if (auto* d = dynamic_cast<Drawable*>(&c)) s.items.push_back({false, 0, seq++, d});
      if (auto* cam = dynamic_cast<const Camera*>(&c)) s.cameras.push_back(cam);
    });
  }
  const Camera* tagged = nullptr;
  for (const Camera* cam : s.cameras)
    if (cam->CompareTag("MainCamera")) {
      tagged = cam;
      break;
    }
  const Camera& camera = tagged ? *tagged : !s.cameras.empty() ? *s.cameras.front() : FallbackCamera();
  Color32 background = camera.backgroundColor;
  background.a = 255;
  graphics.FillRect(Rect{0, 0, static_cast<float>(graphics.width()), static_cast<float>(graphics.height())}, background);
  for (Item& item : s.items) {  // a layer or order may change from frame to frame
    item.overlay = item.drawable->overlay();
    item.order = item.drawable->sortingOrder();
  }
  // Kept in order from the last frame, the list is nearly always sorted already: a look along it
  // costs less than sorting it again.
  if (!std::is_sorted(s.items.begin(), s.items.end())) std::sort(s.items.begin(), s.items.end());
  // The pictures are cold at the start of a frame: each is asked for a few draws before its own.
  constexpr size_t kAhead = 3;
  const size_t n = s.items.size();
  for (size_t i = 0; i < std::min(n, kAhead); ++i) s.items[i].drawable->PrefetchDraw();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) s.items[i + kAhead].drawable->PrefetchDraw();
    s.items[i].drawable->Draw(graphics, camera);
  }
}

}  // namespace tunas
