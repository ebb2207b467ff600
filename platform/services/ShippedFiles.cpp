/*
 * Sends each read to the installed reader, or to plain files when there is none. ReadText builds
 * on ReadBytes, so a reader supplies bytes only.
 */
#include "platform/services/ShippedFiles.h"

#include <filesystem>

#include "platform/services/Files.h"

namespace tunas {
namespace {

const ShippedFiles::Reader& PlainFiles() {
  static const ShippedFiles::Reader reader{
      [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
      },
      [](const std::string& path, std::string& error) { return Files::ReadBytes(path, &error); },
  };
  return reader;
}

// Returns a reference to the pointer, so Install can assign through it.
const ShippedFiles::Reader*& Installed() {
  static const ShippedFiles::Reader* reader = nullptr;
  return reader;
}

const ShippedFiles::Reader& Current() { return Installed() ? *Installed() : PlainFiles(); }

}  // namespace

void ShippedFiles::Install(const Reader* reader) { Installed() = reader; }

bool ShippedFiles::Exists(const std::string& path) { return !path.empty() && Current().exists(path); }

std::optional<ShippedFiles::Bytes> ShippedFiles::ReadBytes(const std::string& path, std::string* error) {
  // The reader always needs a string to write to, while the caller's may be null; the caller's is
  // touched only on failure.
  std::string why;
  auto bytes = Current().read(path, why);
  if (!bytes && error) *error = why;
  return bytes;
}

std::optional<std::string> ShippedFiles::ReadText(const std::string& path, std::string* error) {
  auto bytes = ReadBytes(path, error);
  if (!bytes) return std::nullopt;
  // Bytes are copied as they are, with no change of encoding or line ends.
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace tunas
