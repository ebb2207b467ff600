/*
 * Steps a parsed script along between engine frames. BeforeFrame() looks a command's name up in
 * the Commands() table and calls its method, which either finishes on the spot or leaves a closure
 * in gesture_. That closure is called once a frame until it returns false, and only then does the
 * next command start. A method returns true to go on; to stop, it returns Fail(...), which stores
 * the message and moves state_ to Failed. The methods index c.words without looking at its size,
 * so they rely on Script::Parse having checked the arguments.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Gestures.h"
#include "app/SceneQuery.h"
#include "platform/core/DecimalText.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/WaveformCapture.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/core/Time.h"
#include "platform/core/Calendar.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace tunas {
namespace {

// The screen that the coordinates of tap-at and drag-at are written for; FromReference scales them
// to the real one. The message in TapAtCommand spells the two numbers out, so it has to change
// with them.
constexpr float kReferenceWidth = 1280.f;
constexpr float kReferenceHeight = 720.f;
constexpr float kDefaultDragSeconds = 0.5f;

// The result is a float, so whole numbers are exact only up to 16777216: 16777217 comes out as
// 16777216.
float Number(const std::string& word) {
  double v = 0;
  DecimalText::Parse(word, v);  // checked when the script was parsed
  return static_cast<float>(v);
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// "Component.rest" split at the first dot (the form was checked when parsing).
std::pair<std::string, std::string> SplitMember(const std::string& word) {
  // "Panel.a.b" gives "Panel" and "a.b". Without a dot, npos + 1 wraps to 0 and both halves would
  // be the whole word.
  size_t dot = word.find('.');
  return {word.substr(0, dot), word.substr(dot + 1)};
}

// The stored value of a key with its type, as "int 3", "float 0.5" or "text 'abc'"; the store
// reads a key of another type as the default, so two different defaults tell the types apart.
struct StoredPref {
  std::string type;
  std::string value;
};
// The key has to exist, which ExpectPref makes sure of first, because text is reached by
// elimination and not by a test. A stored int 7 answers 7 to both int probes; a stored float
// answers them with 1 and 2, and so falls through to the float probes.
StoredPref ReadPref(const std::string& key) {
  if (PreferenceStore::GetInt(key, 1) == PreferenceStore::GetInt(key, 2))
    return {"int", std::to_string(PreferenceStore::GetInt(key))};
  if (PreferenceStore::GetFloat(key, 1.f) == PreferenceStore::GetFloat(key, 2.f)) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, but they show the rounding:
    // 0.1f prints as 0.100000001. ExpectPref therefore compares numbers through SceneQuery::Same
    // and not as text.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(PreferenceStore::GetFloat(key)));
    return {"float", buf};
  }
  return {"text", PreferenceStore::GetString(key)};
}

std::string Point(Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

}  // namespace

// The engine is held by reference and must outlive the runner. The sound record is not emptied as
// the log is; its length is remembered, and ExpectSound counts from there.
ScriptRunner::ScriptRunner(Script script, Engine& engine, std::string screenshotDir, Screenshot screenshot)
    : script_(std::move(script)), engine_(engine), screenshotDir_(std::move(screenshotDir)),
      screenshot_(std::move(screenshot)), soundsBefore_(SilentAudio::Get().record().size()) {
  Log::Clear();
}

// Built on the first call and shared by all runners. A new command needs a row here as well as a
// place in the parser, and also a case in CheckTypes if it names a component's member.
const std::map<std::string, ScriptRunner::Command>& ScriptRunner::Commands() {
  static const std::map<std::string, Command> table = {
      {"load", &ScriptRunner::Load},
      {"wait", &ScriptRunner::Wait},
      {"tap", &ScriptRunner::Tap},
      {"tap-at", &ScriptRunner::TapAtCommand},
      {"tap-bound", &ScriptRunner::TapBound},
      {"tap-where", &ScriptRunner::TapWhere},
      {"press", &ScriptRunner::Press},
      {"release", &ScriptRunner::Release},
      {"drag", &ScriptRunner::Drag},
      {"drag-at", &ScriptRunner::DragAt},
      {"key", &ScriptRunner::KeyCommand},
      {"type", &ScriptRunner::Type},
      {"screenshot", &ScriptRunner::ScreenshotCommand},
      {"expect-scene", &ScriptRunner::ExpectScene},
      {"expect-screen", &ScriptRunner::ExpectScreen},
      {"expect-log", &ScriptRunner::ExpectLog},
      {"expect-no-log", &ScriptRunner::ExpectNoLog},
      {"expect-pref", &ScriptRunner::ExpectPref},
      {"expect-sound", &ScriptRunner::ExpectSound},
      {"expect-field", &ScriptRunner::ExpectField},
      {"expect-field-at", &ScriptRunner::ExpectFieldAt},
      {"expect-active", &ScriptRunner::ExpectActive},
      {"expect-text", &ScriptRunner::ExpectText},
      {"set-pref", &ScriptRunner::SetPref},
      {"advance-clock", &ScriptRunner::AdvanceClock},
      {"focus", &ScriptRunner::Focus},
      {"clock", &ScriptRunner::Clock},
      {"microphone", &ScriptRunner::Microphone},
      {"quit", &ScriptRunner::Quit},
  };
  return table;
}

// A worked case, `press` and then `expect-active`: the first call runs Press and at once feeds the
// pointer down; the engine steps; the second call finds the gesture over and runs the expectation,
// which so sees what the press caused. Once the script has finished or failed, further calls run
// nothing and return the same state.
ScriptRunner::State ScriptRunner::BeforeFrame() {
  if (state_ != State::Running) return state_;
  if (!checked_) {
    checked_ = true;
    if (!CheckTypes()) return state_;
  }
  for (;;) {
    if (gesture_) {
      // True means this frame's input is fed or the wait still holds, so the engine has to step
      // before anything else runs.
      if (gesture_()) return state_;
      gesture_ = nullptr;
    }
    // Reached only after the last command's gesture has ended, so a closing tap still gets its
    // frames.
    if (next_ >= script_.commands().size()) {
      Log::Info("script: done");
      return state_ = State::Finished;
    }
    // next_ moves on before the command runs, since a command that needs frames is not called
    // again; only its gesture is.
    const ScriptCommand& c = script_.commands()[next_++];
    auto it = Commands().find(c.name);
    if (it == Commands().end()) {
      Fail(c, "the runner does not know '" + c.name + "'");
      return state_;
    }
    if (!(this->*(it->second))(c)) return state_;
    // Catches a command that ends the script without failing: Quit returns true but sets Finished.
    if (state_ != State::Running) return state_;
  }
}

// Component names, fields and operations are checked before the first frame, so that a typo
// near the end of a long script fails at once.
bool ScriptRunner::CheckTypes() {
  for (const ScriptCommand& c : script_.commands()) {
    if (c.name != "tap-bound" && c.name != "tap-where" && c.name != "expect-field" && c.name != "expect-field-at")
      continue;
    // expect-field-at has the object's path first and Component.member second; the other three
    // commands begin with Component.member.
    auto [component, member] = SplitMember(c.words[c.name == "expect-field-at" ? 1 : 0]);
    const ComponentType* type = Registry::Get().FindComponent(component);
    if (!type) return Fail(c, "no component type " + Quoted(component));
    std::string error;
    // tap-bound names an operation that a binding calls, the others a member whose value is read,
    // so the two are looked up in different ways.
    if (c.name == "tap-bound") {
      if (type->FindOperations(member).empty()) return Fail(c, component + " has no operation " + Quoted(member));
    } else if (!SceneQuery::CheckMember(*type, member, error)) {
      return Fail(c, error);
    }
  }
  return true;
}

// Returns false in every case, so that a caller can report and stop in one statement. Leftover
// gestures need no clearing, because BeforeFrame returns early once state_ is not Running.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  failure_ = "script line " + std::to_string(c.line) + ": " + c.name + ": " + message;
  state_ = State::Failed;
  return false;
}

// Each axis is scaled on its own, from the screen's size at the moment the command runs: on a 1920
// x 1080 screen (640, 360) becomes (960, 540). Points from SceneQuery::ScreenCentre are used as
// they are and must not pass through here.
Vector2 ScriptRunner::FromReference(float x, float y) {
  return {x * static_cast<float>(Screen::width()) / kReferenceWidth,
          y * static_cast<float>(Screen::height()) / kReferenceHeight};
}

// Feeds nothing itself; the pointer goes down when BeforeFrame makes its first call to the
// gesture, still before the coming frame.
void ScriptRunner::TapAt(Vector2 point) { gesture_ = Gestures::Tap(point); }

// Down at `from`, then one move a frame along the line for `seconds` of game time, a frame
// resting on `to`, and the up there.
void ScriptRunner::DragBetween(Vector2 from, Vector2 to, float seconds) {
  enum class Phase { Down, Moving, Arrived, Released };
  // Whole microseconds, the unit of Time::timeUs(), so 0.5 seconds is 500000.
  std::int64_t durationUs = std::llround(static_cast<double>(seconds) * 1e6);
  std::int64_t startUs = 0;
  Phase phase = Phase::Down;
  // The closure outlives this call, so it holds copies; `mutable` lets it keep startUs and phase
  // from one frame to the next.
  gesture_ = [=]() mutable {
    switch (phase) {
      case Phase::Down:
        Input::FeedPointerDown(from);
        startUs = Time::timeUs();
        phase = Phase::Moving;
        return true;
      case Phase::Moving: {
        std::int64_t elapsed = Time::timeUs() - startUs;
        // With 0.5 seconds and frames of 100 ms, the moves after the down lie at 0.2, 0.4, 0.6 and
        // 0.8 of the way, and the fifth lands on `to`. With a duration of 0 the test fails at
        // once, so the division below is never by zero.
        if (elapsed < durationUs) {
          float t = static_cast<float>(elapsed) / static_cast<float>(durationUs);
          Input::FeedPointerMove(from + (to - from) * t);
          return true;
        }
        // Feeds the exact end point, since the last fraction seldom falls on 1 and would leave the
        // pointer short of the target.
        Input::FeedPointerMove(to);
        phase = Phase::Arrived;
        return true;
      }
      case Phase::Arrived:
        Input::FeedPointerUp(to);
        phase = Phase::Released;
        // True once more, so that a frame handles the up before the next command runs; the call
        // after it ends the gesture.
        return true;
      case Phase::Released: return false;
    }
    return false;
  };
}

// Shared by tap, press and drag. An object under an inactive parent is refused as well, since
// activeInHierarchy counts the parents. `out` is for use only when the result is true.
bool ScriptRunner::CentreOf(const ScriptCommand& c, const std::string& path, Vector2& out) {
  GameObject* object = SceneQuery::Find(path);
  if (!object) return Fail(c, "no object at " + Quoted(path) + " in scene " + Quoted(engine_.activeScene().name()));
  if (!object->activeInHierarchy()) return Fail(c, Quoted(path) + " is not active");
  std::string error;
  if (!SceneQuery::ScreenCentre(*object, out, error)) return Fail(c, error);
  return true;
}

// A press on an object that something else covers goes to the cover, as a child's would; the
// log says so, since a script that taps a covered button rarely means to.
void ScriptRunner::NoteCover(const ScriptCommand& c, const std::string& path, Vector2 point) {
  // Only logs: the press goes ahead whatever is found. The walk up from the topmost graphic lets a
  // hit on the target's own child, such as a button's label, pass as a hit on the target.
  GameObject* target = SceneQuery::Find(path);
  Graphic* top = EventSystem::Raycast(point);
  if (!target || !top) return;
  for (GameObject* o = top->gameObject(); o; o = o->parent())
    if (o == target) return;
  Log::Info("script line " + std::to_string(c.line) + ": " + c.name + " " + path + " lands on " +
            top->gameObject()->path() + ", which lies over it");
}

// Sets no gesture, so the next command runs in the same BeforeFrame call. On failure the message
// ends with whatever was logged last, if there is anything.
bool ScriptRunner::Load(const ScriptCommand& c) {
  if (engine_.LoadNow(c.words[0])) return true;
  const auto& lines = Log::Lines();
  return Fail(c, "cannot load scene " + Quoted(c.words[0]) + (lines.empty() ? "" : ": " + lines.back()));
}

bool ScriptRunner::Wait(const ScriptCommand& c) {
  // The end is fixed when the command starts: `wait 1.5` holds for 1500000 us of game time and
  // ends at the first frame on or past that. `wait 0` takes no frame, because the gesture's first
  // call already returns false.
  std::int64_t end = Time::timeUs() + std::llround(static_cast<double>(Number(c.words[0])) * 1e6);
  gesture_ = [end] { return Time::timeUs() < end; };
  return true;
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
  Vector2 p;
  if (!CentreOf(c, c.words[0], p)) return false;
  NoteCover(c, c.words[0], p);
  TapAt(p);
  return true;
}

bool ScriptRunner::TapAtCommand(const ScriptCommand& c) {
  float x = Number(c.words[0]), y = Number(c.words[1]);
  // The far edges lie outside: x = 1279 is accepted and x = 1280 refused. The test is made in
  // reference units, before scaling, so it holds for any screen size.
  if (x < 0 || y < 0 || x >= kReferenceWidth || y >= kReferenceHeight)
    return Fail(c, Point({x, y}) + " is outside the 1280 x 720 reference screen");
  TapAt(FromReference(x, y));
  return true;
}

bool ScriptRunner::TapBound(const ScriptCommand& c) {
  auto [component, operation] = SplitMember(c.words[0]);
  GameObject* element = SceneQuery::FindBound(component, operation);
  // FindBound itself leaves out elements that are inactive or not interactable, so no such test
  // follows here as it does in CentreOf.
  if (!element)
    return Fail(c, "no active, interactable element in scene " + Quoted(engine_.activeScene().name()) +
                       " has a binding that calls " + c.words[0]);
  Vector2 p;
  std::string error;
  if (!SceneQuery::ScreenCentre(*element, p, error)) return Fail(c, error);
  TapAt(p);
  return true;
}

bool ScriptRunner::TapWhere(const ScriptCommand& c) {
  std::string error;
  // words[0] is Component.member and words[2] the value wanted; the word between them is not read
  // here.
  Component* found = SceneQuery::FirstWhere(c.words[0], c.words[2], error);
  if (!found) return Fail(c, error);
  Vector2 p;
  if (!SceneQuery::ScreenCentre(*found->gameObject(), p, error)) return Fail(c, error);
  TapAt(p);
  return true;
}

bool ScriptRunner::Press(const ScriptCommand& c) {
  Vector2 p;
  if (!CentreOf(c, c.words[0], p)) return false;
  NoteCover(c, c.words[0], p);
  bool fed = false;
  // The pointer stays down after this gesture ends; a later `release` lifts it, and the commands
  // between the two run with it held.
  gesture_ = [p, fed]() mutable {
    if (fed) return false;
    Input::FeedPointerDown(p);
    // Assigns and returns true in one go: this call feeds the down and asks for a frame, and the
    // next returns false.
    return fed = true;
  };
  return true;
}

bool ScriptRunner::Release(const ScriptCommand& c) {
  if (!Input::GetMouseButton(0)) return Fail(c, "the pointer is not pressed (press PATH holds it down)");
  // The up comes where the pointer is now, not at the object that was pressed, so what has moved
  // since does not matter.
  Vector2 p = Input::mousePosition();
  bool fed = false;
  gesture_ = [p, fed]() mutable {
    if (fed) return false;
    Input::FeedPointerUp(p);
    return fed = true;
  };
  return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c) {
  Vector2 from, to;
  // Both centres are taken before the pointer goes down, so the end point stays fixed even if the
  // drag itself moves one of the objects. If the first fails, the second is not looked up and its
  // message cannot replace the first.
  if (!CentreOf(c, c.words[0], from) || !CentreOf(c, c.words[1], to)) return false;
  NoteCover(c, c.words[0], from);
  DragBetween(from, to, c.words.size() > 2 ? Number(c.words[2]) : kDefaultDragSeconds);
  return true;
}

bool ScriptRunner::DragAt(const ScriptCommand& c) {
  // Unlike tap-at, the points are not held to the reference screen, so a drag can run past its
  // edge.
  Vector2 from = FromReference(Number(c.words[0]), Number(c.words[1]));
  Vector2 to = FromReference(Number(c.words[2]), Number(c.words[3]));
  DragBetween(from, to, c.words.size() > 4 ? Number(c.words[4]) : kDefaultDragSeconds);
  return true;
}

bool ScriptRunner::KeyCommand(const ScriptCommand& c) {
  Key key = Key::Escape;
  Script::KeyNamed(c.words[0], key);
  gesture_ = Gestures::Press(key);
  return true;
}

// The platform delivers typed text only while a field has asked for it.
bool ScriptRunner::Type(const ScriptCommand& c) {
  // A tap just before this has had all its frames by now, so a field it opened has had the chance
  // to ask for text. The whole text then goes in during one frame, not letter by letter.
  if (!Input::textInputActive()) return Fail(c, "no text field is taking text (tap one first)");
  std::string text = c.words[0];
  bool fed = false;
  gesture_ = [text, fed]() mutable {
    if (fed) return false;
    Input::FeedText(text);
    return fed = true;
  };
  return true;
}

bool ScriptRunner::ScreenshotCommand(const ScriptCommand& c) {
  // An empty std::function stands for a run that cannot draw.
  if (!screenshot_) return Fail(c, "there is no renderer to take it with");
  std::filesystem::path dir = screenshotDir_.empty() ? "." : screenshotDir_;
  std::string name = c.words[0];
  // "menu" and "menu.png" both write menu.png.
  if (!name.ends_with(".png")) name += ".png";
  // The name may hold folders, which are created below. An absolute name replaces `dir`
  // altogether, as the path operator does.
  std::filesystem::path path = dir / name;
  std::error_code ec;
  // The error code keeps this from throwing, and it is not looked at: if the folder cannot be
  // made, the screenshot reports that it could not write.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string file = path.string();
  std::string error;
  if (!screenshot_(file, error)) return Fail(c, "cannot write " + Quoted(file) + ": " + error);
  Log::Info("script: screenshot " + file);
  return true;
}

bool ScriptRunner::ExpectScene(const ScriptCommand& c) {
  const std::string& now = engine_.activeScene().name();
  if (now == c.words[0]) return true;
  return Fail(c, "expected scene " + Quoted(c.words[0]) + ", found " + Quoted(now));
}

bool ScriptRunner::ExpectScreen(const ScriptCommand& c) {
  int w = Screen::width(), h = Screen::height();
  if (w == static_cast<int>(Number(c.words[0])) && h == static_cast<int>(Number(c.words[1]))) return true;
  return Fail(c, "expected a screen of " + c.words[0] + " x " + c.words[1] + ", found " + std::to_string(w) + " x " +
                     std::to_string(h));
}

bool ScriptRunner::ExpectLog(const ScriptCommand& c) {
  if (Log::Contains(c.words[0])) return true;
  const auto& lines = Log::Lines();
  return Fail(c, "expected a log line containing " + Quoted(c.words[0]) + " since the script started; found " +
                     (lines.empty() ? "no lines" : std::to_string(lines.size()) + " lines, the last " + Quoted(lines.back())));
}

bool ScriptRunner::ExpectNoLog(const ScriptCommand& c) {
  // Covers the time up to this command only, so it belongs after the steps that might log the
  // line.
  for (const std::string& line : Log::Lines())
    if (line.find(c.words[0]) != std::string::npos)
      return Fail(c, "expected no log line containing " + Quoted(c.words[0]) + ", found " + Quoted(line));
  return true;
}

bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
  const std::string& key = c.words[0];
  const std::string& expected = c.words[1];
  if (!PreferenceStore::HasKey(key)) return Fail(c, "expected " + key + " = " + Quoted(expected) + ", found no such key");
  StoredPref stored = ReadPref(key);
  // Text has to match to the letter, while numbers are compared by value. The type itself is not
  // part of the expectation; it shows only in the message.
  bool same = stored.type == "text" ? stored.value == expected : SceneQuery::Same(stored.value, expected);
  if (same) return true;
  return Fail(c, "expected " + key + " = " + Quoted(expected) + ", found " + stored.type + " " + Quoted(stored.value));
}

// Headless runs play through the silent backend, whose record says what played and when.
bool ScriptRunner::ExpectSound(const ScriptCommand& c) {
  const auto& record = SilentAudio::Get().record();
  size_t plays = 0;
  std::string last;
  // With 5 plays recorded at the start and 8 now, entries 5, 6 and 7 are counted. If the record
  // has become shorter than it was, the start is cut to its end and nothing is counted, instead of
  // reading past it.
  for (size_t i = std::min(soundsBefore_, record.size()); i < record.size(); ++i) {
    if (record[i].clip == c.words[0]) ++plays;
    // The last sound of any clip, kept for the message only.
    last = record[i].clip;
  }
  auto expected = static_cast<size_t>(Number(c.words[1]));
  // The count must match exactly, so an expected 0 checks that the clip has not played.
  if (plays == expected) return true;
  return Fail(c, "expected " + c.words[1] + " plays of " + Quoted(c.words[0]) + " since the script started, found " +
                     std::to_string(plays) + (last.empty() ? " (nothing played)" : " (the last sound " + Quoted(last) + ")"));
}

bool ScriptRunner::ExpectField(const ScriptCommand& c) {
  auto [component, member] = SplitMember(c.words[0]);
  // Dereferenced without a test because CheckTypes has already refused a script that names an
  // unknown component.
  const ComponentType& type = *Registry::Get().FindComponent(component);
  // Only the first live component of the type is looked at; where several exist, expect-field-at
  // picks one by its object's path.
  Component* target = SceneQuery::FirstLive(type);
  if (!target) return Fail(c, "no live " + component + " in scene " + Quoted(engine_.activeScene().name()));
  SceneQuery::Value v;
  std::string error;
  if (!SceneQuery::Read(*target, type, member, v, error)) return Fail(c, error);
  std::string actual = SceneQuery::Format(v);
  if (SceneQuery::Same(actual, c.words[1])) return true;
  return Fail(c, "expected " + c.words[0] + " = " + Quoted(c.words[1]) + ", found " + Quoted(actual) + " (on " +
                     target->gameObject()->path() + ")");
}

bool ScriptRunner::ExpectFieldAt(const ScriptCommand& c) {
  GameObject* object = SceneQuery::Find(c.words[0]);
  if (!object)
    return Fail(c, "no object at " + Quoted(c.words[0]) + " in scene " + Quoted(engine_.activeScene().name()));
  auto [component, member] = SplitMember(c.words[1]);
  const ComponentType& type = *Registry::Get().FindComponent(component);
  // The object may be inactive here; it only has to exist and carry the component.
  Component* target = type.FindOn(*object);
  if (!target) return Fail(c, Quoted(c.words[0]) + " has no " + component);
  SceneQuery::Value v;
  std::string error;
  if (!SceneQuery::Read(*target, type, member, v, error)) return Fail(c, error);
  std::string actual = SceneQuery::Format(v);
  if (SceneQuery::Same(actual, c.words[2])) return true;
  return Fail(c, "expected " + c.words[1] + " of " + Quoted(c.words[0]) + " = " + Quoted(c.words[2]) + ", found " +
                     Quoted(actual));
}

bool ScriptRunner::ExpectActive(const ScriptCommand& c) {
  GameObject* object = SceneQuery::Find(c.words[0]);
  // A missing object fails even when `false` is expected: absent does not count as inactive.
  if (!object)
    return Fail(c, "no object at " + Quoted(c.words[0]) + " in scene " + Quoted(engine_.activeScene().name()));
  bool want = c.words[1] == "true";
  bool is = object->activeInHierarchy();
  if (is == want) return true;
  // Tells an object that was switched off itself from one hidden by a parent, which is where to
  // look for the cause.
  std::string why = !is && object->activeSelf() ? " (itself active, under an inactive parent)" : "";
  return Fail(c, "expected " + Quoted(c.words[0]) + " active " + c.words[1] + ", found " + (is ? "true" : "false") + why);
}

bool ScriptRunner::ExpectText(const ScriptCommand& c) {
  GameObject* object = SceneQuery::Find(c.words[0]);
  if (!object)
    return Fail(c, "no object at " + Quoted(c.words[0]) + " in scene " + Quoted(engine_.activeScene().name()));
  std::string shown;
  // Having no text at all is a failure of its own, apart from showing the empty text, which can be
  // expected with "".
  if (!SceneQuery::ShownText(*object, shown)) return Fail(c, Quoted(c.words[0]) + " shows no text");
  if (shown == c.words[1]) return true;
  return Fail(c, "expected " + Quoted(c.words[0]) + " to show " + Quoted(c.words[1]) + ", found " + Quoted(shown));
}

bool ScriptRunner::Clock(const ScriptCommand& c) {
  auto at = Calendar::ParseLocal(c.words[0]);
  if (!at) return Fail(c, "expected a local time YYYY-MM-DD HH:MM, found " + Quoted(c.words[0]));
  // Passes the wall time, in milliseconds, at which game time was zero. At 5 seconds of game time,
  // 5000 is taken off, so that adding the game time back gives exactly the time asked for now.
  WallClock::FollowGameTime(*at * 1000 - Time::timeUs() / 1000);
  return true;
}

bool ScriptRunner::Microphone(const ScriptCommand& c) {
  auto mode = WaveformCapture::ModeNamed(c.words[0]);
  if (!mode) return Fail(c, std::string("expected one of ") + WaveformCapture::ModeNames() + ", found " + Quoted(c.words[0]));
  // The capture is installed as a bare pointer that microphone_ owns. It is taken out before the
  // assignment below destroys an earlier one, or the pointer would be left dangling between the
  // two steps.
  AudioCapture::Install(nullptr);
  microphone_ = std::make_unique<WaveformCapture>(*mode);
  AudioCapture::Install(microphone_.get());
  return true;
}

// Takes the capture out before microphone_ is destroyed, and only if this runner put one in.
ScriptRunner::~ScriptRunner() {
  if (microphone_) AudioCapture::Install(nullptr);
}

bool ScriptRunner::SetPref(const ScriptCommand& c) {
  const std::string& key = c.words[0];
  const std::string& type = c.words[1];
  const std::string& value = c.words[2];
  // The type named here decides how expect-pref later reads and compares the key; a word other
  // than int and float stores text.
  if (type == "int")
    PreferenceStore::SetInt(key, std::stoi(value));
  else if (type == "float")
    PreferenceStore::SetFloat(key, Number(value));
  else
    PreferenceStore::SetString(key, value);
  return true;
}

bool ScriptRunner::AdvanceClock(const ScriptCommand& c) {
  constexpr double kYear = 366.0 * 24 * 3600;  // far enough for any day a test needs
  // 400 days, 34560000 seconds, are cut to 31622400; negative values turn the clock back, within
  // the same limit.
  double seconds = std::clamp(static_cast<double>(Number(c.words[0])), -kYear, kYear);
  // Whole seconds only, cut towards zero: 1.9 advances by 1 and 0.5 by nothing.
  WallClock::Advance(static_cast<std::int64_t>(seconds));
  return true;
}

bool ScriptRunner::Focus(const ScriptCommand& c) {
  Application::SetFocus(c.words[0] == "true");
  return true;
}

bool ScriptRunner::Quit(const ScriptCommand&) {
  Log::Info("script: quit");
  Application::Quit();
  // Stops BeforeFrame after this command, so the lines below `quit` are not run.
  state_ = State::Finished;
  return true;
}

}  // namespace tunas
