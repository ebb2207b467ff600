/*
 * Builds trees of game objects from YAML scenes and templates, filling component fields through
 * the type descriptions in the Registry. Values are written as they are read, but a reference by
 * path waits in the Context until the whole tree stands, so it may name an object further down the
 * file. Errors travel as LoadError exceptions inside and leave the public functions as text with
 * file and line. Templates are built once, kept in the engine's template library and shared by
 * later references. ParseAhead can parse a scene's files on a thread beforehand; ParseFile takes
 * those results before it reads anything itself.
 */
#include "platform/content/SceneLoader.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <type_traits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "platform/content/AssetLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Event.h"
#include "platform/reflect/Registry.h"
#include "platform/services/ShippedFiles.h"

namespace tunas {
namespace {

// Not derived from YAML::Exception, so each place that turns errors into text catches the two
// separately.
struct LoadError {
  std::string message;  // "FILE:LINE: text"
};

// A reference by path, resolved once the whole file is built.
struct PendingRef {
  // Points straight at the field inside a component, list element or event call, so that memory
  // must not move before ResolvePending has run.
  RefBase* slot;
  std::string path;
  // Made when the reference is read, since by the time it is resolved the Context no longer names
  // the included file it came from.
  std::string where;  // "FILE:LINE"
  const TypeDesc* desc;  // ObjectRef or ComponentRef (accepts)
};

struct Context {
  explicit Context(std::string label, Scene* sceneRoot = nullptr) : file(std::move(label)), scene(sceneRoot) {}
  std::string file;  // label for messages
  Scene* scene = nullptr;       // scene mode: paths from the scene root
  // Set by LoadTemplate after the tree is built and before ResolvePending, because FindPath reads
  // it whenever scene is null.
  GameObject* root = nullptr;   // template mode: paths from the template root
  std::vector<PendingRef> pending;
};

// Names of the templates being built further up the call chain. If A refers to B and B to A, the
// second request for A finds its name here and fails instead of recursing for ever.
std::set<std::string>& TemplatesLoading() {
  static std::set<std::string> s;
  return s;
}
// A template is built again once the overrides of its assets may have changed (a family's
// recording kept); the old copy stays, since objects made from it may still refer to it.
struct CachedTemplate {
  Ref<GameObject> root;
  std::uint64_t stamp = 0;
};
std::map<std::string, CachedTemplate>& TemplateCache() {
  static std::map<std::string, CachedTemplate> cache;
  return cache;
}

std::string Where(const Context& ctx, const YAML::Node& n) {
  return ctx.file + ":" + std::to_string(n.Mark().line + 1);
}

[[noreturn]] void Fail(const Context& ctx, const YAML::Node& n, const std::string& message) {
  throw LoadError{Where(ctx, n) + ": " + message};
}

std::string ContentPath(const std::string& file) {
  std::filesystem::path p(file);
  return p.is_absolute() ? file : (std::filesystem::path(AssetLibrary::contentDir()) / p).string();
}

// Files parsed ahead on a thread of their own (the first scene's, while the window opens), by
// path; each is taken by the first load that asks for it, and what the scene's load leaves is
// dropped, so a later load reads its files again.
struct Ahead {
  std::thread thread;
  std::map<std::string, YAML::Node> parsed;
  ~Ahead() {
    // Destroying a thread that is still joinable ends the program, so it is joined first.
    if (thread.joinable()) thread.join();
  }
};
// Once the thread parsing them is done.
Ahead& ParsedAhead() {
  // Every access from the loading side goes through here, and the join comes first, so the map is
  // never read while the thread writes it. The thread itself must not call this function, as it
  // would wait for itself.
  static Ahead ahead;
  if (ahead.thread.joinable()) ahead.thread.join();
  return ahead;
}

std::optional<YAML::Node> TakeParsedAhead(const std::string& path) {
  Ahead& a = ParsedAhead();
  auto it = a.parsed.find(path);
  if (it == a.parsed.end()) return std::nullopt;
  // Node copies share one tree, so this copy keeps the document alive after the entry is erased.
  YAML::Node node = it->second;
  a.parsed.erase(it);
  return node;
}

YAML::Node ParseFile(const std::string& path, const std::string& label) {
  // Comes before the existence check: a document parsed ahead needs no second look at the file. It
  // is taken out of the store, so a second request for the same path reads the file.
  if (auto ahead = TakeParsedAhead(path)) return *ahead;
  if (!ShippedFiles::Exists(path)) throw LoadError{label + ":1: file not found '" + path + "'"};
  std::string error;
  auto text = ShippedFiles::ReadText(path, &error);
  if (!text) throw LoadError{label + ":1: " + error};
  try {
    return YAML::Load(*text);
  } catch (const YAML::Exception& e) {
    throw LoadError{label + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg};
  }
}

// A file named as the content files name one another: from the content folder.
YAML::Node ParseContentFile(const std::string& file, const std::string& label) {
  return ParseFile(ContentPath(file), label);
}

// `include: FILE` in place of a value: the file's content, read with that file's name in messages.
template <class F>
void WithIncludes(const YAML::Node& node, Context& ctx, F&& use) {
  // Only a map whose single key is `include` counts. With other keys beside it the map goes to
  // `use` as it is, where `include` is treated like any other key.
  if (node.IsMap() && node.size() == 1 && node["include"]) {
    const YAML::Node& target = node["include"];
    if (!target.IsScalar()) Fail(ctx, target, "include takes a file name");
    std::string file = target.as<std::string>();
    YAML::Node included = ParseContentFile(file, file);
    std::string saved = ctx.file;
    // Errors and pending references made inside `use` take their file name from here. An exception
    // skips the restore below, which does no harm because it also ends the load that owns this
    // Context.
    ctx.file = file;
    // Recursion, because the included file may itself hold nothing but another include.
    WithIncludes(included, ctx, use);
    ctx.file = saved;
    return;
  }
  use(node);
}

// `file` (from the content folder), every file it includes and every template it names, parsed
// into `out`. Whatever does not read or parse is left out: the load itself reads it again and
// reports it.
void ParseWithIncludes(const std::string& file, std::map<std::string, YAML::Node>& out) {
  const std::string path = ContentPath(file);
  // Besides saving work this ends include cycles: a document is stored before its children are
  // walked, so when A includes B and B includes A, the second visit to A returns here.
  if (out.count(path)) return;
  auto text = ShippedFiles::ReadText(path);
  if (!text) return;
  try {
    YAML::Node doc = YAML::Load(*text);
    out[path] = doc;
    // A stack of nodes still to visit, so deep nesting inside one file does not deepen the call
    // stack.
    std::vector<YAML::Node> open{doc};
    while (!open.empty()) {
      const YAML::Node n = open.back();  // const: a lookup must not add the key it looks for
      open.pop_back();
      if (n.IsMap() && n.size() == 1 && n["include"] && n["include"].IsScalar()) {
        ParseWithIncludes(n["include"].Scalar(), out);
        continue;
      }
      // Only values are followed, not keys. A text that merely looks like `template:NAME` costs at
      // most one needless parse, since nothing is built here.
      if (n.IsMap())
        for (auto kv : n) open.push_back(kv.second);
      else if (n.IsSequence())
        for (auto child : n) open.push_back(child);
      else if (std::string_view kind, name; n.IsScalar() && AssetLibrary::Split(n.Scalar(), kind, name) &&
               kind == "template" && !name.empty() && name.find_first_of("/\\.") == std::string_view::npos)
        ParseWithIncludes("templates/" + std::string(name) + ".yaml", out);  // where the asset library finds it
    }
  } catch (const YAML::Exception&) {
    // Drops only this file; files it led to that parsed well stay in `out`.
    out.erase(path);
  }
}

std::string Scalar(const Context& ctx, const YAML::Node& n, const char* what) {
  if (!n.IsScalar()) Fail(ctx, n, std::string("expected ") + what);
  return n.Scalar();
}

// Positions, sizes, times and speeds of any sane scene lie well within this; beyond it (or not a
// number at all: .inf, .nan) a value would stall or crash the physics and the drawing.
constexpr double kLargestNumber = 1e6;

// Reads bool, int and floating point alike, but the size limit applies to floating point only: 1e6
// passes, 1000001 and .nan are refused.
template <class T>
T Number(const Context& ctx, const YAML::Node& n, const char* what) {
  std::string text = Scalar(ctx, n, what);
  T v{};
  if (!YAML::convert<T>::decode(n, v)) Fail(ctx, n, std::string("expected ") + what + ", found '" + text + "'");
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v) || std::abs(v) > kLargestNumber)
      Fail(ctx, n, std::string("expected ") + what + " between -1000000 and 1000000, found '" + text + "'");
  }
  return v;
}

