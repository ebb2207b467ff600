// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is
// flushed to the disk, then renamed over the target, so a kill or a power cut leaves either the
// old file or the new one, never half of each. Paths are plain UTF-8 paths (from the data folder
// the SDL side gives); nothing here is Linux-only beyond POSIX, which Android and iOS have.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunas {

class Files {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static bool Exists(const std::string& path);  // a file or a folder
  // nullopt, with the reason in `error` when given, for a missing or unreadable file.
  static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
  static std::optional<Bytes> ReadBytes(const std::string& path, std::string* error = nullptr);
  // Creates missing parent folders. False, with the reason, when the file could not be replaced;
  // the old file is then untouched and no temporary file is left behind.
  static bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
  static bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr);
};

}  // namespace tunas
