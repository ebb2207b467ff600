/*
 * Answers questions about the running scenes by combining the object tree, the registered
 * component types and the interface layout. Member paths go through Walk, which Read runs on a
 * live component and CheckMember on the types alone; Read gives a typed pointer, Format turns it
 * into text and Same compares that with an expected text. FirstWhere chains these steps over the
 * components from Live, and like Tappables it asks ScreenCentre what can be reached on screen. No
 * state is kept between calls, and the object and component searches come back empty or null when
 * there is no current engine.
 */
#include "app/SceneQuery.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Event.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/ValueText.h"
#include "platform/services/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/world/Camera.h"

namespace tunas {
namespace {

// Field accessors take an untyped pointer, and for a component it is the address of its Component
// base. Use this helper for each such call: a void* made from a derived pointer may hold another
// address under multiple inheritance.
void* Owner(Component& c) { return static_cast<void*>(&c); }

// Walks a member path; with data == nullptr only the types are followed.
bool Walk(const ComponentType& ct, void* data, std::string_view member, const TypeDesc*& type, void*& out,
          std::string& error) {
  // Prefixes the type and the whole path, then returns false so that a caller can leave in one
  // statement. By then `type` and `out` may hold a half-finished step, so they mean nothing after
  // a failure.
  auto fail = [&](const std::string& why) {
    error = ct.name + "." + std::string(member) + ": " + why;
    return false;
  };
  size_t pos = 0;
  // Stops on the '.' or '[' without consuming it, because the loop below picks its branch from
  // that character.
  auto name = [&] {
    size_t start = pos;
    while (pos < member.size() && member[pos] != '.' && member[pos] != '[') ++pos;
    return std::string(member.substr(start, pos - start));
  };
  std::string first = name();
  const TypeDesc::Field* field = ct.FindField(first);
  if (!field) return fail(ct.name + " has no field '" + first + "'");
  type = field->type();
  if (!type) return fail("the type of '" + first + "' is not registered");
  out = data ? field->access(data) : nullptr;
  // For "cards[2].word" the first name ends at position 5, the index moves `pos` to 8, and ".word"
  // takes it to 13, the end. Each round needs `type` to describe what `out` points at, so the two
  // advance together.
  while (pos < member.size()) {
    if (member[pos] == '.') {
      ++pos;
      std::string sub = name();
      if (type->kind != Kind::Record) return fail("'" + sub + "' follows a field that is not a record");
      const TypeDesc::Field* f = type->FindField(sub);
      if (!f) return fail(type->name + " has no field '" + sub + "'");
      const TypeDesc* next = f->type();
      if (!next) return fail("the type of '" + sub + "' is not registered");
      out = out ? f->access(out) : nullptr;
      type = next;
    } else {
      size_t close = member.find(']', pos);
      std::string_view digits = close == std::string_view::npos ? "" : member.substr(pos + 1, close - pos - 1);
      size_t index = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The digits must fill the brackets: "[]", "[-1]", "[2x]" and a number too large for size_t
      // are refused here.
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return fail("an index is written [N]");
      if (type->kind != Kind::Array) return fail("[" + std::string(digits) + "] follows a field that is not a list");
      // Only live data has a length, so CheckMember accepts "list[99]" and Read may still refuse
      // it.
      if (out) {
        size_t n = type->size(out);
        if (index >= n) return fail("index " + std::to_string(index) + " is past the end (" + std::to_string(n) + " items)");
        // at() belongs to the list's type, so the element is fetched before `type` moves on to the
        // element type.
        out = type->at(out, index);
      }
      type = type->element();
      if (!type) return fail("the element type is not registered");
      pos = close + 1;
    }
  }
  return true;
}

// The numbers of a text that holds only numbers and list punctuation ("3", "[1, 2.5]").
bool Numbers(std::string_view text, std::vector<double>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // List punctuation only separates, so "[1, 2]" and "1 2" yield the same numbers.
    if (c == ' ' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}') {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != ']' && text[i] != '}') ++i;
    std::string_view word = text.substr(start, i - start);
    double v = 0;
    // One word that is no number disqualifies the whole text: "3 coins" returns false although
    // `out` already holds 3.
    if (!DecimalText::Parse(word, v)) return false;
    out.push_back(v);
  }
  // A blank text or "[]" has no numbers and counts as not numeric.
  return !out.empty();
}

bool Interactable(Component& c) {
  auto* s = dynamic_cast<Selectable*>(&c);
  return s && s->isActiveAndEnabled() && s->IsInteractable();
}

}  // namespace