// Returns the channel on its 0..255 scale, not as a fraction: 255 comes back as 255.0. The range
// check is what makes the cast to a byte in ParseColor lossless.
float Component01(const Context& ctx, const YAML::Node& n) {
  int v = Number<int>(ctx, n, "a colour channel 0..255");
  if (v < 0 || v > 255) Fail(ctx, n, "colour channel out of 0..255: '" + n.Scalar() + "'");
  return static_cast<float>(v);
}

Color32 ParseColor(const Context& ctx, const YAML::Node& n) {
  if (n.IsScalar()) {
    std::string s = n.Scalar();
    // Must run only after `ok` has been checked, since stoi throws on text that is not a number.
    // `#ff8000` gives 255, 128, 0 with alpha 255; `#ff800080` gives the same colour with alpha
    // 128.
    auto hex = [&](size_t i) { return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) Fail(ctx, n, "expected a colour '#rrggbb', '#rrggbbaa' or [r, g, b, a], found '" + s + "'");
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : std::uint8_t{255}};
  }
  if (!n.IsSequence() || n.size() < 3 || n.size() > 4) Fail(ctx, n, "expected a colour [r, g, b] or [r, g, b, a]");
  auto c = [&](size_t i) { return static_cast<std::uint8_t>(Component01(ctx, n[i])); };
  return {c(0), c(1), c(2), n.size() == 4 ? c(3) : std::uint8_t{255}};
}

