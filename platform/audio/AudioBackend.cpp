/*
 * Get reads the pointer afresh on each call, so a change of backend takes effect at the next one.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/SilentAudio.h"

namespace tunas {
namespace {
AudioBackend* installed = nullptr;
}  // namespace

AudioBackend& AudioBackend::Get() { return installed ? *installed : SilentAudio::Get(); }

void AudioBackend::Install(AudioBackend* backend) { installed = backend; }

}  // namespace tunas
