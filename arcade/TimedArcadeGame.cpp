/*
 * StartRules prepares the sliders, labels and stored record, and StartCalls sets two repeating
 * calls going, the countdown and the subclass's spawn tick. Catches fill the frenzy counter; once
 * it is full, StartFrenzyIfFull cancels both calls and starts the frenzy, and EndFrenzy sets them
 * going again, so time stands still in between. When the countdown reaches zero, GameOver cancels
 * the calls, clears the field and compares the result with the record.
 */
#include "arcade/TimedArcadeGame.h"

#include <algorithm>

#include "arcade/CelebrationBurst.h"
#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/world/TextMesh.h"

namespace tunas {
namespace {

void Show(Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void TimedArcadeGame::StartRules() {
  if (sliderTimer) sliderTimer->SetMaxValue(static_cast<float>(maxTime));
  currentTime = maxTime;
  if (sliderFrenzy) {
    sliderFrenzy->SetMaxValue(static_cast<float>(maxFrenzy));
    sliderFrenzy->SetValue(0);
  }
  ShowResult();
  // The record is loaded into highScore here because CalculateNewHighScore compares against this
  // field, not against the store.
  highScore = PreferenceStore::GetInt(ScoreKey());
  highScoreName = PreferenceStore::GetString(NameKey());
  Show(textHighScore.get(), Shown(highScore));
  Show(textHighScoreName.get(), highScoreName);
}

void TimedArcadeGame::StartCalls(float spawnFirstDelay) {
  InvokeRepeating("Timer", 1.0f, 1.0f);
  InvokeRepeating(SpawnCall(), spawnFirstDelay, 1.0f);
}

void TimedArcadeGame::ShowResult() { Show(ResultLabel(), Shown(Result())); }

void TimedArcadeGame::Timer() {
  --currentTime;
  if (sliderTimer) sliderTimer->SetValue(static_cast<float>(currentTime));
  // Tests for zero or less, so a count that is already below zero also ends the game.
  if (currentTime <= 0) {
    gameOverTitle = "Masa Tamat";
    GameOver();
  }
}

// Capped at maxTime: with a maximum of 60, adding 5 at 58 gives 60, not 63. The slider shows the
// new time at the next Timer tick.
void TimedArcadeGame::AddTime(int addedTime) { currentTime = std::min(currentTime + addedTime, maxTime); }

void TimedArcadeGame::CountGoodCatch() {
  if (flagFrenzy) return;
  ++frenzyCounter;
  if (sliderFrenzy) sliderFrenzy->SetValue(static_cast<float>(frenzyCounter));
}

bool TimedArcadeGame::StartFrenzyIfFull() {
  // The counter can pass the maximum between two spawn ticks, so 11 of 10 counts as full too.
  if (frenzyCounter < maxFrenzy) return false;
  frenzyCounter = 0;  // the meter itself stays full until the big item is caught
  StartCoroutine(FrenzyRoutine());
  StartCoroutine(IESpawnFrenzyWord());
  CancelInvoke(SpawnCall());
  CancelInvoke("Timer");
  return true;
}

void TimedArcadeGame::EndFrenzy() {
  flagFrenzy = false;
  // Brings the meter into line with the counter, which was set to 0 when the frenzy started.
  if (sliderFrenzy) sliderFrenzy->SetValue(static_cast<float>(frenzyCounter));
  StartCalls(1.0f);
}

// With an interval of 2 seconds the waves come at 0, 2, 4, 6 and 8 and the big item at 12, since
// the last wave is followed by two waits. flagFrenzy stays true after the routine ends, until
// EndFrenzy clears it.
Routine TimedArcadeGame::FrenzyWaves(float interval) {
  flagFrenzy = true;
  ClearSpawned();
  PrepareFrenzy();
  for (int wave = 0; wave < 5; ++wave) {
    SpawnFrenzyWave();
    co_await Wait(interval);
  }
  co_await Wait(interval);
  SpawnFrenzyBigItem();
}

void TimedArcadeGame::ClearSpawned() {
  if (!parentSpawn) return;
  for (auto& child : parentSpawn->children()) Destroy(child.get());
}

Routine TimedArcadeGame::IESpawnFrenzyWord() {
  if (!prefabFrenzy) co_return;
  prefabFrenzy->SetActive(true);
  Tweens::Restart(*prefabFrenzy, "scale in");
  co_await Wait(1.0f);
  // Tested again because the object may have been destroyed during the wait.
  if (prefabFrenzy) prefabFrenzy->SetActive(false);
}

void TimedArcadeGame::GameOver() {
  Log::Info("Game Over");
  flagGameOver = true;
  CancelInvoke("Timer");
  CancelInvoke(SpawnCall());
  ClearSpawned();
  // Runs before the panel is shown; it writes a new record to the store but leaves the highScore
  // field as it was.
  CalculateNewHighScore();
  if (panelGameOver) {
    panelGameOver->SetActive(true);
    Tweens::Restart(*panelGameOver, "move in");
  }
  Show(textGameOverTitle.get(), gameOverTitle);
  Show(GameOverResultLabel(), Shown(Result()));
}

void TimedArcadeGame::CalculateNewHighScore() {
  // A tie is no record: the result must be higher than the stored one.
  if (Result() <= highScore) return;
  if (goNewHighScore) goNewHighScore->SetActive(true);
  if (panelInputHighScore) panelInputHighScore->SetActive(true);
  // Kept at once, so a record whose holder never types a name is not lost.
  PreferenceStore::SetInt(ScoreKey(), Result());
  PreferenceStore::SetString(NameKey(), "No Name");
  StartCoroutine(IESpawnParticleEffect());
  int r = Random::Range(0, 3);
  // A draw past the end of the list passes nullptr, which PlayAudioClip ignores.
  if (PlayAudio* voice = PlayAudio::Instance())
    voice->PlayAudioClip(static_cast<size_t>(r) < clipCompliment.size() ? clipCompliment[static_cast<size_t>(r)]
                                                                        : nullptr);
}

// Writes both keys again, replacing the placeholder name with the typed one, or with an empty name
// when there is no input field.
void TimedArcadeGame::UpdateHighScore() {
  highScore = Result();
  highScoreName = inputFieldHighScore ? inputFieldHighScore->text : std::string();
  PreferenceStore::SetInt(ScoreKey(), highScore);
  PreferenceStore::SetString(NameKey(), highScoreName);
  Show(textHighScore.get(), Shown(highScore));
  Show(textHighScoreName.get(), highScoreName);
}

Routine TimedArcadeGame::IESpawnParticleEffect() { return CelebrationBurst::Run(4, 9); }

// The returned pointer is good only for the half second the word lives, and is null without a
// prefab.
GameObject* TimedArcadeGame::MakeWord(const std::string& word, Vector3 at) {
  if (!prefabWord) return nullptr;
  GameObject* made = Object::Instantiate(prefabWord.get(), Vector3{at.x, at.y, 0}, transform().rotation());
  if (!made) return nullptr;
  if (auto* mesh = made->GetComponent<TextMesh>()) mesh->text = word;
  Destroy(made, 0.5f);
  return made;
}

}  // namespace tunas
