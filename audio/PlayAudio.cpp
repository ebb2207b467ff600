/*
 * Gathers the game's spoken clips behind parameterless operations that can be called by name. They
 * pick a clip from the flash card on screen, from this component's own fields or from a list by
 * id, and nearly all pass it to PlayAudioClip, where a missing clip simply means silence. The
 * chosen id lives in the preference store as well as in clipId, so it carries over to the next
 * PlayAudio that starts.
 */
#include "audio/PlayAudio.h"

#include "audio/CardVoices.h"
#include "audio/TempAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

// Done in Awake so that the player can be found by the time other components start; the last one
// to wake takes the place.
void PlayAudio::Awake() { instance_ = this; }

void PlayAudio::Start() {
  // The stored id replaces whatever clipId was set to, and must be read before the clip is played.
  clipId = PreferenceStore::GetInt(kClipIdKey);
  if (playAudioAtStart) PlayAudioClipId();
}

AudioSource* PlayAudio::PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  return TempAudio::Play(sfx, location, loop);
}

// Does nothing on null, so callers can pass on a lookup's result without testing it.
void PlayAudio::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip) PlaySound(clip, transform().position(), false);
}

// Stores the choice without playing it. A negative id silences both forms of PlayAudioClipId.
void PlayAudio::SetAudioClipId(int id) {
  PreferenceStore::SetInt(kClipIdKey, id);
  clipId = id;
}

// With three entries, ids 0 to 2 give a clip, while -1 and 3 give nullptr.
std::shared_ptr<AudioClip> PlayAudio::ListEntry(int id) const {
  if (id < 0 || id >= static_cast<int>(audioClipList.size())) return nullptr;
  return audioClipList[static_cast<size_t>(id)];
}

void PlayAudio::PlayAudioClipId() {
  if (clipId >= 0) PlayAudioClip(ListEntry(clipId));
}

// The current id gates the play; the argument picks the entry.
void PlayAudio::PlayAudioClipId(int id) {
  // With clipId at -1 nothing plays even for a valid id; with clipId at 0, an id of 2 plays the
  // third entry.
  if (clipId >= 0) PlayAudioClip(ListEntry(id));
}

void PlayAudio::PlayAudioClipAlphabet() {
  if (const CardVoices* card = CardVoices::Current()) PlayAudioClip(card->letterVoice());
}

void PlayAudio::PlayAudioClipWord() {
  if (const CardVoices* card = CardVoices::Current()) PlayAudioClip(card->wordVoice());
}

void PlayAudio::PlaySyllable(size_t index) {
  // The index counts from 0, and a card with fewer syllables gives nullptr, so nothing is heard.
  if (const CardVoices* card = CardVoices::Current()) PlayAudioClip(card->syllableVoice(index));
}

void PlayAudio::PlayAudioClipSukuKataOne() { PlaySyllable(0); }
void PlayAudio::PlayAudioClipSukuKataTwo() { PlaySyllable(1); }
void PlayAudio::PlayAudioClipSukuKataThree() { PlaySyllable(2); }

void PlayAudio::PlayAudioClipPop() {
  if (const CardVoices* card = CardVoices::Current()) PlayAudioClip(card->popVoice());
}

void PlayAudio::PlayAudioClipJingle() { PlayAudioClip(audioJinggle); }

void PlayAudio::PlayAudioClipCompliment() {
  // Returns early because there is no element to draw from an empty list.
  if (audioCompliment.empty()) return;
  PlayAudioClip(Random::Element(audioCompliment));
}

void PlayAudio::PlayAudioClipCubaLagi() { PlayAudioClip(audioCubaLagi); }

// Both forms of PlayAudioClipId are registered under one name, and the casts are needed to tell
// the compiler which overload is meant.
void PlayAudio::Register(Registry& reg) {
  reg.component<PlayAudio>("PlayAudio")
      .field<&PlayAudio::audioJinggle>("audioJinggle")
      .field<&PlayAudio::audioCompliment>("audioCompliment")
      .field<&PlayAudio::audioCubaLagi>("audioCubaLagi")
      .field<&PlayAudio::audioClipList>("audioClipList")
      .field<&PlayAudio::clipId>("clipId")
      .field<&PlayAudio::playAudioAtStart>("playAudioAtStart")
      .op<&PlayAudio::SetAudioClipId>("SetAudioClipId")
      .op<static_cast<void (PlayAudio::*)()>(&PlayAudio::PlayAudioClipId)>("PlayAudioClipId")
      .op<static_cast<void (PlayAudio::*)(int)>(&PlayAudio::PlayAudioClipId)>("PlayAudioClipId")
      .op<&PlayAudio::PlayAudioClipAlphabet>("PlayAudioClipAlphabet")
      .op<&PlayAudio::PlayAudioClipWord>("PlayAudioClipWord")
      .op<&PlayAudio::PlayAudioClipSukuKataOne>("PlayAudioClipSukuKataOne")
      .op<&PlayAudio::PlayAudioClipSukuKataTwo>("PlayAudioClipSukuKataTwo")
      .op<&PlayAudio::PlayAudioClipSukuKataThree>("PlayAudioClipSukuKataThree")
      .op<&PlayAudio::PlayAudioClipPop>("PlayAudioClipPop")
      .op<&PlayAudio::PlayAudioClipJingle>("PlayAudioClipJingle")
      .op<&PlayAudio::PlayAudioClipCompliment>("PlayAudioClipCompliment")
      .op<&PlayAudio::PlayAudioClipCubaLagi>("PlayAudioClipCubaLagi");
}

}  // namespace tunas
