/*
 * Plays one clip at a time and lays its pose over the objects as a layer that can be taken off
 * again. Bind resolves the tracks once into bindings, one for each pair of target and property.
 * Simulate moves the time on and fires the events passed, Sample works out the wanted value of
 * each binding, and Apply replaces the layer applied before with the wanted one. SetTrigger and
 * the idle clip go through Enter, which raises serial_ so that a running Simulate notices the
 * change of state and stops.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Colored.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/LiveSet.h"

namespace tunas {
namespace {

using Property = AnimationClip::Property;

bool IsColour(Property p) { return p == Property::Color || p == Property::Alpha; }

// The value that changes nothing: a factor of one for scale, zero for an offset or a turn.
Vector3 Neutral(Property p) { return p == Property::LocalScale ? Vector3::one() : Vector3{}; }

// A scale factor never reaches zero, so the layer can always be taken off again.
float Safe(float f) { return std::abs(f) < 1e-3f ? (f < 0 ? -1e-3f : 1e-3f) : f; }

// The track's keys around `t`, and how far between them (eased).
struct Span {
  const AnimationClip::Key* a;
  const AnimationClip::Key* b;
  float f;
};

// Needs at least one key, in order of time; Bind sorts them and leaves out tracks without keys.
Span Around(const AnimationClip::Track& track, float t) {
  const auto& k = track.keys;
  if (t <= k.front().time) return {&k.front(), &k.front(), 0};
  if (t >= k.back().time) return {&k.back(), &k.back(), 0};
  // Here t lies strictly between the first and last keys, so the search stops within the list.
  // With keys at 0, 0.5 and 1, t = 0.75 gives the last two and f = 0.5 before easing. Of two keys
  // at the same time the later one takes over, which makes a jump.
  size_t i = 1;
  while (k[i].time <= t) ++i;
  const auto& a = k[i - 1];
  const auto& b = k[i];
  float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
  return {&a, &b, Easing::Evaluate(track.ease, f)};
}

}  // namespace

void Animator::Install(Engine& engine) { LiveSet<Animator>::Install(engine, FrameSystem::Animators); }

void Animator::Awake() {
  LiveSet<Animator>::Add(*this);
  Bind();
  // A state triggered before Awake is kept and not replaced by idle.
  if (clip_ < 0) {
    int rest = FindClip(idle);
    if (rest >= 0) Enter(rest);
  }
}

// Takes the layer off but keeps clip_ and time_, so a later Simulate carries on from the same
// place.
void Animator::OnDisable() { Neutralise(); }

const std::string& Animator::currentState() const {
  static const std::string none;
  return clip_ >= 0 ? clips[clip_].name : none;
}

// Triggering the state already playing starts it again from zero. An unknown name is reported
// once, however often it is asked for.
void Animator::SetTrigger(std::string trigger) {
  int clip = FindClip(trigger);
  if (clip >= 0) return Enter(clip);
  if (std::find(missing_.begin(), missing_.end(), trigger) != missing_.end()) return;
  missing_.push_back(trigger);
  Log::Error("Animator on " + gameObject()->path() + ": no state '" + trigger + "'");
}

int Animator::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// Runs once. Clips and tracks must not be added or reordered afterwards, because Sample finds its
// bindings by their positions.
void Animator::Bind() {
  if (bound_) return;
  bound_ = true;
  trackBinding_.resize(clips.size());
  for (size_t c = 0; c < clips.size(); ++c) {
    AnimationClip& clip = clips[c];
    trackBinding_[c].assign(clip.tracks.size(), -1);
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      AnimationClip::Track& track = clip.tracks[t];
      // Stable, so keys that share a time keep the order they were written in, on which Around's
      // jump depends.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimationClip::Key& a, const AnimationClip::Key& b) { return a.time < b.time; });
      std::string where = "Animator on " + gameObject()->path() + ", clip '" + clip.name + "': ";
      Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
      if (!target) {
        Log::Error(where + "no child '" + track.path + "'; the track is left out");
        continue;
      }
      if (IsColour(track.property) && !target->gameObject()->GetComponent<Colored>()) {
        Log::Error(where + target->gameObject()->path() + " has no picture or text to colour; the track is left out");
        continue;
      }
      if (track.keys.empty()) continue;
      trackBinding_[c][t] = BindingFor(*target->gameObject(), track.property);
    }
  }
}

// Clips that move the same property of the same target share one binding, so a new clip replaces
// the old one's layer and does not add a second.
int Animator::BindingFor(GameObject& target, Property property) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].target.get() == &target && bindings_[i].property == property) return static_cast<int>(i);
  Binding b{.target = &target, .property = property, .applied = Neutral(property), .wanted = Neutral(property)};
  // The colour found now is the one Neutralise later goes back to. Bind has already checked that
  // the target has a Colored.
  if (IsColour(property)) b.rest = b.appliedColor = b.wantedColor = target.GetComponent<Colored>()->GetColor();
  bindings_.push_back(b);
  return static_cast<int>(bindings_.size() - 1);
}

void Animator::Enter(int clip) {
  Bind();
  clip_ = clip;
  time_ = 0;
  ++serial_;
  // Shows the first pose at once, without waiting for the next Simulate.
  Sample();
}

void Animator::Simulate(float dt) {
  if (clip_ < 0) return;
  const AnimationClip& clip = clips[clip_];
  float from = time_, to = time_ + dt * speed;
  if (clip.loop && clip.length > 0) {
    // Each full round is played out separately so its events fire: at 0.9 of a clip of length 1, a
    // step of 0.3 fires those from 0.9 up to 1, then those from 0 up to 0.2.
    while (to >= clip.length) {
      // False means an event entered another state. time_ then belongs to that state and must not
      // be overwritten.
      if (!FireEvents(from, clip.length, false)) return;
      from = 0;
      to -= clip.length;
    }
    if (!FireEvents(from, to, false)) return;
    time_ = to;
    return Sample();
  }
  if (to < clip.length) {
    if (!FireEvents(from, to, false)) return;
    time_ = to;
    return Sample();
  }
  // The end is included here, as no later step would reach an event placed exactly at the clip's
  // length.
  if (!FireEvents(from, clip.length, true)) return;
  time_ = clip.length;
  Sample();
  int rest = FindClip(idle);
  if (rest >= 0 && rest != clip_) return Enter(rest);
  if (rest < 0) Neutralise();
  clip_ = -1;  // at rest: an idle clip that does not loop holds its last pose
}

// Fires events from `from` up to but not including `to`, unless includeEnd is set, so one on the
// border of two steps fires once. It compares serial_, not the clip, so re-entering the same clip
// counts as a change too.
bool Animator::FireEvents(float from, float to, bool includeEnd) {
  const unsigned serial = serial_;
  const int clip = clip_;
  for (size_t i = 0; i < clips[clip].events.size(); ++i) {
    float t = clips[clip].events[i].time;
    if (t < from || t > to || (t == to && !includeEnd)) continue;
    clips[clip].events[i].call.Invoke();
    if (serial_ != serial) return false;
  }
  return true;
}

void Animator::Sample() {
  // Starts from neutral, so whatever the previous clip moved and this one does not goes back to
  // rest.
  for (Binding& b : bindings_) {
    b.wanted = Neutral(b.property);
    b.wantedColor = b.rest;
  }
  const AnimationClip& clip = clips[clip_];
  for (size_t t = 0; t < clip.tracks.size(); ++t) {
    int index = trackBinding_[clip_][t];
    if (index < 0) continue;
    Binding& b = bindings_[index];
    Span s = Around(clip.tracks[t], time_);
    if (b.property == Property::Color) {
      b.wantedColor = Color32::FromColor(Color::Lerp(s.a->color.ToColor(), s.b->color.ToColor(), s.f));
    } else if (b.property == Property::Alpha) {
      // Only the alpha is keyed; red, green and blue come from the rest colour.
      Color c = b.rest.ToColor();
      c.a = s.a->alpha + (s.b->alpha - s.a->alpha) * s.f;
      b.wantedColor = Color32::FromColor(c);
    } else {
      b.wanted = Vector3::Lerp(s.a->value, s.b->value, s.f);
    }
  }
  Apply();
}

void Animator::Neutralise() {
  for (Binding& b : bindings_) {
    b.wanted = Neutral(b.property);
    b.wantedColor = b.rest;
  }
  Apply();
}

// Changes the target by the difference between the old layer and the new, so moves made elsewhere
// survive. An object at 10 with offset 3 stands at 13; if a tween takes it to 20 and the offset
// becomes 5, it lands on 22.
void Animator::Apply() {
  for (Binding& b : bindings_) {
    GameObject* target = b.target.get();
    if (!target) continue;
    Transform& t = target->transform();
    switch (b.property) {
      case Property::LocalPosition:
        t.localPosition += b.wanted - b.applied;
        break;
      case Property::LocalRotation:
        // The layer sits on the right of the object's own rotation, so the old one must be undone
        // there before the new one is put on; turns cannot be swapped freely.
        t.localRotation = t.localRotation * Quaternion::Euler(b.applied).inverse() * Quaternion::Euler(b.wanted);
        break;
      case Property::LocalScale: {
        Vector3 w{Safe(b.wanted.x), Safe(b.wanted.y), Safe(b.wanted.z)};
        Vector3& s = t.localScale;
        s = {s.x / b.applied.x * w.x, s.y / b.applied.y * w.y, s.z / b.applied.z * w.z};
        // Keeps the factor really used, 0.001 for a keyed 0, so the next division undoes exactly
        // that.
        b.wanted = w;
        break;
      }
      case Property::Color:
      case Property::Alpha:
        // Set only on change, so a colour tween on a resting object is left alone.
        if (b.wantedColor != b.appliedColor)
          if (auto* c = target->GetComponent<Colored>()) c->SetColor(b.wantedColor);
        b.appliedColor = b.wantedColor;
        continue;
    }
    b.applied = b.wanted;
  }
}

void Animator::Register(Registry& reg) {
  reg.component<Animator>("Animator")
      .field<&Animator::clips>("clips")
      .field<&Animator::idle>("idle")
      .field<&Animator::speed>("speed")
      .op<&Animator::SetTrigger>("SetTrigger");
}

}  // namespace tunas
