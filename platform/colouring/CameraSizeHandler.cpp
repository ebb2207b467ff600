#include "platform/colouring/CameraSizeHandler.h"

#include <algorithm>

#include "platform/colouring/CanvasController.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

void CameraSizeHandler::Init(CanvasController& canvas) { canvas_ = &canvas; }

void CameraSizeHandler::ResetSize() {
  CanvasController* canvas = canvas_.get();
  auto* rt = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent || !canvas->canvas()) return;
  const Picture& page = *canvas->canvas()->picture();
  float w = static_cast<float>(Screen::width() - left - right), h = static_cast<float>(Screen::height() - top - bottom);
  if (w <= 0 || h <= 0 || page.width() <= 0 || page.height() <= 0) return;
  // The largest rectangle of the page's shape inside the viewport, centred (pixels, y down).
  float scale = std::min(w / static_cast<float>(page.width()), h / static_cast<float>(page.height()));
  float fw = page.width() * scale, fh = page.height() * scale;
  float fx = static_cast<float>(left) + (w - fw) / 2, fy = static_cast<float>(top) + (h - fh) / 2;
  // As anchors in the parent's rectangle (fractions, y up), so it stays put when the parent is laid out.
  Rect p = parent->screenRect();
  if (p.w <= 0 || p.h <= 0) return;
  rt->SetAnchorMin({(fx - p.x) / p.w, 1 - (fy + fh - p.y) / p.h});
  rt->SetAnchorMax({(fx + fw - p.x) / p.w, 1 - (fy - p.y) / p.h});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  rt->Sync();
}

void CameraSizeHandler::Register(Registry& reg) {
  reg.component<CameraSizeHandler>("CameraSizeHandler")
      .field<&CameraSizeHandler::left>("left")
      .field<&CameraSizeHandler::bottom>("bottom")
      .field<&CameraSizeHandler::right>("right")
      .field<&CameraSizeHandler::top>("top")
      .op<&CameraSizeHandler::ResetSize>("ResetSize");
}

}  // namespace tunas