Vector3 ParseVector(const Context& ctx, const YAML::Node& n, size_t minSize, size_t maxSize) {
  if (!n.IsSequence() || n.size() < minSize || n.size() > maxSize)
    Fail(ctx, n, maxSize == 2 ? "expected [x, y]" : "expected [x, y] or [x, y, z]");
  Vector3 v;
  v.x = Number<float>(ctx, n[0], "a number");
  v.y = Number<float>(ctx, n[1], "a number");
  // With two numbers z keeps the default of Vector3; BuildInto sets it to 1 itself for a scale.
  if (n.size() > 2) v.z = Number<float>(ctx, n[2], "a number");
  return v;
}

// Declared early because lists and records call it for their parts, which may be lists and records
// again.
void ParseValue(const TypeDesc& desc, void* dst, const YAML::Node& node, Context& ctx);

// Null and empty text clear the reference, `template:NAME` is loaded and set at once, and any
// other text is taken as a path and queued for ResolvePending.
void ParseRef(const TypeDesc& desc, RefBase& slot, const YAML::Node& n, Context& ctx) {
  if (n.IsNull()) return slot.Reset();
  std::string text = Scalar(ctx, n, "a path or template:NAME");
  if (text.empty()) return slot.Reset();
  std::string_view kind, name;
  if (AssetLibrary::Split(text, kind, name) && kind == "template") {
    std::string error;
    GameObject* root = SceneLoader::LoadTemplate(std::string(name), error);
    // The template's own error already has a file and line, so the message shows both places:
    // first the reference, then the fault inside the template.
    if (!root) throw LoadError{Where(ctx, n) + ": " + error};
    if (desc.kind == Kind::ObjectRef) return slot.Set(root);
    // The first component the field accepts wins, in the order of the object's component list;
    // ResolvePending chooses the same way.
    for (auto& c : root->components())
      if (desc.accepts(*c)) return slot.Set(c.get());
    Fail(ctx, n, "template '" + std::string(name) + "' has no component of the field's type");
  }
  ctx.pending.push_back({&slot, text, Where(ctx, n), &desc});
}

void ParseAsset(const TypeDesc& desc, void* dst, const YAML::Node& n, Context& ctx) {
  if (n.IsNull()) return desc.setAsset(dst, nullptr);
  std::string text = Scalar(ctx, n, "an asset reference KIND:NAME");
  if (text.empty()) return desc.setAsset(dst, nullptr);
  std::string_view kind, name;
  if (!AssetLibrary::Split(text, kind, name)) Fail(ctx, n, "expected an asset reference KIND:NAME, found '" + text + "'");
  bool kindOk = false;
  // Checked before anything is resolved, so that a sound named in a picture field is reported as
  // the wrong kind rather than handed to the wrong loader.
  for (auto& p : desc.prefixes) kindOk |= p == kind;
  if (!kindOk) Fail(ctx, n, "'" + text + "' is not a reference to a " + desc.name);
  auto path = AssetLibrary::Resolve(kind, name);
  if (!path) Fail(ctx, n, "unknown asset '" + text + "'");
  // The library's cache holds assets only weakly, so this pointer keeps a freshly loaded one alive
  // until the field is set.
  auto asset = AssetLibrary::Load(desc, *path);
  if (!asset) Fail(ctx, n, "cannot load asset '" + text + "'");
  desc.setAsset(dst, asset);
}