GameObject* SceneQuery::Find(std::string_view path) {
  if (!Engine::HasCurrent() || path.empty()) return nullptr;
  Engine& e = Engine::Current();
  if (GameObject* o = e.activeScene().FindByPath(path)) return o;
  return e.persistentScene().FindByPath(path);
}

bool SceneQuery::ScreenCentre(GameObject& object, Vector2& out, std::string& error) {
  if (auto* rt = object.GetComponent<RectTransform>()) {
    // Laid out as the event system lays it out before it hit-tests.
    if (Canvas* canvas = Canvas::RootOf(object)) canvas->UpdateLayout();
    // The rectangle is read after the layout update above, since that update may move or resize
    // it.
    Rect r = rt->screenRect();
    out = {r.x + r.w / 2, r.y + r.h / 2};
  } else {
    Camera* camera = Camera::main();
    if (!camera) {
      error = "'" + object.path() + "' is a world object and the scene has no active camera";
      return false;
    }
    Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    out = {p.x, p.y};
  }
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Written as a negated "inside" test so that a NaN coordinate, which fails every comparison,
  // counts as off screen. The far edges are excluded: on an 800 wide screen x = 799.5 passes and
  // 800 does not.
  if (!(out.x >= 0 && out.y >= 0 && out.x < w && out.y < h)) {
    char buf[160];
    // snprintf cuts the message to the buffer, so a very long path shortens the text and cannot
    // overrun it.
    std::snprintf(buf, sizeof buf, "'%s' is off screen: its centre is at (%.0f, %.0f) on a %.0f x %.0f screen",
                  object.path().c_str(), static_cast<double>(out.x), static_cast<double>(out.y),
                  static_cast<double>(w), static_cast<double>(h));
    error = buf;
    return false;
  }
  return true;
}

bool SceneQuery::Read(Component& component, const ComponentType& type, std::string_view member, Value& out,
                      std::string& error) {
  void* data = nullptr;
  if (!Walk(type, Owner(component), member, out.type, data, error)) return false;
  // The data pointer is set only on success, whereas Walk may already have changed out.type;
  // ignore `out` after a failure.
  out.data = data;
  return true;
}

bool SceneQuery::CheckMember(const ComponentType& type, std::string_view member, std::string& error) {
  const TypeDesc* t = nullptr;
  void* data = nullptr;
  return Walk(type, nullptr, member, t, data, error);
}

std::string SceneQuery::Format(const Value& value) {
  return value.type && value.data ? ValueText::Format(*value.type, value.data) : "?";
}

