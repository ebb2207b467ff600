/*
 * Holds the installed microphone capture and the fallback that Get returns while there is none, so
 * callers need no null check: Start and Take then simply report NoDevice.
 */
#include "platform/audio/AudioCapture.h"

namespace tunas {
namespace {

class NoCapture final : public AudioCapture {
 public:
  bool Start(int, Error& error) override {
    error = {Problem::NoDevice, "no capture backend"};
    return false;
  }
  bool Take(std::vector<float>&, Error& error) override {
    error = {Problem::NoDevice, "no capture backend"};
    return false;
  }
  void Stop() override {}
};

AudioCapture* installed = nullptr;

}  // namespace

AudioCapture& AudioCapture::Get() {
  static NoCapture none;
  return installed ? *installed : none;
}

void AudioCapture::Install(AudioCapture* capture) { installed = capture; }

}  // namespace tunas