// Chooses among operations of one name by the look of the argument, and returns null when none
// fits. Without an argument only the form that takes none will do.
const ComponentType::Operation* PickOperation(const std::vector<const ComponentType::Operation*>& ops,
                                              const YAML::Node& arg) {
  auto find = [&](ArgKind k) -> const ComponentType::Operation* {
    for (auto* op : ops)
      if (op->arg == k) return op;
    return nullptr;
  };
  if (!arg) return find(ArgKind::None);
  // A single form is taken without looking at the value, so a wrong value gets the precise message
  // of ParseArgument.
  if (ops.size() == 1) return ops[0]->arg == ArgKind::None ? nullptr : ops[0];
  if (!arg.IsScalar()) return nullptr;
  const std::string& s = arg.Scalar();
  // The parser tags quoted scalars with `!`. This is how `"3"` reaches a text form although a
  // plain 3 would choose the integer form.
  if (arg.Tag() == "!") return find(ArgKind::Text) ? find(ArgKind::Text) : find(ArgKind::Object);  // quoted
  int i;
  float f;
  bool b;
  // The order matters, since 3 reads as an integer and as a float: it goes to the integer form, or
  // to the float form if there is no other. 3.5 fails as an integer and goes on to float.
  if (YAML::convert<int>::decode(arg, i) && find(ArgKind::Int)) return find(ArgKind::Int);
  if (YAML::convert<float>::decode(arg, f) && find(ArgKind::Float)) return find(ArgKind::Float);
  if (YAML::convert<bool>::decode(arg, b) && find(ArgKind::Bool)) return find(ArgKind::Bool);
  // Plain text starting with a slash is taken as an object path first; other text reaches the
  // object form only when no text form exists.
  if (!s.empty() && s[0] == '/' && find(ArgKind::Object)) return find(ArgKind::Object);
  if (find(ArgKind::Text)) return find(ArgKind::Text);
  return find(ArgKind::Object);
}

void ParseArgument(ArgKind kind, Argument& arg, const YAML::Node& n, Context& ctx) {
  arg.kind = kind;
  switch (kind) {
    case ArgKind::None: break;
    case ArgKind::Int: arg.i = Number<int>(ctx, n, "an integer argument"); break;
    case ArgKind::Float: arg.f = Number<float>(ctx, n, "a number argument"); break;
    case ArgKind::Bool: arg.b = Number<bool>(ctx, n, "true or false"); break;
    case ArgKind::Text: arg.text = n.IsNull() ? "" : Scalar(ctx, n, "a text argument"); break;
    // A path is queued with the address of arg.object, so the call that owns `arg` must stay where
    // it is.
    case ArgKind::Object: ParseRef(*TypeOf<Ref<GameObject>>(), arg.object, n, ctx); break;
  }
}

void ParseEvent(Event& event, const YAML::Node& node, Context& ctx) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) Fail(ctx, node, "expected a list of calls { target, call, arg }");
  // Sized once and never grown in the loop: ParseRef keeps addresses of `target` and `arg.object`
  // inside these elements, and a later reallocation would leave them dangling.
  event.calls.resize(node.size());
  for (size_t i = 0; i < node.size(); ++i) {
    const YAML::Node& c = node[i];
    if (!c.IsMap()) Fail(ctx, c, "expected a call { target, call, arg }");
    // Checked before the keys are used, so a misspelt `arg` is an error and not a call silently
    // made without its argument.
    for (auto kv : c) {
      std::string key = kv.first.Scalar();
      if (key != "target" && key != "call" && key != "arg") Fail(ctx, kv.first, "unknown key '" + key + "' in a call");
    }
    if (!c["target"]) Fail(ctx, c, "a call needs a target");
    if (!c["call"]) Fail(ctx, c, "a call needs call: Component.Operation");
    EventCall& call = event.calls[i];
    std::string what = Scalar(ctx, c["call"], "Component.Operation");
    size_t dot = what.find('.');
    if (dot == std::string::npos) Fail(ctx, c["call"], "expected Component.Operation, found '" + what + "'");
    // Split at the first dot: `Door.Open` gives component `Door` and operation `Open`.
    std::string typeName = what.substr(0, dot), opName = what.substr(dot + 1);
    call.type = Registry::Get().FindComponent(typeName);
    if (!call.type) Fail(ctx, c["call"], "unknown component '" + typeName + "'");
    auto ops = call.type->FindOperations(opName);
    if (ops.empty()) Fail(ctx, c["call"], "unknown operation '" + opName + "' of " + typeName);
    call.operation = PickOperation(ops, c["arg"]);
    if (!call.operation)
      Fail(ctx, c["arg"] ? c["arg"] : c["call"],
           "no form of " + what + (c["arg"] ? " takes this argument" : " takes no argument"));
    // The argument node is undefined here only when the chosen operation takes none, and that case
    // does not read it.
    ParseArgument(call.operation->arg, call.arg, c["arg"], ctx);
    ParseRef(*TypeOf<Ref<GameObject>>(), call.target, c["target"], ctx);
  }
}

