// Where playing sources are heard. AudioSource keeps the timing itself, in game time, and tells
// the backend what starts, changes and stops; a backend only renders. The silent backend is the
// default (tests, --headless, a machine without sound); the SDL mixer backend replaces it.
#pragma once
#include <cstdint>
#include <string_view>

namespace tunas {

class AudioClip;

class AudioBackend {
 public:
  using Voice = std::uint64_t;  // one play of one source; never reused

  virtual ~AudioBackend() = default;
  // `source` is the playing object's name, for the silent backend's record.
  virtual void Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void Stop(Voice voice) = 0;
  // The game went to the background (true) or came back (false): everything sounding falls silent
  // and takes up where it was; what the game had paused stays paused.
  virtual void Suspend(bool suspended) = 0;

  static AudioBackend& Get();
  // nullptr puts the silent backend back. The caller keeps ownership.
  static void Install(AudioBackend* backend);
};

}  // namespace tunas
