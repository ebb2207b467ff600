/*
 * Opens SDL_mixer at run time and defines its functions here, so that callers use SDL_mixer.h as
 * usual. A single Opening object does the work once, either on a thread begun by LoadAhead or
 * inside Load itself. Success fills a table of function pointers, and the extern "C" functions at
 * the end call through it. Without TUNAS_MIXER_AT_RUN_TIME none of that is built, and the three
 * methods only keep a flag.
 */
#include "platform/sdl/MixerLibrary.h"

#if TUNAS_MIXER_AT_RUN_TIME
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace tunas {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// Every mixer function the game calls (SdlAudio); each is forwarded below.
#define TUNAS_MIXER_FUNCTIONS(X)                                                                                 \
  X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_GetChunk) X(Mix_HaltChannel) \
  X(Mix_HaltMusic) X(Mix_Init) X(Mix_LoadMUS) X(Mix_LoadWAV) X(Mix_OpenAudio) X(Mix_Pause) X(Mix_PauseMusic)      \
  X(Mix_Paused) X(Mix_PausedMusic) X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_Playing) X(Mix_PlayingMusic)          \
  X(Mix_QuerySpec) X(Mix_Quit) X(Mix_Resume) X(Mix_ResumeMusic) X(Mix_Volume) X(Mix_VolumeMusic)

struct Functions {
// Each pointer takes its type from the header's own declaration, so a signature cannot drift from
// it. A function added to the list also needs a forwarder below.
#define TUNAS_MIXER_POINTER(name) decltype(&::name) the##name = nullptr;
  TUNAS_MIXER_FUNCTIONS(TUNAS_MIXER_POINTER)
#undef TUNAS_MIXER_POINTER
};

// Filled once, before the first call: sound opens only after Load has returned true.
Functions mixer;

// The mutex guards the state and the starting and joining of the thread. Only finished_ is read
// without it, so that polling never blocks.
class Opening {
 public:
  static Opening& Get() {
    static Opening opening;
    return opening;
  }
  // Destroying a std::thread that is still joinable ends the program, so an opening that nobody
  // waited for is joined at exit.
  ~Opening() {
    if (thread_.joinable()) thread_.join();
  }

  void Ahead() {
    std::lock_guard lock(mutex_);
    // Once opening has begun or ended, a further call does nothing, so at most one thread is ever
    // started.
    if (state_ != State::NotTried) return;
    state_ = State::Opening;
    thread_ = std::thread([this] {
      Open();
      // Set after a failure too: it says that waiting will be short, not that the mixer can be
      // used.
      finished_ = true;
    });
  }

  bool Finished() const { return finished_; }

  // Opens the library on the calling thread if nobody asked ahead, and otherwise joins the thread.
  // Later calls find Done and give the first outcome again, so a failed opening is not retried.
  bool Wait(std::string& error) {
    std::lock_guard lock(mutex_);
    // Joining with the mutex held cannot deadlock, because the thread never takes it. The join
    // also makes the thread's writes to mixer and error_ visible to the caller.
    if (state_ == State::Opening) thread_.join();
    if (state_ == State::NotTried) Open();
    state_ = State::Done;
    finished_ = true;
    error = error_;
    return error_.empty();
  }

 private:
  enum class State { NotTried, Opening, Done };

  // Never closed: the mixer's threads and callbacks may run until the process ends. Bound lazily,
  // as the program loader would have: most of what its codecs call is never called.
  void Open() {
    // RTLD_LOCAL keeps the library's names out of the global scope. Looking them up through this
    // handle finds the real functions, not the forwarders of the same name below.
    void* library = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      error_ = std::string("cannot open ") + kLibrary + ": " + (why ? why : "not found");
      return;
    }
    // Collected in a local first, so a library that lacks a function leaves mixer wholly null
    // rather than half filled.
    Functions found;
    std::string missing;
#define TUNAS_MIXER_FIND(name)                                                                   \
  found.the##name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  if (!found.the##name) missing += std::string(missing.empty() ? "" : ", ") + #name;
    // Goes through the whole list before giving up, so the message names all that is absent, as in
    // "lacks Mix_Pause, Mix_Quit".
    TUNAS_MIXER_FUNCTIONS(TUNAS_MIXER_FIND)
#undef TUNAS_MIXER_FIND
    if (!missing.empty()) {
      error_ = std::string(kLibrary) + " lacks " + missing;
      return;
    }
    mixer = found;
  }

  std::mutex mutex_;
  std::thread thread_;
  State state_ = State::NotTried;
  // Atomic because the opening thread sets it while another may be polling Finished.
  std::atomic<bool> finished_ = false;
  std::string error_;
};

}  // namespace