// Fields the file does not name keep the values they already had, and a null node leaves the whole
// record as it was.
void ParseRecord(const TypeDesc& desc, void* dst, const YAML::Node& node, Context& ctx) {
  if (node.IsNull()) return;
  if (!node.IsMap()) Fail(ctx, node, "expected the fields of " + desc.name);
  for (auto kv : node) {
    std::string key = kv.first.Scalar();
    const TypeDesc::Field* field = desc.FindField(key);
    if (!field) Fail(ctx, kv.first, "unknown field '" + key + "' of " + desc.name);
    const TypeDesc* type = field->type();
    if (!type) Fail(ctx, kv.first, "the type of field '" + key + "' is not registered");
    ParseValue(*type, field->access(dst), kv.second, ctx);
  }
}

// `dst` must point to an object of exactly the type that desc.kind stands for, because the casts
// below are unchecked. Includes are expanded first, so any value, even a single number, may come
// from another file.
void ParseValue(const TypeDesc& desc, void* dst, const YAML::Node& node, Context& ctx) {
  WithIncludes(node, ctx, [&](const YAML::Node& n) {
    switch (desc.kind) {
      case Kind::Bool: *static_cast<bool*>(dst) = Number<bool>(ctx, n, "true or false"); break;
      case Kind::Int: *static_cast<int*>(dst) = Number<int>(ctx, n, "an integer"); break;
      case Kind::Float: *static_cast<float*>(dst) = Number<float>(ctx, n, "a number"); break;
      case Kind::Text: *static_cast<std::string*>(dst) = n.IsNull() ? "" : Scalar(ctx, n, "a text"); break;
      case Kind::Color32: *static_cast<Color32*>(dst) = ParseColor(ctx, n); break;
      case Kind::Vector2: *static_cast<Vector2*>(dst) = ParseVector(ctx, n, 2, 2).xy(); break;
      case Kind::Vector3: *static_cast<Vector3*>(dst) = ParseVector(ctx, n, 2, 3); break;
      case Kind::Enum: {
        std::string name = Scalar(ctx, n, ("a member of " + desc.name).c_str());
        // Leaves the lambda on the first match; running out of members leads to the error below.
        for (auto& m : desc.members)
          if (m.first == name) return desc.setEnum(dst, m.second);
        Fail(ctx, n, "unknown enum member '" + name + "' of " + desc.name);
      }
      case Kind::ObjectRef:
      case Kind::ComponentRef: ParseRef(desc, *static_cast<RefBase*>(dst), n, ctx); break;
      case Kind::Asset: ParseAsset(desc, dst, n, ctx); break;
      case Kind::Record: ParseRecord(desc, dst, n, ctx); break;
      case Kind::Event: ParseEvent(*static_cast<Event*>(dst), n, ctx); break;
      case Kind::Array: {
        // Null empties the list, unlike a null record or event, which is left untouched.
        if (n.IsNull()) return desc.resize(dst, 0);
        if (!n.IsSequence()) Fail(ctx, n, "expected a list");
        const TypeDesc* element = desc.element();
        if (!element) Fail(ctx, n, "the element type of this list is not registered");
        desc.resize(dst, n.size());  // once: pending references point into the elements
        for (size_t i = 0; i < n.size(); ++i) ParseValue(*element, desc.at(dst, i), n[i], ctx);
        break;
      }
    }
  });
}

