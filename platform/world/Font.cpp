/*
 * Represents a font as a path and an id; loading checks that the file exists but does not open it.
 */
#include "platform/world/Font.h"

#include <atomic>

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/ShippedFiles.h"

namespace tunas {
namespace {
std::uint64_t NextId() {
  // The atomic counter keeps ids distinct even when fonts are made on several threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Font::Font(std::string path) : path_(std::move(path)), id_(NextId()) {}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  if (!ShippedFiles::Exists(path)) {
    Log::Error("Font: no font file " + path);
    return nullptr;
  }
  return std::make_shared<Font>(path);
}

void Font::Register(Registry& reg) { reg.asset<Font>("Font", {"font"}, &Font::Load); }

}  // namespace tunas