void MixerLibrary::LoadAhead() { Opening::Get().Ahead(); }

bool MixerLibrary::Loaded() { return Opening::Get().Finished(); }

bool MixerLibrary::Load(std::string& error) { return Opening::Get().Wait(error); }

}  // namespace tunas

// The mixer's functions as SDL_mixer.h declares them, each calling its twin in the library.
extern "C" {
// The forwarders do not test their pointers: a call made before a successful Load goes through
// null.
int SDLCALL Mix_AllocateChannels(int numchans) { return tunas::mixer.theMix_AllocateChannels(numchans); }
void SDLCALL Mix_CloseAudio(void) { tunas::mixer.theMix_CloseAudio(); }
void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) { tunas::mixer.theMix_FreeChunk(chunk); }
void SDLCALL Mix_FreeMusic(Mix_Music* music) { tunas::mixer.theMix_FreeMusic(music); }
Mix_Chunk* SDLCALL Mix_GetChunk(int channel) { return tunas::mixer.theMix_GetChunk(channel); }
int SDLCALL Mix_HaltChannel(int channel) { return tunas::mixer.theMix_HaltChannel(channel); }
int SDLCALL Mix_HaltMusic(void) { return tunas::mixer.theMix_HaltMusic(); }
int SDLCALL Mix_Init(int flags) { return tunas::mixer.theMix_Init(flags); }
Mix_Music* SDLCALL Mix_LoadMUS(const char* file) { return tunas::mixer.theMix_LoadMUS(file); }
Mix_Chunk* SDLCALL Mix_LoadWAV(const char* file) { return tunas::mixer.theMix_LoadWAV(file); }
int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  return tunas::mixer.theMix_OpenAudio(frequency, format, channels, chunksize);
}
void SDLCALL Mix_Pause(int channel) { tunas::mixer.theMix_Pause(channel); }
void SDLCALL Mix_PauseMusic(void) { tunas::mixer.theMix_PauseMusic(); }
int SDLCALL Mix_Paused(int channel) { return tunas::mixer.theMix_Paused(channel); }
int SDLCALL Mix_PausedMusic(void) { return tunas::mixer.theMix_PausedMusic(); }
int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  return tunas::mixer.theMix_PlayChannel(channel, chunk, loops);
}
int SDLCALL Mix_PlayMusic(Mix_Music* music, int loops) { return tunas::mixer.theMix_PlayMusic(music, loops); }
int SDLCALL Mix_Playing(int channel) { return tunas::mixer.theMix_Playing(channel); }
int SDLCALL Mix_PlayingMusic(void) { return tunas::mixer.theMix_PlayingMusic(); }
int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  return tunas::mixer.theMix_QuerySpec(frequency, format, channels);
}
void SDLCALL Mix_Quit(void) { tunas::mixer.theMix_Quit(); }
void SDLCALL Mix_Resume(int channel) { tunas::mixer.theMix_Resume(channel); }
void SDLCALL Mix_ResumeMusic(void) { tunas::mixer.theMix_ResumeMusic(); }
int SDLCALL Mix_Volume(int channel, int volume) { return tunas::mixer.theMix_Volume(channel, volume); }
int SDLCALL Mix_VolumeMusic(int volume) { return tunas::mixer.theMix_VolumeMusic(volume); }
}

#else

namespace tunas {

namespace {
// Stands in for a finished opening: SdlApp polls Loaded to decide when to open deferred sound, so
// it must stay false until LoadAhead is called.
bool asked = false;
}  // namespace

void MixerLibrary::LoadAhead() { asked = true; }

bool MixerLibrary::Loaded() { return asked; }

// Nothing is opened here, so it cannot fail, and the error text is left as it was.
bool MixerLibrary::Load(std::string&) { return true; }

}  // namespace tunas

#endif