// Creates the component and attaches it before its fields are read. `keyNode` serves only to give
// errors the line of the component's name.
void AddComponent(GameObject& go, const std::string& typeName, const YAML::Node& keyNode,
                  const YAML::Node& fields, Context& ctx) {
  const ComponentType* type = Registry::Get().FindComponent(typeName);
  if (!type) Fail(ctx, keyNode, "unknown component '" + typeName + "'");
  Component* c = go.AddComponent(type->Create());
  WithIncludes(fields, ctx, [&](const YAML::Node& f) {
    if (f.IsNull()) return;
    if (!f.IsMap()) Fail(ctx, f, "expected the fields of " + typeName);
    for (auto kv : f) {
      std::string key = kv.first.Scalar();
      // Handled before the field lookup, so every component takes `enabled` without registering
      // it.
      if (key == "enabled") {
        c->SetEnabled(Number<bool>(ctx, kv.second, "true or false"));
        continue;
      }
      const TypeDesc::Field* field = type->FindField(key);
      if (!field) Fail(ctx, kv.first, "unknown field '" + key + "' of " + typeName);
      const TypeDesc* desc = field->type();
      if (!desc) Fail(ctx, kv.first, "the type of field '" + key + "' is not registered");
      ParseValue(*desc, field->access(c), kv.second, ctx);
    }
  });
}

std::unique_ptr<GameObject> BuildObject(const YAML::Node& node, Context& ctx);

// Fills an object that already has its name: tag, state and transform first, then components, then
// children, whose own trees are complete before they are attached.
void BuildInto(GameObject& go, const YAML::Node& n, Context& ctx) {
  static const std::set<std::string> kKeys{"name", "tag", "active", "position", "rotation",
                                           "scale", "rect", "components", "children"};
  for (auto kv : n) {
    std::string key = kv.first.Scalar();
    if (!kKeys.count(key)) Fail(ctx, kv.first, "unknown key '" + key + "' of an object");
  }
  if (n["tag"]) go.tag = Scalar(ctx, n["tag"], "a tag");
  if (n["active"]) go.SetActive(Number<bool>(ctx, n["active"], "true or false"));
  if (n["position"]) go.transform().localPosition = ParseVector(ctx, n["position"], 2, 3);
  if (n["rotation"]) go.transform().SetLocalEulerAngles(ParseVector(ctx, n["rotation"], 2, 3));
  if (n["scale"]) go.transform().localScale = ParseVector(ctx, n["scale"], 2, 3);
  // A scale of two numbers means a flat one: [2, 2] becomes (2, 2, 1), keeping depth unchanged.
  if (n["scale"] && n["scale"].size() == 2) go.transform().localScale.z = 1;
  // `rect` is short for a RectTransform component. The node is passed twice because it supplies
  // both the fields and the line for errors.
  if (n["rect"]) AddComponent(go, "RectTransform", n["rect"], n["rect"], ctx);
  if (const YAML::Node& comps = n["components"]) {
    if (comps.IsMap()) {
      for (auto kv : comps) AddComponent(go, kv.first.Scalar(), kv.first, kv.second, ctx);
    } else if (comps.IsSequence()) {
      for (auto entry : comps) {
        // Two keys in one entry usually mean a missing dash, so that is refused rather than read
        // as two components.
        if (!entry.IsMap() || entry.size() != 1) Fail(ctx, entry, "expected one 'Component: {fields}' an entry");
        auto kv = *entry.begin();
        AddComponent(go, kv.first.Scalar(), kv.first, kv.second, ctx);
      }
    } else if (!comps.IsNull()) {
      Fail(ctx, comps, "expected components as a list or a map");
    }
  }
  if (const YAML::Node& list = n["children"]) {
    // Both levels expand includes: the whole list may come from a file, and so may each child in
    // it.
    WithIncludes(list, ctx, [&](const YAML::Node& children) {
      if (!children.IsSequence() && !children.IsNull()) Fail(ctx, children, "expected a list of children");
      for (auto child : children)
        WithIncludes(child, ctx, [&](const YAML::Node& c) { go.AddChild(BuildObject(c, ctx)); });
    });
  }
}

std::unique_ptr<GameObject> BuildObject(const YAML::Node& n, Context& ctx) {
  if (!n.IsMap()) Fail(ctx, n, "expected an object (a map with name, components, children)");
  std::string name = n["name"] ? Scalar(ctx, n["name"], "a name") : "GameObject";
  // A slash would make the object unreachable, since paths are split at slashes.
  if (name.find('/') != std::string::npos) Fail(ctx, n["name"], "object names cannot hold '/': '" + name + "'");
  // Belongs to no scene or parent yet. If a child fails to parse, the exception unwinds through
  // this pointer and frees the part built so far.
  auto go = GameObject::CreateDetached(name);
  BuildInto(*go, n, ctx);
  return go;
}

