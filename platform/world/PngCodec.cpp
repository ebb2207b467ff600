/*
 * Turns PNG bytes into pictures and back through one process-wide codec, which must stay alive for
 * as long as it is installed. Decode and Encode do the checking and supply a reason when the codec
 * gives none; Load and Save add the file access around them. A failure comes back as an empty
 * result or false.
 */
#include "platform/world/PngCodec.h"

#include <cstring>

#include "platform/world/Picture.h"

namespace tunas {
namespace {

const PngCodec::Codec* codec = nullptr;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::shared_ptr<Picture> PngCodec::Decode(const Files::Bytes& png, std::string* error) {
  if (!installed()) {
    SetError(error, "no PNG codec is installed");
    return nullptr;
  }
  // The size is tested first, so that memcmp does not read past the end of a short or empty file.
  if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, sizeof kSignature)) {
    SetError(error, "not a PNG file");
    return nullptr;
  }
  std::string why;
  auto picture = codec->decode(png.data(), png.size(), why);
  // A picture without pixels counts as a failure, so a non-null result is at least 1 x 1.
  if (picture && (picture->width() <= 0 || picture->height() <= 0)) {
    picture.reset();
    why = "the PNG file holds no pixels";
  }
  if (!picture) SetError(error, why.empty() ? "the PNG file is damaged" : why);
  return picture;
}

std::optional<Files::Bytes> PngCodec::Encode(const Picture& picture, std::string* error) {
  if (!installed()) {
    SetError(error, "no PNG codec is installed");
    return std::nullopt;
  }
  if (picture.width() <= 0 || picture.height() <= 0) {
    SetError(error, "an empty picture has no PNG form");
    return std::nullopt;
  }
  Files::Bytes png;
  std::string why;
  if (!codec->encode(picture, png, why)) {
    SetError(error, why.empty() ? "the picture could not be encoded" : why);
    return std::nullopt;
  }
  return png;
}

std::shared_ptr<Picture> PngCodec::Load(const std::string& path, std::string* error) {
  auto bytes = Files::ReadBytes(path, error);
  if (!bytes) return nullptr;
  // The reason is kept apart from the caller's string so that the path can be put in front of it.
  std::string why;
  auto picture = Decode(*bytes, &why);
  if (!picture) SetError(error, path + ": " + why);
  return picture;
}

bool PngCodec::Save(const Picture& picture, const std::string& path, std::string* error) {
  auto png = Encode(picture, error);
  return png && Files::WriteAtomic(path, *png, error);
}

void PngCodec::Install(const Codec* c) { codec = c; }

// A codec with only one of its two functions counts as none, which lets Decode and Encode call
// theirs untested.
bool PngCodec::installed() { return codec && codec->decode && codec->encode; }

}  // namespace tunas
