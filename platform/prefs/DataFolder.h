// The folder the game writes the player's files into: the folder of the store in use, so that
// whatever moves the store (a child's own profile) moves the recordings, reports and paintings
// with it. Every data path the game writes is made here, confined to that folder.
#pragma once
#include <string>

namespace tunas {

class DataFolder {
 public:
  // The folder, or "" while the store is in memory (nothing is written then).
  static std::string path();
  // `relative` inside the folder ("suara_keluarga/huruf_a-1.wav"); "" without a folder, or with
  // the reason for a path that is absolute or climbs out with "..".
  static std::string File(const std::string& relative, std::string* error = nullptr);
};

}  // namespace tunas