GameObject* FindPath(const Context& ctx, std::string_view path) {
  if (ctx.scene) return ctx.scene->FindByPath(path);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  // The first part of a path must be the root's own name. With a root called Door, `/Door/Knob`
  // and `Door/Knob` both look for `Knob` beneath it, `/Door` is the root itself, and `/Knob` finds
  // nothing.
  if (path.substr(0, slash) != ctx.root->name) return nullptr;
  if (slash == std::string_view::npos) return ctx.root;
  Transform* t = ctx.root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Runs after the whole tree is built, so the order of objects in the file does not matter. The
// first path that leads nowhere ends the load.
void ResolvePending(Context& ctx) {
  for (auto& p : ctx.pending) {
    GameObject* target = FindPath(ctx, p.path);
    if (!target) throw LoadError{p.where + ": no object at path '" + p.path + "'"};
    if (p.desc->kind == Kind::ObjectRef) {
      p.slot->Set(target);
      continue;
    }
    Component* found = nullptr;
    for (auto& c : target->components())
      if (!found && p.desc->accepts(*c)) found = c.get();
    if (!found) throw LoadError{p.where + ": object '" + p.path + "' has no component of the field's type"};
    p.slot->Set(found);
  }
}

// Hands over the scene only when everything was built and resolved. On failure the result carries
// just the error, and the partial scene is freed on return.
SceneLoader::Result BuildScene(const YAML::Node& doc, std::string name, int buildIndex, const std::string& label) {
  SceneLoader::Result result;
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
  Context ctx{label, scene.get()};
  try {
    if (!doc.IsMap()) Fail(ctx, doc, "expected a scene: a map with 'objects'");
    for (auto kv : doc) {
      std::string key = kv.first.Scalar();
      if (key != "objects" && key != "scene") Fail(ctx, kv.first, "unknown key '" + key + "' of a scene");
    }
    const YAML::Node& objects = doc["objects"];
    if (!objects || !objects.IsSequence()) Fail(ctx, doc, "a scene needs 'objects:' as a list");
    for (auto o : objects)
      WithIncludes(o, ctx, [&](const YAML::Node& n) { scene->AddRoot(BuildObject(n, ctx)); });
    // Must follow the loop over the roots, as paths may lead from one root to another.
    ResolvePending(ctx);
  } catch (const LoadError& e) {
    result.error = e.message;
    return result;
  } catch (const YAML::Exception& e) {
    result.error = label + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    return result;
  }
  result.scene = std::move(scene);
  return result;
}

}  // namespace

SceneLoader::Result SceneLoader::LoadFile(const std::string& file, std::string name, int buildIndex) {
  Result result;
  try {
    // The file is parsed before BuildScene is entered, so its read and syntax errors need the
    // catch here.
    result = BuildScene(ParseContentFile(file, file), std::move(name), buildIndex, file);
  } catch (const LoadError& e) {
    result = {nullptr, e.message};
  }
  // Runs after a failed load as well.
  ParsedAhead().parsed.clear();  // what this scene did not take is not kept for a later one
  return result;
}

SceneLoader::Result SceneLoader::LoadText(const std::string& yaml, std::string name, std::string label) {
  YAML::Node doc;
  try {
    doc = YAML::Load(yaml);
  } catch (const YAML::Exception& e) {
    return {nullptr, label + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg};
  }
  // -1 because the text has no place in the build list. Includes in it are still read from the
  // content folder.
  return BuildScene(doc, std::move(name), -1, label);
}

