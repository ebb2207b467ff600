/*
 * Appends one AudioPlay for each Play and finds it again by voice to note what happens to it
 * later. Calls for a voice without a record do nothing, which also covers plays already trimmed
 * away.
 */
#include "platform/audio/SilentAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace tunas {
namespace {
// A long headless run keeps only the recent plays.
constexpr size_t kMaxRecord = 8192;
}  // namespace

SilentAudio& SilentAudio::Get() {
  static SilentAudio silent;
  return silent;
}

// The pointers lead into record_, so they hold only until the next Play or Clear.
std::vector<const AudioPlay*> SilentAudio::PlaysOf(std::string_view clip) const {
  std::vector<const AudioPlay*> out;
  for (auto& p : record_)
    if (p.clip == clip) out.push_back(&p);
  return out;
}

AudioPlay* SilentAudio::Find(Voice voice) {
  for (auto it = record_.rbegin(); it != record_.rend(); ++it)  // recent voices are at the back
    if (it->voice == voice) return &*it;
  return nullptr;
}

void SilentAudio::Play(Voice voice, const AudioClip& clip, float volume, bool loop, std::string_view source) {
  // A full record drops its older half at once, 8192 plays down to 4096, instead of shifting
  // everything at each further play.
  if (record_.size() >= kMaxRecord) record_.erase(record_.begin(), record_.begin() + kMaxRecord / 2);
  AudioPlay p;
  p.voice = voice;
  p.clip = clip.name;
  p.object = std::string(source);
  p.start = Time::time();
  p.volume = volume;
  p.loop = loop;
  record_.push_back(std::move(p));
}

void SilentAudio::SetVolume(Voice voice, float volume) {
  if (AudioPlay* p = Find(voice)) p->volumeChanges.push_back({Time::time(), volume});
}

void SilentAudio::Pause(Voice voice) {
  if (AudioPlay* p = Find(voice)) p->pauses.push_back(Time::time());
}

void SilentAudio::Resume(Voice voice) {
  if (AudioPlay* p = Find(voice)) p->resumes.push_back(Time::time());
}

void SilentAudio::Stop(Voice voice) {
  // The first stop time stands; a second Stop changes nothing.
  if (AudioPlay* p = Find(voice); p && !p->stop) p->stop = Time::time();
}

}  // namespace tunas
