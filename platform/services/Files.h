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

  // root/relative when `relative` stays inside `root` (no absolute path, no "..", not empty);
  // "" with the reason otherwise. Every path the game writes goes through this.
  static std::string Within(const std::string& root, const std::string& relative, std::string* error = nullptr);
  // Renames a file that cannot be read to path.TAG-YYYYmmdd-HHMMSS (a number added if that is
  // taken), so it is kept and never written over; the new name, or "" with the reason.
  static std::string MoveAside(const std::string& path, const std::string& tag, std::string* error = nullptr);
  // Deletes the temporary files (NAME.tmp-PID-N) that a kill during a write left under `folder`,
  // skipping those of a program still running; returns how many went.
  static int RemoveStaleTemporaries(const std::string& folder);
  // Renames a file or a folder within one disk, durably (both folders' entries reach the disk).
  // Never replaces what is at `to`: false, with the reason, when something is there already.
  static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
  // Deletes a file, durably; true when it is gone (or was never there).
  static bool Remove(const std::string& path, std::string* error = nullptr);
};

}  // namespace tunas
