// A sound file as the engine knows it: its name and its length, read from the file's header (WAV
// or Ogg Vorbis) without any audio library, so that the timing of sources is the same with the
// mixer and with the silent backend. The backend that plays a clip loads its samples itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tunas {

class Registry;

class AudioClip {
 public:
  std::string name;  // the file name without folder and extension
  std::string path;
  float length = 0;  // seconds
  int frequency = 0;  // sample frames per second
  int channels = 0;
  std::int64_t samples = 0;  // sample frames

  // The length in whole microseconds, as the game clock counts.
  std::int64_t lengthUs() const;

  // nullptr, with a log line naming the reason, for a file that is missing, damaged or of
  // another kind.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  static void Register(Registry& reg);
};

}  // namespace tunas
