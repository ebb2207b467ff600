// PNG files to and from pictures: colouring work and its thumbnails, screenshots, png: assets.
// The decoding and encoding come from the backend (SDL_image on the SDL side), installed as a
// codec; without one every call fails with a clear error. Saving goes through Files::WriteAtomic,
// so a kill while saving a child's drawing leaves the previous drawing whole.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Files.h"

namespace tunas {

class Picture;

class PngCodec {
 public:
  struct Codec {
    // RGBA pixels, row 0 at the top, whatever the file's own colour type.
    std::function<std::shared_ptr<Picture>(const std::uint8_t* data, size_t size, std::string& error)> decode;
    std::function<bool(const Picture& picture, Files::Bytes& png, std::string& error)> encode;
  };

  // nullptr (nullopt), with the reason in `error` when given: no codec, not a PNG, a damaged
  // file, an empty picture.
  static std::shared_ptr<Picture> Decode(const Files::Bytes& png, std::string* error = nullptr);
  static std::optional<Files::Bytes> Encode(const Picture& picture, std::string* error = nullptr);
  static std::shared_ptr<Picture> Load(const std::string& path, std::string* error = nullptr);
  static bool Save(const Picture& picture, const std::string& path, std::string* error = nullptr);

  // nullptr takes the codec away. The caller keeps ownership.
  static void Install(const Codec* codec);
  static bool installed();
};

}  // namespace tunas
