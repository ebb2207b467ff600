/*
 * Turns a kind and a name into a file path, and a file path into a shared object. Resolve asks the
 * kind's override first, then tries the folder and extensions of the rule table, and notes which
 * reference led to each path. Load keeps weak pointers by type and path, so a file is read again
 * once nobody holds its object. Again joins the two: it goes from an object back to its path and
 * reference, and resolves that anew. All state sits in one process-wide Library.
 */
#include "platform/content/AssetLibrary.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/reflect/TypeDesc.h"
#include "platform/services/ShippedFiles.h"

namespace tunas {
namespace {
struct Library {
  std::string contentDir = "content";
  std::string assetDir = "assets";
  // Weak: an asset lives while a scene (or template) holds it, so scenes that share a file share
  // one object, and what no scene uses any more is freed instead of kept for the whole run.
  std::map<std::pair<const TypeDesc*, std::string>, std::weak_ptr<void>> cache;
  // The transparent comparison lets a string_view be looked up without building a string first.
  std::map<std::string, AssetLibrary::Override, std::less<>> overrides;
  // Filled by Resolve and read by Again; a path given to Load without Resolve has no entry, and
  // Again then returns the asset it was given.
  std::map<std::string, std::pair<std::string, std::string>> referenceOf;  // file -> kind, name
};
Library& Lib() {
  static Library lib;
  return lib;
}

struct KindRule {
  const char* kind;
  bool generated;  // in the asset folder (made by the build) or the content folder
  const char* folder;
  // Tried in this order and the first existing file wins: with both files present, a voice uses
  // its .ogg and a sound effect its .wav.
  std::initializer_list<const char*> extensions;
};
const KindRule kRules[] = {
    {"art", false, "art", {".svg"}},          {"png", false, "art", {".png"}},
    {"template", false, "templates", {".yaml"}}, {"pic", true, "pic", {".svg"}},
    {"voice", true, "voice", {".ogg", ".wav"}}, {"sfx", true, "sfx", {".wav", ".ogg"}},
    {"music", true, "music", {".ogg", ".wav"}}, {"font", true, "fonts", {".ttf", ".otf"}},
    // A colouring page's lines as pixels, rasterised from its art by the build.
    {"outline", true, "outline", {".png"}},
};

bool SafeName(std::string_view name) {
  if (name.empty()) return false;
  // The cast is needed because isalnum is undefined for a negative char. `door_2` passes;
  // `../door` and `a.b` do not.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

void AssetLibrary::Configure(std::string contentDir, std::string assetDir) {
  Lib().contentDir = std::move(contentDir);
  Lib().assetDir = std::move(assetDir);
  Lib().cache.clear();
  Lib().overrides.clear();
  Lib().referenceOf.clear();
}

const std::string& AssetLibrary::contentDir() { return Lib().contentDir; }
const std::string& AssetLibrary::assetDir() { return Lib().assetDir; }

bool AssetLibrary::Split(std::string_view reference, std::string_view& kind, std::string_view& name) {
  size_t colon = reference.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  kind = reference.substr(0, colon);
  name = reference.substr(colon + 1);
  return true;
}

std::optional<std::string> AssetLibrary::Resolve(std::string_view kind, std::string_view name) {
  // Names are plain words: a reference can never climb out of its folder.
  if (!SafeName(name)) return std::nullopt;
  if (auto o = Lib().overrides.find(kind); o != Lib().overrides.end())
    if (auto file = o->second.find(name)) {
      Lib().referenceOf[*file] = {std::string(kind), std::string(name)};
      return file;
    }
  for (const KindRule& rule : kRules) {
    if (kind != rule.kind) continue;
    std::filesystem::path base = rule.generated ? Lib().assetDir : Lib().contentDir;
    for (const char* ext : rule.extensions) {
      std::filesystem::path p = base / rule.folder / (std::string(name) + ext);
      if (ShippedFiles::Exists(p.string())) {
        Lib().referenceOf[p.string()] = {std::string(kind), std::string(name)};
        return p.string();
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::shared_ptr<void> AssetLibrary::Load(const TypeDesc& assetType, const std::string& path) {
  // The type is part of the key because the cache holds void pointers: one path loaded as two
  // types must give two objects.
  auto key = std::make_pair(&assetType, path);
  auto& slot = Lib().cache[key];
  std::shared_ptr<void> asset = slot.lock();
  if (!asset && assetType.load) {
    // When this gives nothing the slot stays empty, so the next call for the same file tries
    // again.
    asset = assetType.load(path);
    slot = asset;
  }
  if (!asset) Log::Error("AssetLibrary: cannot load " + assetType.name + " from " + path);
  return asset;
}

void AssetLibrary::ClearCache() { Lib().cache.clear(); }

std::size_t AssetLibrary::heldCount() {
  std::size_t held = 0;
  // Freed assets leave expired entries in the map, so its size would count too many.
  for (const auto& [key, loaded] : Lib().cache) held += !loaded.expired();
  return held;
}

std::shared_ptr<void> AssetLibrary::Again(const TypeDesc& assetType, const std::shared_ptr<void>& asset) {
  if (!asset) return asset;
  for (const auto& [key, loaded] : Lib().cache) {
    if (key.first != &assetType || loaded.lock() != asset) continue;
    auto ref = Lib().referenceOf.find(key.second);
    if (ref == Lib().referenceOf.end()) return asset;
    // A copy, because Resolve writes to referenceOf while it still reads these names through
    // views.
    const auto [kind, name] = ref->second;
    auto now = Resolve(kind, name);
    if (!now || *now == key.second) return asset;
    auto fresh = Load(assetType, *now);
    return fresh ? fresh : asset;
  }
  return asset;
}

void AssetLibrary::SetOverride(std::string_view kind, Override override) {
  if (!override.find) {
    if (auto o = Lib().overrides.find(kind); o != Lib().overrides.end()) Lib().overrides.erase(o);
    return;
  }
  Lib().overrides[std::string(kind)] = std::move(override);
}

std::uint64_t AssetLibrary::overrideStamp() {
  std::uint64_t sum = 0;
  for (auto& [kind, o] : Lib().overrides)
    if (o.stamp) sum += o.stamp();
  return sum;
}

}  // namespace tunas