bool SceneQuery::Same(std::string_view actual, std::string_view expected) {
  if (actual == expected) return true;
  std::vector<double> a, b;
  if (Numbers(actual, a) && Numbers(expected, b) && a.size() == b.size()) {
    // The allowed gap grows with the larger value but never drops below 1e-4: 1000 and 1000.05
    // match (gap 0.05, limit about 0.1), while 0 and 0.001 do not. Once both texts are numeric
    // with equal counts, this comparison alone decides.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 1e-4 * std::max({1.0, std::fabs(a[i]), std::fabs(b[i])})) return false;
    return true;
  }
  // The equal sizes keep std::equal from reading past the end of `expected`.
  if (actual.starts_with('#') && actual.size() == expected.size())
    return std::equal(actual.begin(), actual.end(), expected.begin(), [](char x, char y) {
      // tolower is undefined for a negative char, hence the casts.
      return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
  return false;
}

std::vector<Component*> SceneQuery::Live(const ComponentType& type) {
  std::vector<Component*> out;
  if (!Engine::HasCurrent()) return out;
  Engine::Current().ForEachLiveComponent(false, [&](Component& c) {
    if (type.Accepts(c)) out.push_back(&c);
  });
  return out;
}

Component* SceneQuery::FirstLive(const ComponentType& type) {
  if (!Engine::HasCurrent()) return nullptr;
  Component* active = nullptr;
  Component* any = nullptr;
  // One pass over inactive objects too remembers the first match of either sort, so the fallback
  // needs no second walk.
  Engine::Current().ForEachLiveComponent(true, [&](Component& c) {
    if (!type.Accepts(c)) return;
    if (!any) any = &c;
    if (!active && c.gameObject()->activeInHierarchy()) active = &c;
  });
  return active ? active : any;
}

GameObject* SceneQuery::FindBound(std::string_view component, std::string_view operation) {
  if (!Engine::HasCurrent()) return nullptr;
  GameObject* found = nullptr;
  Engine::Current().ForEachLiveComponent(false, [&](Component& c) {
    const ComponentType* type = c.type();
    // The callback cannot stop the walk, so `found` turns the remaining visits into quick returns
    // and keeps the first hit.
    if (found || !type || !Interactable(c)) return;
    for (const TypeDesc::Field& field : type->fields) {
      const TypeDesc* t = field.type();
      if (!t || t->kind != Kind::Event) continue;
      // This cast relies on the Kind::Event check just above.
      const auto* event = static_cast<const Event*>(field.access(Owner(c)));
      for (const EventCall& call : event->calls)
        if (call.type && call.operation && call.type->name == component && call.operation->name == operation) {
          found = c.gameObject();
          return;
        }
    }
  });
  return found;
}

std::vector<SceneQuery::Tappable> SceneQuery::Tappables() {
  std::vector<Tappable> out;
  if (!Engine::HasCurrent()) return out;
  Engine::Current().ForEachLiveComponent(false, [&](Component& c) {
    if (!Interactable(c)) return;
    GameObject* object = c.gameObject();
    Vector2 centre;
    std::string error;
    if (!ScreenCentre(*object, centre, error)) return;
    Graphic* top = EventSystem::Raycast(centre);
    // The topmost graphic is often a child of the element, such as a label inside a button, so the
    // climb through its parents looks for the element itself. A graphic from elsewhere reaches the
    // root without a match, and the element is left out as covered.
    for (GameObject* o = top ? top->gameObject() : nullptr; o; o = o->parent())
      if (o == object) {
        out.push_back({object, centre});
        return;
      }
  });
  return out;
}

bool SceneQuery::ShownText(GameObject& object, std::string& out) {
  bool found = false;
  object.ForEachInTree([&](GameObject& o) {
    // The object itself is read even when inactive; only its descendants must be active.
    if (found || (&o != &object && !o.activeInHierarchy())) return;
    for (auto& c : o.components()) {
      const ComponentType* type = c->type();
      const TypeDesc::Field* field = type ? type->FindField("text") : nullptr;
      const TypeDesc* t = field ? field->type() : nullptr;
      // The cast below needs a std::string field, so a "text" field of another kind is passed
      // over.
      if (!t || t->kind != Kind::Text) continue;
      out = *static_cast<const std::string*>(field->access(Owner(*c)));
      // An empty string also ends the search and counts as found.
      found = true;
      return;
    }
  });
  return found;
}

Component* SceneQuery::FirstWhere(std::string_view typeAndMember, std::string expected, std::string& error) {
  auto quoted = [](std::string_view s) { return "'" + std::string(s) + "'"; };
  const size_t split = typeAndMember.find('.');
  const std::string component(typeAndMember.substr(0, split));
  const std::string member(split == std::string_view::npos ? "" : typeAndMember.substr(split + 1));
  const ComponentType* type = Registry::Get().FindComponent(component);
  if (!type) {
    error = "no component type " + quoted(component);
    return nullptr;
  }
  // A dotted `expected` is a reference only if the part before the first dot names a registered
  // component. For "2.5" that part is "2", so without such a component it stays a literal.
  size_t dot = expected.find('.');
  if (const ComponentType* other =
          dot == std::string::npos ? nullptr : Registry::Get().FindComponent(expected.substr(0, dot))) {
    // Checked before looking for a live source, so a misspelled field is reported even when no
    // such component exists.
    if (!CheckMember(*other, expected.substr(dot + 1), error)) return nullptr;
    Component* source = FirstLive(*other);
    if (!source) {
      error = "no live " + other->name + " to read " + expected + " from";
      return nullptr;
    }
    Value v;
    if (!Read(*source, *other, expected.substr(dot + 1), v, error)) return nullptr;
    // From here a reference is plain text and is compared like a literal.
    expected = Format(v);
  }
  std::string seen;
  int candidates = 0;
  Component* offScreen = nullptr;
  for (Component* candidate : Live(*type)) {
    Value v;
    // A skipped candidate leaves its reason in `error`, so `error` has meaning only when null is
    // returned.
    if (!Read(*candidate, *type, member, v, error)) continue;  // an index past this one's end
    std::string actual = Format(v);
    if (Same(actual, expected)) {
      Vector2 centre;
      std::string where;
      // The first match on screen wins at once; the first one off screen is kept in case no other
      // match can be reached.
      if (ScreenCentre(*candidate->gameObject(), centre, where)) return candidate;
      if (!offScreen) offScreen = candidate;
      continue;
    }
    // The first eight differing values are quoted. Later ones are only counted, which adds the ",
    // ..." to the message.
    if (++candidates <= 8) seen += (seen.empty() ? "" : ", ") + quoted(actual);
  }
  if (offScreen) return offScreen;
  error = candidates == 0 ? "no active object carries " + component
                          : "no active " + component + " has " + member + " == " + quoted(expected) + "; found " +
                                seen + (candidates > 8 ? ", ..." : "");
  return nullptr;
}

}  // namespace tunas
