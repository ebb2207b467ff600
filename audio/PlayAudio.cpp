#include "audio/PlayAudio.h"

#include "audio/TempAudio.h"
#include "learning/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {
namespace {
// The current flash card of the scene, or nullptr outside a flash-card scene.
const GameManager::FlashCard* CurrentCard() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->flashCardIndex < 0 || gm->flashCardIndex >= static_cast<int>(gm->flashCard.size())) return nullptr;
  return &gm->flashCard[static_cast<size_t>(gm->flashCardIndex)];
}
const GameManager::Word* CurrentFirstWord() {
  const GameManager::FlashCard* card = CurrentCard();
  return card && !card->words.empty() ? &card->words.front() : nullptr;
}
}  // namespace

void PlayAudio::Awake() { instance_ = this; }

void PlayAudio::Start() {
  clipId = PreferenceStore::GetInt(kClipIdKey);
  if (playAudioAtStart) PlayAudioClipId();
}

AudioSource* PlayAudio::PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  return TempAudio::Play(sfx, location, loop);
}

void PlayAudio::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip) PlaySound(clip, transform().position(), false);
}

void PlayAudio::SetAudioClipId(int id) {
  PreferenceStore::SetInt(kClipIdKey, id);
  clipId = id;
}

std::shared_ptr<AudioClip> PlayAudio::ListEntry(int id) const {
  if (id < 0 || id >= static_cast<int>(audioClipList.size())) return nullptr;
  return audioClipList[static_cast<size_t>(id)];
}

void PlayAudio::PlayAudioClipId() {
  if (clipId >= 0) PlayAudioClip(ListEntry(clipId));
}

// The current id gates the play; the argument picks the entry.
void PlayAudio::PlayAudioClipId(int id) {
  if (clipId >= 0) PlayAudioClip(ListEntry(id));
}

void PlayAudio::PlayAudioClipAlphabet() {
  if (const auto* card = CurrentCard()) PlayAudioClip(card->audioAlphabet);
}

void PlayAudio::PlayAudioClipWord() {
  if (const auto* word = CurrentFirstWord()) PlayAudioClip(word->audioWord);
}

void PlayAudio::PlaySyllable(size_t index) {
  const auto* word = CurrentFirstWord();
  if (word && index < word->audioSukuKata.size()) PlayAudioClip(word->audioSukuKata[index]);
}

void PlayAudio::PlayAudioClipSukuKataOne() { PlaySyllable(0); }
void PlayAudio::PlayAudioClipSukuKataTwo() { PlaySyllable(1); }
void PlayAudio::PlayAudioClipSukuKataThree() { PlaySyllable(2); }

void PlayAudio::PlayAudioClipPop() {
  if (const auto* card = CurrentCard()) PlayAudioClip(card->audioPopup);
}

void PlayAudio::PlayAudioClipJingle() { PlayAudioClip(audioJinggle); }

void PlayAudio::PlayAudioClipCompliment() {
  if (audioCompliment.empty()) return;
  PlayAudioClip(Random::Element(audioCompliment));
}

void PlayAudio::PlayAudioClipCubaLagi() { PlayAudioClip(audioCubaLagi); }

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
