// Reading the files the game ships: scenes, templates, decks, art, fonts and clips. They are read
// through the platform's reader, which the SDL side installs (SDL_RWops: plain files on a desktop,
// the packed assets of an Android app, a browser's preloaded files); until one is installed
// (tools, unit tests) they are read as plain files. What the game writes goes to the data folder
// through Files instead.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tunas {

class ShippedFiles {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Reader {
    std::function<bool(const std::string& path)> exists;  // a file that can be read
    // The whole file; nullopt with the reason in `error` when it cannot be read.
    std::function<std::optional<Bytes>(const std::string& path, std::string& error)> read;
  };

  static bool Exists(const std::string& path);
  static std::optional<Bytes> ReadBytes(const std::string& path, std::string* error = nullptr);
  static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);

  // nullptr puts the plain-file reader back. The caller keeps ownership.
  static void Install(const Reader* reader);
};

}  // namespace tunas
