#include "platform/sdl/SdlServices.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/services/FileWriter.h"
#include "platform/services/Files.h"
#include "platform/services/Links.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/ShippedFiles.h"
#include "platform/world/PngCodec.h"
#include "platform/world/Picture.h"

namespace tunas {
namespace {

// A growing in-memory file for IMG_SavePNG_RW, which writes to an SDL_RWops and nothing else.
struct MemoryFile {
  Files::Bytes* bytes;
  Sint64 at = 0;
};
MemoryFile& Of(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenMemoryFile(MemoryFile& file) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &file;
  rw->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(Of(rw).bytes->size()); };
  rw->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    MemoryFile& f = Of(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.at : static_cast<Sint64>(f.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    return f.at = base + offset;
  };
  rw->read = [](SDL_RWops* rw, void* out, size_t size, size_t count) -> size_t {
    MemoryFile& f = Of(rw);
    if (size == 0) return 0;
    Sint64 left = std::max<Sint64>(0, static_cast<Sint64>(f.bytes->size()) - f.at);
    size_t n = std::min(count, static_cast<size_t>(left) / size);
    std::memcpy(out, f.bytes->data() + f.at, n * size);
    f.at += static_cast<Sint64>(n * size);
    return n;
  };
  rw->write = [](SDL_RWops* rw, const void* in, size_t size, size_t count) -> size_t {
    MemoryFile& f = Of(rw);
    size_t n = size * count;
    if (f.bytes->size() < static_cast<size_t>(f.at) + n) f.bytes->resize(static_cast<size_t>(f.at) + n);
    if (n) std::memcpy(f.bytes->data() + f.at, in, n);
    f.at += static_cast<Sint64>(n);
    return count;
  };
  rw->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return rw;
}

#ifdef __EMSCRIPTEN__
// The browser build's SDL_image reads PNG with its own decoder (no libpng there).
std::shared_ptr<Picture> DecodePng(const std::uint8_t* data, size_t size, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, SDL_MAX_SINT32)));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    error = std::string("the PNG file is damaged: ") + IMG_GetError();
    return nullptr;
  }
  // Palette pictures and those with a see-through colour go through a surface of their own (only
  // a surface conversion reads those); the rest convert straight into the picture's pixels, so a
  // page-sized picture is held twice while it is read, not three times.
  if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
      error = std::string("cannot convert the PNG's pixels: ") + SDL_GetError();
      return nullptr;
    }
    loaded = rgba;
  }
  std::vector<Color32> pixels(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h));
  SDL_LockSurface(loaded);
  int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                    SDL_PIXELFORMAT_RGBA32, pixels.data(), loaded->w * 4);
  SDL_UnlockSurface(loaded);
  if (converted != 0) {
    error = std::string("cannot convert the PNG's pixels: ") + SDL_GetError();
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  auto picture = std::make_shared<Picture>(loaded->w, loaded->h, std::move(pixels));
  SDL_FreeSurface(loaded);
  return picture;
}
#else
// Straight into the picture's pixels, whatever the file's colour type, so that a page-sized
// picture is held once while it is read, not twice (a decoded surface beside its copy).
std::shared_ptr<Picture> DecodePng(const std::uint8_t* data, size_t size, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = std::string("the PNG file is damaged: ") + image.message;
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // a 16-bit file's values as they are, cut to 8 bits (not read as linear light)
  // As large as a surface may be: a header that claims more is not believed.
  if (static_cast<std::uint64_t>(image.width) * image.height * 4 > static_cast<std::uint64_t>(SDL_MAX_SINT32)) {
    png_image_free(&image);
    error = "the PNG file is too large (" + std::to_string(image.width) + " x " + std::to_string(image.height) + ")";
    return nullptr;
  }
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
  static_assert(sizeof(Color32) == 4, "pixels are read as RGBA bytes");
  if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
    error = std::string("the PNG file is damaged: ") + image.message;
    png_image_free(&image);
    return nullptr;
  }
  return std::make_shared<Picture>(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}
#endif

bool EncodePng(const Picture& picture, Files::Bytes& png, std::string& error) {
  static_assert(sizeof(Color32) == 4, "pixels are handed to SDL as RGBA32");
  // SDL only reads these pixels while saving.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(picture.pixels().data()), picture.width(),
                                                      picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  png.clear();
  MemoryFile file{&png};
  SDL_RWops* rw = OpenMemoryFile(file);
  bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
  if (!ok) error = std::string("cannot encode the picture as PNG: ") + IMG_GetError();
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return ok;
}

const PngCodec::Codec& SdlCodec() {
  static const PngCodec::Codec codec{&DecodePng, &EncodePng};
  return codec;
}

// Shipped files through SDL_RWops, which reads an Android app's packed assets as well as files.
struct RwFile {
  explicit RwFile(const std::string& path) : rw(SDL_RWFromFile(path.c_str(), "rb")) {}
  ~RwFile() {
    if (rw) SDL_RWclose(rw);
  }
  RwFile(const RwFile&) = delete;
  RwFile& operator=(const RwFile&) = delete;
  SDL_RWops* rw;
};

// A folder opens too (on Linux), but gives no byte.
bool ShippedFileExists(const std::string& path) {
  RwFile file(path);
  if (!file.rw) return false;
  Sint64 size = SDL_RWsize(file.rw);
  std::uint8_t byte;
  return size == 0 || (size > 0 && SDL_RWread(file.rw, &byte, 1, 1) == 1);
}

std::optional<Files::Bytes> ReadShippedFile(const std::string& path, std::string& error) {
  RwFile file(path);
  if (!file.rw) {
    error = "cannot open " + path + ": " + SDL_GetError();
    return std::nullopt;
  }
  Files::Bytes bytes;
  Sint64 size = SDL_RWsize(file.rw);
  if (size > 0) bytes.reserve(static_cast<size_t>(size));
  std::uint8_t chunk[16384];
  while (size_t n = SDL_RWread(file.rw, chunk, 1, sizeof chunk)) bytes.insert(bytes.end(), chunk, chunk + n);
  if (size >= 0 && static_cast<Sint64>(bytes.size()) != size) {
    error = "cannot read " + path + ": " + (*SDL_GetError() ? SDL_GetError() : "it ended early");
    return std::nullopt;
  }
  return bytes;
}

const ShippedFiles::Reader& SdlReader() {
  static const ShippedFiles::Reader reader{&ShippedFileExists, &ReadShippedFile};
  return reader;
}

}  // namespace

void SdlServices::Install(bool headless) {
  PlatformInfo::SetName(SDL_GetPlatform());
  PngCodec::Install(&SdlCodec());
  ShippedFiles::Install(&SdlReader());
  Picture::SetDecoder([](const std::string& path, std::string& error) {
    auto bytes = ShippedFiles::ReadBytes(path, &error);
    return bytes ? PngCodec::Decode(*bytes, &error) : nullptr;
  });
  if (headless)
    Links::SetOpener(nullptr);
  else
    Links::SetOpener([](const std::string& url, std::string& error) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      error = SDL_GetError();
      return false;
    });
}

void SdlServices::Uninstall() {
  Links::SetOpener(nullptr);
  Picture::SetDecoder(nullptr);
  ShippedFiles::Install(nullptr);
  FileWriter::Flush();  // pending writes still encode with the codec
  PngCodec::Install(nullptr);
  PlatformInfo::SetName("");
}

}  // namespace tunas
