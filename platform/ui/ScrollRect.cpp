/*
 * Moves the content in one of three ways an update: following a drag, closing in on a target, or
 * gliding on with the speed a drag left. Drag events move the content directly and build up the
 * speed; the wheel and the scroll calls set a target or jump, and drop the speed. A drag that gets
 * past the slop ends a seek. Each of these moves goes through MoveTo, which keeps the content
 * within the bounds computed from the current sizes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

// A viewport 400 units wide drawn 800 pixels wide gives 0.5. The width's ratio serves both axes,
// and a missing or zero-width viewport gives 1 to avoid dividing by zero.
float ScrollRect::UnitsPerPixel() const {
  auto* view = GetComponent<RectTransform>();
  if (!view) return 1;
  const float pixels = view->screenRect().w;
  return pixels > 0 ? view->rect().w / pixels : 1;
}

// Content 1000 wide in a viewport of 400 may go to -600; content that fits gives 0 and stays put.
// The vertical bound mirrors this with +600, as content moves up to show what is below.
Vector2 ScrollRect::minPosition() const {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c || !horizontal) return {0, 0};
  return {std::min(0.f, view->rect().w - c->rect().w), 0};
}

Vector2 ScrollRect::maxPosition() const {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c || !vertical) return {0, 0};
  return {0, std::max(0.f, c->rect().h - view->rect().h)};
}

bool ScrollRect::UnderPointer() const {
  const Graphic* hit = EventSystem::Raycast(Input::mousePosition());
  // Climbing from the hit graphic lets a button inside the strip count as the strip, while a
  // graphic of another branch lying on top does not.
  for (const GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
    if (o == gameObject()) return true;
  return false;
}

// A switched-off axis or a non-finite coordinate keeps its present value.
void ScrollRect::MoveTo(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 lo = minPosition(), hi = maxPosition();
  Vector2 now = c->anchoredPosition();
  if (horizontal && std::isfinite(position.x)) now.x = std::clamp(position.x, lo.x, hi.x);
  if (vertical && std::isfinite(position.y)) now.y = std::clamp(position.y, lo.y, hi.y);
  c->PlaceAt(now);
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!dragging_) {
    const Vector2 moved = data.position - data.pressPosition;
    // Only enabled axes count, so moving a finger up and down on a horizontal strip never starts a
    // scroll.
    if (std::max(horizontal ? std::abs(moved.x) : 0.f, vertical ? std::abs(moved.y) : 0.f) < kClickSlop) return;
    // From here on the press scrolls: the card it began on is not pressed.
    dragging_ = true;
    seeking_ = false;
    data.eligibleForClick = false;
  }
  const float k = UnitsPerPixel();
  // Screen y runs down, the interface's up.
  const Vector2 step{horizontal ? data.delta.x * k : 0.f, vertical ? -data.delta.y * k : 0.f};
  MoveTo(c->anchoredPosition() + step);
  // The floor of one millisecond keeps a frame of zero length from dividing by zero below.
  const float dt = std::max(Time::deltaTime(), 1e-3f);
  // Averages the old speed with this event's, smoothing uneven events: 10 units in each 0.02 s
  // frame give 250, then 375, nearing 500.
  velocity_ = velocity_ * 0.5f + step * (0.5f / dt);
  movedThisFrame_ = true;
}

void ScrollRect::Update() {
  RectTransform* c = content.get();
  if (!c) return;
  if (Input::GetMouseButtonDown(0)) velocity_ = {};  // a finger on a gliding strip stops it
  const Vector2 wheel = Input::mouseScrollDelta();
  if ((wheel.x != 0 || wheel.y != 0) && !dragging_ && UnderPointer())
    ScrollBy(kViewportsPerNotch * (horizontal ? wheel.x - wheel.y : -wheel.y));
  const float dt = Time::deltaTime();
  if (dragging_) {
    // Counts the time since a drag event last arrived; OnDrag sets the flag and each update clears
    // it.
    stillFor_ = movedThisFrame_ ? 0 : stillFor_ + dt;
    if (stillFor_ > kStillBeforeRelease) velocity_ = {};  // held still: no flick on release
    movedThisFrame_ = false;
    // Once the button is up, control falls through, so the glide starts in this same update.
    if (Input::GetMouseButton(0)) return;
    dragging_ = false;
  }
  const Vector2 at = c->anchoredPosition();
  if (seeking_) {
    // Covers a share of the remaining way, 20% at 0.02 s; the cap at 1 makes a long frame land on
    // the target, not beyond it.
    const Vector2 to = at + (target_ - at) * std::min(1.f, dt * 10);
    MoveTo((target_ - to).magnitude() < 1 ? target_ : to);
    seeking_ = (target_ - c->anchoredPosition()).magnitude() >= 1;
    return;
  }
  if (velocity_.magnitude() < 5) {
    velocity_ = {};
    return;
  }
  MoveTo(at + velocity_ * dt);
  // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 is 135 after
  // a second however it is divided.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // At an edge the glide is over.
  const Vector2 now = c->anchoredPosition();
  // An unchanged coordinate means MoveTo held it at its bound.
  if (now.x == at.x) velocity_.x = 0;
  if (now.y == at.y) velocity_.y = 0;
}

void ScrollRect::ScrollBy(float viewports) {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  if (!view || !c || !std::isfinite(viewports)) return;
  // Towards later content: the strip moves left (or up).
  const Vector2 from = seeking_ ? target_ : c->anchoredPosition();
  const Vector2 lo = minPosition(), hi = maxPosition();
  target_ = {std::clamp(from.x - (horizontal ? viewports * view->rect().w : 0), lo.x, hi.x),
             std::clamp(from.y + (vertical ? viewports * view->rect().h : 0), lo.y, hi.y)};
  velocity_ = {};
  seeking_ = true;
}

void ScrollRect::ScrollToShow(GameObject* item, bool glide) {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  auto* r = item ? item->GetComponent<RectTransform>() : nullptr;
  if (!view || !c || !r) return;
  r->Sync();  // the content may have moved since the canvas last laid it out
  const Rect v = view->screenRect(), i = r->screenRect();
  float dx = 0, dy = 0;  // screen pixels the item must move
  if (i.x < v.x) dx = v.x - i.x;
  else if (i.x + i.w > v.x + v.w) dx = std::max(v.x - i.x, v.x + v.w - (i.x + i.w));
  if (i.y < v.y) dy = v.y - i.y;
  else if (i.y + i.h > v.y + v.h) dy = std::max(v.y - i.y, v.y + v.h - (i.y + i.h));
  const float k = UnitsPerPixel();
  const Vector2 to = c->anchoredPosition() + Vector2{horizontal ? dx * k : 0.f, vertical ? -dy * k : 0.f};
  velocity_ = {};
  if (glide) {
    const Vector2 lo = minPosition(), hi = maxPosition();
    target_ = {std::clamp(to.x, lo.x, hi.x), std::clamp(to.y, lo.y, hi.y)};
    seeking_ = true;
  } else {
    MoveTo(to);
    seeking_ = false;
  }
}

void ScrollRect::Register(Registry& reg) {
  reg.component<ScrollRect>("ScrollRect")
      .field<&ScrollRect::content>("content")
      .field<&ScrollRect::horizontal>("horizontal")
      .field<&ScrollRect::vertical>("vertical")
      .field<&ScrollRect::decelerationRate>("decelerationRate")
      .op<&ScrollRect::ScrollBy>("ScrollBy");
}

}  // namespace tunas
