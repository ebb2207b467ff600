// Asset references by kind and name, resolved to files:
//   art:NAME      content/art/NAME.svg         pic:NAME    assets/pic/NAME.svg
//   voice:NAME    assets/voice/NAME.ogg|wav    sfx:NAME    assets/sfx/NAME.wav|ogg
//   music:NAME    assets/music/NAME.ogg|wav    font:NAME   assets/fonts/NAME.ttf
//   png:NAME      content/art/NAME.png         template:NAME   content/templates/NAME.yaml
//   outline:NAME  assets/outline/NAME.png      (a colouring page's lines, made from art:NAME)
// The content folder holds what the repository keeps; the asset folder what the build makes.
// Loaded assets are cached by file while something holds them, so every reference to one file
// shares one object. Configure drops the cache and the overrides.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tunas {

class TypeDesc;

class AssetLibrary {
 public:
  static void Configure(std::string contentDir, std::string assetDir);
  static const std::string& contentDir();
  static const std::string& assetDir();
  // The file behind KIND:NAME, if that kind is known and the file exists.
  static std::optional<std::string> Resolve(std::string_view kind, std::string_view name);
  // "KIND:NAME" split at the colon; false for text that is not a reference.
  static bool Split(std::string_view reference, std::string_view& kind, std::string_view& name);
  static std::shared_ptr<void> Load(const TypeDesc& assetType, const std::string& path);

  // A source asked before the shipped files for one kind of asset (the family's recordings of the
  // voices): the file to use for a name, or nullopt for the shipped one. `stamp` changes whenever
  // its answers may have, so that what was resolved before is resolved again.
  struct Override {
    std::function<std::optional<std::string>(std::string_view name)> find;
    std::function<std::uint64_t()> stamp;
  };
  static void SetOverride(std::string_view kind, Override override);  // an empty `find` removes it
  static std::uint64_t overrideStamp();  // the sum of the overrides' stamps
  // The asset that the reference `asset` was loaded by names now (a family's recording kept or
  // reset since), for objects that outlive the scene they were loaded with; `asset` itself when
  // that is unchanged or cannot be loaded.
  static std::shared_ptr<void> Again(const TypeDesc& assetType, const std::shared_ptr<void>& asset);
  static void ClearCache();
  static std::size_t heldCount();  // loaded assets that something still holds
};

}  // namespace tunas
