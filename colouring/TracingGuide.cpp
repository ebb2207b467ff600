/*
 * Collects the points of one press in page pixels and, on release, tests them against the path of
 * the current stroke; a match raises strokeIndex and moves the two markers on to the next stroke.
 * Start has to find the character first: while character_ is null the markers stay hidden and a
 * release changes nothing. Stroke data is in box units and finger positions are in screen units,
 * so PathOnPage and ToPage bring both to page pixels before they are compared.
 */
#include "colouring/TracingGuide.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "audio/PlayAudio.h"
#include "platform/colouring/CanvasController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "rewards/StarManager.h"

namespace tunas {
namespace {

// Projects p onto the segment and clamps t to 0..1, so beyond an end the distance is to that end.
// For a (0, 0), b (10, 0) and p (13, 4), t goes from 1.3 to 1 and the result is 5. When a equals
// b, t is 0 and no division by zero happens.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab{b.x - a.x, b.y - a.y};
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.f;
  t = std::fmax(0.f, std::fmin(1.f, t));
  float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
  return std::sqrt(dx * dx + dy * dy);
}

// A single point is measured as a segment of no length, since the loop needs two points to run at
// all.
float DistanceToLine(Vector2 p, const std::vector<Vector2>& line) {
  if (line.size() == 1) return DistanceToSegment(p, line[0], line[0]);
  float best = 1e30f;
  for (size_t i = 1; i < line.size(); ++i) best = std::fmin(best, DistanceToSegment(p, line[i - 1], line[i]));
  return best;
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The day in local time, so a new day begins at the device's own midnight.
std::string Today() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm day{};
  localtime_r(&now, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

}  // namespace

// The tolerance must be above zero, because the spacing of the check points is divided by it. At
// 75, the two ends may be up to 112.5 page pixels off and the points between them up to 75.
bool TracingGuide::Follows(const std::vector<Vector2>& drawn, const std::vector<Vector2>& path, float tolerance) {
  if (drawn.empty() || path.empty()) return false;
  // Begun at the start and ended at the end: the direction is the written one.
  if (Distance(drawn.front(), path.front()) > tolerance * 1.5f || Distance(drawn.back(), path.back()) > tolerance * 1.5f)
    return false;
  // Nine in ten of the drawn points near the path (a wobble is allowed) ...
  size_t near = 0;
  for (Vector2 p : drawn) near += DistanceToLine(p, path) <= tolerance ? 1 : 0;
  // Nine tenths in whole numbers: of 20 drawn points, 18 near ones give 180 against 180 and pass,
  // 17 give 170 and fail.
  if (near * 10 < drawn.size() * 9) return false;
  // ... and the whole path covered in its order, checked every tolerance / 2 along it: each check
  // point is passed at or after where the one before it was, so a loop (which starts and ends at
  // one place) drawn the other way round does not count.
  size_t from = 0;  // the drawn segment that passed the last check point
  // Searches onward from the segment of the last hit and leaves `from` on the new one, not after
  // it, because one long drawn segment may pass several check points. The last point is paired
  // with itself, so a line of one point can be searched too.
  auto passedFrom = [&](Vector2 q) {
    for (size_t i = from; i < drawn.size(); ++i) {
      const Vector2 b = i + 1 < drawn.size() ? drawn[i + 1] : drawn[i];
      if (DistanceToSegment(q, drawn[i], b) <= tolerance) return from = i, true;
    }
    return false;
  };
  for (size_t i = 0; i < path.size(); ++i) {
    Vector2 a = path[i], b = i + 1 < path.size() ? path[i + 1] : path[i];
    // A path segment of 150 page pixels at tolerance 75 gives 150 / 37.5 = 4 steps. At least one
    // step is kept, as t is divided by it.
    int steps = std::max(1, static_cast<int>(Distance(a, b) / (tolerance * 0.5f)));
    for (int k = 0; k <= steps; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(steps);
      if (!passedFrom({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return false;
    }
  }
  return true;
}

// Matches the canvas's current guide against the characters; if two entries are equal the later
// one wins. character_ points into `characters`, so that list must not change after this.
void TracingGuide::Start() {
  auto* canvas = GetComponent<CanvasController>();
  const std::string guide = canvas ? canvas->current().guide : std::string();
  for (const Character& c : characters)
    if (c.character == guide) character_ = &c;
  if (!character_ && !guide.empty()) Log::Error("TracingGuide: no strokes for \"" + guide + "\"");
  ShowStroke();
}

// Scales by the element's share of the screen: with a left edge at 100 and a width of 450, screen
// x 325 is half way across, page x 450. An element without area gives (-1, -1) instead of a
// division by zero.
Vector2 TracingGuide::ToPage(Vector2 screen) const {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return {-1, -1};
  Rect r = rect->screenRect();
  if (r.w <= 0 || r.h <= 0) return {-1, -1};
  return {(screen.x - r.x) / r.w * CanvasController::kPageWidth, (screen.y - r.y) / r.h * CanvasController::kPageHeight};
}

// With the default origin and scale, box point (50, 100) becomes page point (446, 850).
std::vector<Vector2> TracingGuide::PathOnPage(const Stroke& s) const {
  std::vector<Vector2> out;
  for (Vector2 p : s.points) out.push_back({boxOrigin.x + p.x * boxScale, boxOrigin.y + p.y * boxScale});
  return out;
}

void TracingGuide::ShowStroke() {
  const bool showing = character_ && !finished();
  for (GameObject* o : {startDot.get(), arrow.get()})
    if (o) o->SetActive(showing);
  if (!showing) return;
  std::vector<Vector2> path = PathOnPage(character_->strokes[static_cast<size_t>(strokeIndex)]);
  auto* page = GetComponent<RectTransform>();
  if (!page || path.empty()) return;
  // Page pixels to the page element's own units, from its centre, y up.
  Vector2 size = page->size();
  // The page's top left corner (0, 0) becomes (-size.x / 2, size.y / 2).
  auto place = [&](GameObject* o, Vector2 at) {
    if (auto* rect = o ? o->GetComponent<RectTransform>() : nullptr)
      rect->PlaceAt({(at.x / CanvasController::kPageWidth - 0.5f) * size.x,
                     (0.5f - at.y / CanvasController::kPageHeight) * size.y});
  };
  place(startDot.get(), path.front());
  if (GameObject* a = arrow.get()) {
    Vector2 next = path.size() > 1 ? path[1] : path.front();
    // Page y runs down but the angle is counted with y up, hence the minus: a first step straight
    // down gives -90 degrees.
    float angle = std::atan2(-(next.y - path.front().y), next.x - path.front().x) * 57.29578f;
    // A little way along the stroke from the dot, pointing on.
    Vector2 along{path.front().x + (next.x - path.front().x) * 0.25f, path.front().y + (next.y - path.front().y) * 0.25f};
    if (path.size() > 1 && Distance(next, path.front()) > 1) place(a, along);
    else place(a, path.front());
    a->transform().localRotation = Quaternion::Euler({0, 0, angle});
  }
}

// Each press starts an empty line, so a stroke has to be drawn without lifting the finger.
void TracingGuide::OnPointerDown(PointerEventData& data) {
  drawn_.clear();
  drawn_.push_back(ToPage(data.position));
}

void TracingGuide::OnDrag(PointerEventData& data) { drawn_.push_back(ToPage(data.position)); }

void TracingGuide::OnPointerUp(PointerEventData& data) {
  if (drawn_.empty()) return;
  drawn_.push_back(ToPage(data.position));
  if (!character_ || finished()) return;
  // A line that does not follow leaves strokeIndex alone, and the same stroke can be tried again.
  if (!Follows(drawn_, PathOnPage(character_->strokes[static_cast<size_t>(strokeIndex)]), tolerance)) return;
  // Raised before finished() is asked, so the last stroke leads to Finish and not to the
  // good-stroke clip; ShowStroke then hides the markers.
  ++strokeIndex;
  Log::Info("tracing: stroke " + std::to_string(strokeIndex) + " of " + character_->character);
  PlayAudio* player = PlayAudio::Instance();
  if (finished()) {
    Finish();
  } else if (player) {
    player->PlayAudioClip(clipGoodStroke);
  }
  ShowStroke();
}

void TracingGuide::Finish() {
  Log::Info("tracing: " + character_->character + " done");
  if (PlayAudio* player = PlayAudio::Instance()) {
    player->PlayAudioClip(clipDone);
    player->PlayAudioClip(character_->voice);
  }
  // The stored value is the day itself, so tracing the same character again that day still plays
  // both clips but returns before the star.
  const std::string key = kStarKey + character_->character, today = Today();
  if (PreferenceStore::GetString(key) == today) return;
  PreferenceStore::SetString(key, today);
  if (StarManager* stars = StarManager::Instance()) stars->IncreaseStar(1);
}

void TracingGuide::Register(Registry& reg) {
  using T = TracingGuide;
  reg.record<Stroke>("TracingGuide.Stroke").field<&Stroke::points>("points");
  reg.record<Character>("TracingGuide.Character")
      .field<&Character::character>("character")
      .field<&Character::voice>("voice")
      .field<&Character::strokes>("strokes");
  reg.component<T>("TracingGuide")
      .field<&T::characters>("characters")
      .field<&T::startDot>("startDot")
      .field<&T::arrow>("arrow")
      .field<&T::boxOrigin>("boxOrigin")
      .field<&T::boxScale>("boxScale")
      .field<&T::tolerance>("tolerance")
      .field<&T::clipGoodStroke>("clipGoodStroke")
      .field<&T::clipDone>("clipDone")
      .field<&T::strokeIndex>("strokeIndex");
}

}  // namespace tunas
