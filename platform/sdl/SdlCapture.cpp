/*
 * Records from the default microphone by polling. Start opens the device and sets it running, Take
 * empties SDL's queue into the caller's vector, and Stop closes it. A failed Start leaves nothing
 * open, and its error tells a refusal and a missing device from other failures.
 */
#include "platform/sdl/SdlCapture.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace tunas {
namespace {

// Phones and browsers say a refused permission in the error text only.
bool SaysRefused(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("permission") != std::string::npos || text.find("denied") != std::string::npos ||
         text.find("not allowed") != std::string::npos;
}

}  // namespace

SdlCapture::~SdlCapture() { Stop(); }

bool SdlCapture::Start(int rate, Error& error) {
  Stop();
  // SDL counts these starts, so the matching quit in Stop does not end the audio a playing mixer
  // holds.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = {Problem::Failed, std::string("cannot start SDL's audio: ") + SDL_GetError()};
    return false;
  }
  audioUp_ = true;
  // -1: the driver cannot list its devices, and the default one may still open.
  if (SDL_GetNumAudioDevices(1) == 0) {
    // Written before Stop, after which the driver's name may be gone.
    error = {Problem::NoDevice, std::string("no capture device (audio driver ") +
                                    (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ")"};
    Stop();
    return false;
  }
  // No callback is set, which makes SDL queue the samples for SDL_DequeueAudio.
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device_ == 0) {
    std::string why = SDL_GetError();
    error = {SaysRefused(why) ? Problem::Refused : Problem::Failed, "cannot open the capture device: " + why};
    Stop();
    return false;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlCapture::Take(std::vector<float>& out, Error& error) {
  if (device_ == 0) {
    error = {Problem::Failed, "not listening"};
    return false;
  }
  float buffer[2048];
  // Appends to what out already holds; 4096 bytes taken add 1024 samples. Draining before the
  // status check hands over what was recorded before a device vanished.
  for (Uint32 got; (got = SDL_DequeueAudio(device_, buffer, sizeof buffer)) > 0;)
    out.insert(out.end(), buffer, buffer + got / sizeof(float));
  // A device that went away (unplugged) stops.
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    error = {Problem::Failed, "the capture device stopped"};
    return false;
  }
  return true;
}

void SdlCapture::Stop() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

}  // namespace tunas
