/*
 * Sends a voice to one of three places and follows it there. Play streams a long looping clip
 * while the music stream is free, leaves a voice whose long clip is not decoded yet in waiting_,
 * and starts the rest at once on a mixer channel. playing_ leads from a voice to its channel and
 * voiceOn_ from a channel to its voice, so StartVoice and Release change both. Play does nothing
 * until Open has succeeded, and without regular calls to StartDecoded the waiting voices would not
 * start. A decoding thread writes to its own Decode entry; the cache and the voice tables stay
 * with the caller's thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/MixerLibrary.h"

namespace tunas {
namespace {

// A browser build without threads decodes every clip at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. NaN is caught first because clamp would let
// it through to lround. Clamping also matters below zero: the mixer reads a volume of -1 as a
// question, not as a setting.
int ToMixer(float volume) {
  if (std::isnan(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__ANDROID__)
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints eight lines of its own to standard error on a machine without a sound card, before
// SDL can report the failure in one. SDL opens libasound by its name at run time; opened here
// first, the same library gets a silent error handler, and the game's one line says it all.
void QuietAlsa() {
  // Static, so the library is opened once and stays loaded, and the handler set in it stays in
  // force.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(std::string& error) {
  if (open_) return true;
  if (!MixerLibrary::Load(error)) return false;
  // Has to come before SDL starts its audio, which is when ALSA would print.
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL's audio: ") + SDL_GetError();
    return false;
  }
  // Each flag is set as soon as its service is up, so that Close, also called when a later step
  // fails, undoes just what was started.
  audioUp_ = true;
  // WAV needs no decoder; without Ogg Vorbis only the .ogg files stay silent, so this is no failure.
  if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG)) Log::Error(std::string("Audio: no Ogg Vorbis decoder: ") + Mix_GetError());
  mixInit_ = true;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The reason is copied before Close, whose own calls could replace the mixer's error text.
    error = std::string("cannot open the sound device: ") + Mix_GetError();
    Close();
    return false;
  }
  open_ = true;
  // Sized by what the mixer really allocated, since the channel loops run over voiceOn_ and use
  // its indexes as channel numbers.
  voiceOn_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return true;
}

// Undoes Open in reverse order and may be called again, or without Open having succeeded, as each
// step checks its own flag or pointer. The decoding threads are joined first, because Mix_LoadWAV
// needs the device still open; this can wait for a whole clip to decode.
void SdlAudio::Close() {
  for (Decode& d : decodes_) {
    if (d.thread.joinable()) d.thread.join();
    if (d.chunk) Mix_FreeChunk(d.chunk);
  }
  decodes_.clear();
  waiting_.clear();
  StopStream();
  if (open_) {
    // Channels stop before their samples are freed, or the mixer would read freed memory.
    Mix_HaltChannel(-1);
    for (auto& c : cache_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  cache_.clear();
  cacheIndex_.clear();
  cacheBytes_ = 0;
  playing_.clear();
  voiceOn_.clear();
  open_ = false;
  if (mixInit_) Mix_Quit();
  mixInit_ = false;
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

std::string SdlAudio::Describe() const {
  if (!open_) return "no sound";
  int rate = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &chans);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("audio ") + (driver ? driver : "?") + ", " + std::to_string(rate) + " Hz, " +
         std::to_string(chans) + (chans == 1 ? " channel" : " channels");
}

Mix_Chunk* SdlAudio::FindCached(const std::string& path) {
  auto it = cacheIndex_.find(path);
  if (it == cacheIndex_.end()) return nullptr;
  // splice moves the node without invalidating its iterator, so cacheIndex_ needs no update. A
  // null result means either an unknown path or a clip that could not be decoded; callers that
  // must tell them apart look in cacheIndex_ first.
  cache_.splice(cache_.begin(), cache_, it->second);
  return it->second->chunk;
}

// Takes ownership of the chunk. The path must not be cached yet, or the index would lose the older
// entry; both callers check. A null chunk is kept too, at 0 bytes, so that the failed file is not
// tried again.
void SdlAudio::Keep(const std::string& path, Mix_Chunk* chunk) {
  std::size_t bytes = chunk ? chunk->alen : 0;
  cache_.push_front(Cached{path, chunk, bytes});
  cacheIndex_[path] = cache_.begin();
  cacheBytes_ += bytes;
  Trim(kCacheBudget);
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
  // A changed activation count means a new scene: the cache is cut to 2 MiB, a quarter of its 8,
  // before the clip is looked up.
  if (std::uint64_t now = Engine::HasCurrent() ? Engine::Current().sceneActivations() : 0; now != scene_) {
    scene_ = now;
    Trim(kCacheBudget / 4);
  }
  if (cacheIndex_.count(clip.path)) return FindCached(clip.path);
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
  if (!chunk) Log::Error("Audio: cannot decode " + clip.path + ": " + Mix_GetError());
  Keep(clip.path, chunk);
  return chunk;
}

// Lets go of the least recently played clips while over budget; a clip that is sounding stays,
// since freeing it would cut it off.
void SdlAudio::Trim(std::size_t budget) {
  auto sounding = [&](Mix_Chunk* chunk) {
    for (int ch = 0; ch < static_cast<int>(voiceOn_.size()); ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
  };
  // Walks from the least recently played end and stops before the front entry, which is not freed
  // whatever the budget: Keep has just put there the chunk its caller is about to play.
  for (auto it = std::prev(cache_.end()); cacheBytes_ > budget && it != cache_.begin();) {
    // Steps on before the entry can be erased, which would invalidate its iterator.
    auto here = it--;
    if (!here->chunk || sounding(here->chunk)) continue;
    Mix_FreeChunk(here->chunk);
    cacheBytes_ -= here->bytes;
    cacheIndex_.erase(here->path);
    cache_.erase(here);
  }
}

// A silent channel (its voice stopped or ended by itself); more channels when all are busy.
int SdlAudio::FreeChannel() {
  for (int ch = 0; ch < static_cast<int>(voiceOn_.size()); ++ch) {
    if (Mix_Playing(ch)) continue;
    // The voice that last had this channel ended by itself and is still in the tables; it leaves
    // them before the channel changes hands.
    if (Voice v = voiceOn_[static_cast<size_t>(ch)]) Release(v);
    return ch;
  }
  // With 16 channels all busy the mixer is asked for 32, and channel 16, the first new one, is
  // returned. The mixer may grant fewer; with no gain at all the new sound is dropped.
  int had = static_cast<int>(voiceOn_.size());
  int now = Mix_AllocateChannels(std::max(kFirstChannels, had * 2));
  if (now <= had) {
    Log::Error("Audio: cannot add mixer channels beyond " + std::to_string(had));
    return -1;
  }
  voiceOn_.resize(static_cast<size_t>(now), 0);
  return had;
}

int SdlAudio::ChannelOf(Voice voice) const {
  auto it = playing_.find(voice);
  return it == playing_.end() ? -1 : it->second.channel;
}

// Forgets the voice without silencing its channel, which lets Stop leave a tail playing. The
// channel's slot is cleared only if it still names this voice.
void SdlAudio::Release(Voice voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  playing_.erase(voice);
  if (voiceOn_[static_cast<size_t>(ch)] == voice) voiceOn_[static_cast<size_t>(ch)] = 0;
}

void SdlAudio::Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view) {
  if (!open_) return;
  // A file that cannot be streamed falls through to the ordinary ways below.
  if (loop && !stream_.music && clip.lengthUs() >= kStreamUs && Stream(voice, clip, volume)) return;
  // A path already in the cache skips the thread, even when its entry records a failed decode;
  // ChunkFor then returns null and nothing is started.
  if (kThreads && !cacheIndex_.count(clip.path) && clip.lengthUs() >= kDecodeAsideUs) {
    DecodeAside(clip.path);
    waiting_.push_back(Waiting{voice, clip.path, clip.name, clip.lengthUs(), volume, loop, false});
    return;
  }
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk) StartVoice(voice, chunk, clip.name, clip.lengthUs(), volume, loop);
}

bool SdlAudio::Stream(Voice voice, const AudioClip& clip, float volume) {
  Mix_Music* music = Mix_LoadMUS(clip.path.c_str());
  // Set before the music starts, so that it does not begin at the volume of the previous stream.
  if (music) Mix_VolumeMusic(ToMixer(volume));
  if (!music || Mix_PlayMusic(music, -1) != 0) {
    Log::Error("Audio: cannot stream " + clip.path + ": " + Mix_GetError() + "; decoding it instead");
    if (music) Mix_FreeMusic(music);
    return false;
  }
  stream_ = Streamed{voice, music, false};
  if (suspended_) Mix_PauseMusic();  // heard when the game comes back
  return true;
}

void SdlAudio::StopStream() {
  if (!stream_.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(stream_.music);
  stream_ = Streamed{};
}

void SdlAudio::DecodeAside(const std::string& path) {
  // Voices asking for the same clip share one decode, and each has its own entry in waiting_.
  for (const Decode& d : decodes_)
    if (d.path == path) return;
  decodes_.emplace_back().path = path;
}

void SdlAudio::StartVoice(Voice voice, Mix_Chunk* chunk, const std::string& name, std::int64_t lengthUs, float volume,
                          bool loop) {
  int ch = FreeChannel();
  if (ch < 0) return;
  Mix_Volume(ch, ToMixer(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Error("Audio: cannot play " + name + ": " + Mix_GetError());
    return;
  }
  voiceOn_[static_cast<size_t>(ch)] = voice;
  // The end is reckoned in SDL ticks: a clip of 1,500,000 us started at 10,000 ends at 11,500.
  // Stop ignores this value for a looping voice.
  playing_[voice] = Playing{ch, loop, false, SDL_GetTicks64() + static_cast<std::uint64_t>(lengthUs / 1000), 0};
  if (suspended_) Mix_Pause(ch);  // heard when the game comes back
}

// The pointer leads into a vector, so it must not be kept across a change to waiting_.
SdlAudio::Waiting* SdlAudio::WaitingVoice(Voice voice) {
  for (Waiting& w : waiting_)
    if (w.voice == voice) return &w;
  return nullptr;
}

void SdlAudio::StartDecoded() {
  bool any = false;
  for (auto it = decodes_.begin(); it != decodes_.end();) {
    Decode& d = *it;
    // No thread and not done means not begun. The thread refers to d by address, which holds
    // because a list does not move its entries.
    if (!d.thread.joinable() && !d.done) {
      // Begun a frame after it was asked for, so that the frame that asked (the first of a
      // scene) does not share the processor with it.
      auto decode = [&d] {
        d.chunk = Mix_LoadWAV(d.path.c_str());
        // SDL keeps its error text per thread, so it has to be read here, on the thread that
        // failed.
        if (!d.chunk) d.error = Mix_GetError();
        // Set last: once the frame sees it, chunk and error are complete.
        d.done = true;
      };
      try {
        d.thread = std::thread(decode);  // Mix_LoadWAV keeps to the clip's decoder; it reads the device's format only
      } catch (const std::system_error&) {
        decode();  // no thread to be had: decoded now
      }
    }
    if (!d.done) {
      ++it;
      continue;
    }
    if (d.thread.joinable()) d.thread.join();
    if (!it->chunk) Log::Error("Audio: cannot decode " + it->path + ": " + it->error);
    // The index holds one entry per path, so a second copy of a clip cached meanwhile is freed.
    if (!cacheIndex_.count(it->path)) Keep(it->path, it->chunk);
    else if (it->chunk) Mix_FreeChunk(it->chunk);
    it = decodes_.erase(it);
    any = true;
  }
  if (!any) return;
  std::vector<Waiting> waiting;
  // Swapped out, since the loop puts voices whose clip is not in the cache back into waiting_ as
  // it goes.
  waiting.swap(waiting_);
  for (Waiting& w : waiting) {
    if (!cacheIndex_.count(w.path)) {
      waiting_.push_back(std::move(w));
      continue;
    }
    if (Mix_Chunk* chunk = FindCached(w.path)) {
      StartVoice(w.voice, chunk, w.name, w.lengthUs, w.volume, w.loop);
      // StartVoice starts the voice running, so a pause asked for while it waited is applied now.
      if (w.paused) Pause(w.voice);
    }
  }
}

void SdlAudio::SetVolume(Voice voice, float volume) {
  if (stream_.music && voice == stream_.voice) Mix_VolumeMusic(ToMixer(volume));
  if (Waiting* w = WaitingVoice(voice)) w->volume = volume;
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
}

void SdlAudio::Pause(Voice voice) {
  if (stream_.music && voice == stream_.voice && !stream_.paused) {
    Mix_PauseMusic();
    stream_.paused = true;
  }
  if (Waiting* w = WaitingVoice(voice)) w->paused = true;
  auto it = playing_.find(voice);
  // A second Pause must not move pausedAtMs, or Resume would shift the end by too little.
  if (it == playing_.end() || it->second.paused) return;
  Mix_Pause(it->second.channel);
  it->second.paused = true;
  it->second.pausedAtMs = SDL_GetTicks64();
}

void SdlAudio::Resume(Voice voice) {
  if (stream_.music && voice == stream_.voice && stream_.paused) {
    stream_.paused = false;
    // During a suspension just the flag changes; Suspend(false) then lets the music sound.
    if (!suspended_) Mix_ResumeMusic();
  }
  if (Waiting* w = WaitingVoice(voice)) w->paused = false;
  auto it = playing_.find(voice);
  if (it == playing_.end() || !it->second.paused) return;
  if (!suspended_) Mix_Resume(it->second.channel);
  it->second.paused = false;
  // The end moves by the length of the pause: due at 11,500, paused at 10,500 and resumed at
  // 13,500, the clip now ends at 14,500.
  it->second.endMs += SDL_GetTicks64() - it->second.pausedAtMs;
}

void SdlAudio::Stop(Voice voice) {
  if (stream_.music && voice == stream_.voice) StopStream();
  // A decode already asked for goes on, and its clip is cached for later plays.
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  auto it = playing_.find(voice);
  if (it == playing_.end()) return;
  const Playing& p = it->second;
  // The channel is not given to another voice while it still sounds (FreeChannel skips it).
  bool inTail = !p.loop && !p.paused && SDL_GetTicks64() + kTailMs >= p.endMs;
  if (!inTail) Mix_HaltChannel(p.channel);
  Release(voice);
}

void SdlAudio::Suspend(bool suspended) {
  if (!open_ || suspended == suspended_) return;
  suspended_ = suspended;
  const std::uint64_t now = SDL_GetTicks64();
  if (suspended) {
    suspendedAtMs_ = now;
    Mix_Pause(-1);  // tails playing out included
    Mix_PauseMusic();
    return;
  }
  if (stream_.music && !stream_.paused) Mix_ResumeMusic();
  for (auto& [voice, p] : playing_)
    if (!p.paused) p.endMs += now - suspendedAtMs_;
  for (size_t ch = 0; ch < voiceOn_.size(); ++ch) {
    auto it = playing_.find(voiceOn_[ch]);
    // A channel playing out a tail has no voice in playing_ and is resumed; one whose voice was
    // paused by itself stays paused.
    if (it == playing_.end() || !it->second.paused) Mix_Resume(static_cast<int>(ch));
  }
}

// Empty for a voice still waiting for its clip. One that ended by itself is reported as not
// sounding until its channel is reused.
std::optional<SdlAudio::VoiceState> SdlAudio::State(Voice voice) const {
  if (stream_.music && voice == stream_.voice)
    return VoiceState{-1, Mix_VolumeMusic(-1), Mix_PlayingMusic() != 0, Mix_PausedMusic() != 0};
  int ch = ChannelOf(voice);
  if (ch < 0) return std::nullopt;
  return VoiceState{ch, Mix_Volume(ch, -1), Mix_Playing(ch) != 0, Mix_Paused(ch) != 0};
}

std::vector<AudioBackend::Voice> SdlAudio::voices() const {
  std::vector<Voice> out;
  for (Voice v : voiceOn_)
    if (v) out.push_back(v);
  return out;
}

// Mix_Playing counts paused channels as playing, so the sum does not fall during a suspension.
int SdlAudio::sounding() const { return open_ ? Mix_Playing(-1) + (Mix_PlayingMusic() != 0) : 0; }

int SdlAudio::channels() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

}  // namespace tunas
