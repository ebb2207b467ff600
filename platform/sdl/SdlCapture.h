// The AudioCapture on SDL's capture device (SDL_OpenAudioDevice with capture on), mono 32-bit
// float at the rate asked for, SDL converting from whatever the device gives. Samples are queued
// by SDL's audio thread and taken off the queue by the game's frame, so nothing here is shared
// between threads. SDL's audio is started only while listening, and stopped again after.
#pragma once
#include <cstdint>

#include "platform/audio/AudioCapture.h"

namespace tunas {

class SdlCapture final : public AudioCapture {
 public:
  SdlCapture() = default;
  ~SdlCapture() override;
  SdlCapture(const SdlCapture&) = delete;
  SdlCapture& operator=(const SdlCapture&) = delete;

  bool Start(int rate, Error& error) override;
  bool Take(std::vector<float>& out, Error& error) override;
  void Stop() override;

 private:
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0: not listening
  bool audioUp_ = false;
};

}  // namespace tunas
