// The AudioBackend on SDL_mixer. Each playing voice has a mixer channel of its own; when every
// channel is busy the mixer gets more, so no sound ever cuts another off. A clip's samples are
// decoded once (WAV or Ogg Vorbis) and kept for its next plays, up to a memory budget beyond
// which the least recently played clips that are not sounding are let go. The music (a long
// looping clip) is not held decoded, megabytes of samples: it streams from its file through the
// mixer's one music stream, decoded as it plays. A voice stopped in its
// last moments (AudioSource stops a clip by the game's clock, which runs a frame and a mixer
// buffer ahead of the speaker) plays out instead of losing its tail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <list>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace tunas {

class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kFirstChannels = 16;
  // Bytes of decoded samples: a scene's voices and effects (the music streams). At a scene
  // change the cache first shrinks to a quarter (the most recently played clips stay, the new
  // scene often plays them again).
  static constexpr std::size_t kCacheBudget = 8u * 1024 * 1024;
  static constexpr std::uint64_t kTailMs = 100;  // a stop this close to a clip's end lets it finish
  static constexpr std::int64_t kDecodeAsideUs = 5'000'000;  // clips this long decode on a thread
  // A looping clip this long streams, while the stream is free; a second one decodes aside.
  static constexpr std::int64_t kStreamUs = kDecodeAsideUs;

  // What the mixer does with one voice, for tests and diagnostics.
  struct VoiceState {
    int channel = -1;  // -1: the music stream
    int volume = 0;  // 0..MIX_MAX_VOLUME (128)
    bool sounding = false;  // still mixed (paused included)
    bool paused = false;
  };

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts SDL's audio and opens the default device. False, with the reason, when there is no
  // sound device; the backend is then unusable and the silent one should stay.
  bool Open(std::string& error);
  void Close();
  bool isOpen() const { return open_; }
  std::string Describe() const;  // driver, rate and channels, for the start-up log line
  // Lets go of every decoded clip that is not sounding (a low-memory warning).
  void ReleaseUnused() { Trim(0); }

  void Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void Stop(Voice voice) override;
  void Suspend(bool suspended) override;
  bool suspended() const { return suspended_; }
  // Once a frame: the long clips asked for since begin decoding, and the voices whose clips have
  // been decoded since start playing.
  void StartDecoded();
  bool decoding() const { return !decodes_.empty(); }

  std::optional<VoiceState> State(Voice voice) const;
  std::vector<Voice> voices() const;  // those holding a channel, in channel order
  int channels() const;  // allocated mixer channels
  int sounding() const;  // channels being mixed, those playing out their tail included, and the stream
  std::size_t cachedClips() const { return cache_.size(); }

 private:
  struct Cached {
    std::string path;
    Mix_Chunk* chunk = nullptr;  // null: the file could not be decoded (not retried)
    std::size_t bytes = 0;
  };
  using CacheList = std::list<Cached>;
  struct Playing {
    int channel = -1;
    bool loop = false;
    bool paused = false;
    std::uint64_t endMs = 0;  // when the mixer reaches the clip's end, in SDL ticks
    std::uint64_t pausedAtMs = 0;
  };

  // A long clip being decoded aside, and the voices waiting for it.
  struct Decode {
    std::string path;
    std::thread thread;
    std::atomic<bool> done{false};
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  struct Waiting {
    Voice voice = 0;
    std::string path, name;
    std::int64_t lengthUs = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  // A voice streamed from its file: false (with a log line) when the file cannot be streamed.
  bool Stream(Voice voice, const AudioClip& clip, float volume);
  void StopStream();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void DecodeAside(const std::string& path);  // begun by the next StartDecoded
  Mix_Chunk* FindCached(const std::string& path);  // the decoded clip, now the most recently played
  void Keep(const std::string& path, Mix_Chunk* chunk);
  void StartVoice(Voice voice, Mix_Chunk* chunk, const std::string& name, std::int64_t lengthUs, float volume, bool loop);
  Waiting* WaitingVoice(Voice voice);
  void Trim(std::size_t budget);
  int FreeChannel();
  int ChannelOf(Voice voice) const;
  void Release(Voice voice);

  bool open_ = false;
  bool audioUp_ = false;
  bool mixInit_ = false;
  std::unordered_map<Voice, Playing> playing_;
  std::vector<Voice> voiceOn_;  // by channel; 0: no voice (the channel may still play out a tail)
  CacheList cache_;              // most recently played first
  std::unordered_map<std::string, CacheList::iterator> cacheIndex_;
  std::size_t cacheBytes_ = 0;
  bool suspended_ = false;
  std::uint64_t suspendedAtMs_ = 0;
  std::uint64_t scene_ = 0;  // the engine's scene change last seen
  std::list<Decode> decodes_;
  std::vector<Waiting> waiting_;
  struct Streamed {
    Voice voice = 0;
    _Mix_Music* music = nullptr;
    bool paused = false;
  } stream_;
};

}  // namespace tunas