// Returns the shared copy while the override stamp is unchanged, otherwise builds a new one.
// Failures are not cached, so a later call tries again. Each template has its own Context, so
// paths inside it start at its own root even when it is loaded in the middle of a scene.
GameObject* SceneLoader::LoadTemplate(const std::string& name, std::string& error) {
  // Read before building: if the stamp moves meanwhile, the copy is stored under the old value and
  // the next call rebuilds it.
  const std::uint64_t stamp = AssetLibrary::overrideStamp();
  // The lookup adds an empty entry for a new name; its root is unset, so it does not count as a
  // hit.
  if (const CachedTemplate& cached = TemplateCache()[name]; cached.root && cached.stamp == stamp) return cached.root.get();
  auto path = AssetLibrary::Resolve("template", name);
  if (!path) {
    error = "unknown asset 'template:" + name + "'";
    return nullptr;
  }
  if (!TemplatesLoading().insert(name).second) {
    error = "template '" + name + "' contains itself";
    return nullptr;
  }
  std::string label = "templates/" + name + ".yaml";
  std::unique_ptr<GameObject> root;
  Context ctx{label};
  try {
    YAML::Node doc = ParseFile(*path, label);
    WithIncludes(doc, ctx, [&](const YAML::Node& n) {
      root = BuildObject(n, ctx);
      // Set inside the callback, where the tree first exists, because ResolvePending below starts
      // its paths from it.
      ctx.root = root.get();
    });
    ResolvePending(ctx);
  } catch (const LoadError& e) {
    error = e.message;
    root.reset();
  } catch (const YAML::Exception& e) {
    error = label + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    root.reset();
  }
  // Both catches fall through to this line. A name left in the set would make every later load of
  // the template report that it contains itself.
  TemplatesLoading().erase(name);
  if (!root) return nullptr;
  // The library takes over the tree, and the plain pointer is what references and the cache use
  // from then on.
  GameObject* raw = Engine::Current().templateLibrary().AddRoot(std::move(root));
  TemplateCache()[name] = {raw, stamp};
  return raw;
}

void SceneLoader::ParseAhead(const std::string& scene) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return;  // a browser build without threads parses as it loads
#endif
  // Waits for an earlier run to finish before its results are dropped and the thread is replaced.
  Ahead& a = ParsedAhead();
  a.parsed.clear();
  // `scene` is captured by value, as the caller's string may be gone while the thread runs. The
  // thread also reads the content folder's path, so AssetLibrary::Configure must come before this
  // call and not during it.
  auto parse = [&a, scene] {
    std::map<std::string, YAML::Node> out;
    ParseWithIncludes("build.yaml", out);
    auto list = out.find(ContentPath("build.yaml"));
    if (list == out.end()) return;
    try {
      // An empty `scene` takes the first entry that names a file; otherwise the entry's name must
      // match.
      for (auto entry : list->second["scenes"])
        if (entry.IsMap() && entry["file"] && (scene.empty() || (entry["name"] && entry["name"].Scalar() == scene))) {
          ParseWithIncludes(entry["file"].Scalar(), out);
          break;
        }
    } catch (const YAML::Exception&) {
    }
    // Published in one step at the end, and read by others only after the join in ParsedAhead.
    a.parsed = std::move(out);
  };
  try {
    a.thread = std::thread(parse);
  } catch (const std::system_error&) {
    // No thread to be had: the load parses its files itself.
  }
}

// The call is made for its join alone.
void SceneLoader::AwaitParseAhead() { ParsedAhead(); }

// Gives either the complete list or an empty one with `error` set; a bad third entry also discards
// the first two. A valid but empty `scenes` list returns empty without touching `error`.
std::vector<BuildEntry> SceneLoader::LoadBuildList(std::string& error) {
  std::vector<BuildEntry> list;
  Context ctx{"build.yaml"};
  try {
    YAML::Node doc = ParseContentFile("build.yaml", "build.yaml");
    const YAML::Node& scenes = doc["scenes"];
    if (!scenes || !scenes.IsSequence()) Fail(ctx, doc, "build.yaml needs 'scenes:' as a list");
    for (auto s : scenes) {
      if (!s.IsMap() || !s["name"] || !s["file"]) Fail(ctx, s, "a build entry needs name and file");
      list.push_back({Scalar(ctx, s["name"], "a scene name"), Scalar(ctx, s["file"], "a file")});
    }
  } catch (const LoadError& e) {
    error = e.message;
    list.clear();
  } catch (const YAML::Exception& e) {
    error = "build.yaml:" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    list.clear();
  }
  return list;
}

// Gives the engine the build list and a callback that loads an entry on request, so no scene is
// built here. An empty list counts as failure and leaves the engine unchanged.
bool SceneLoader::Install(Engine& engine, std::string& error) {
  auto list = LoadBuildList(error);
  if (list.empty()) return false;
  engine.SetBuildList(std::move(list));
  engine.SetSceneSource([](const BuildEntry& entry, int index, std::string& err) {
    Result r = LoadFile(entry.file, entry.name, index);
    // Also set on success, when it is empty, so an old message does not linger.
    err = r.error;
    return std::move(r.scene);
  });
  return true;
}

}  // namespace tunas
