// The rules both timed arcade games share: a countdown of whole seconds on a slider, a spawn call
// repeated every second, a frenzy meter that a full count turns into a rain of bonus items at the
// next spawn tick, the game-over panel, and the stored best result with its holder's name. Each
// game is a subclass carrying these fields under the same names; it says what it counts, where
// its keys live and how its items are made.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/ComponentRegistration.h"
// Complete types, for the shared registration below.
#include "platform/audio/AudioClip.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tunas {

class GameObject;

class TimedArcadeGame : public Component {
 public:
  bool flagGameOver = false;
  Ref<GameObject> panelGameOver;
  std::string gameOverTitle = "Game Over";
  Ref<Text> textGameOverTitle;
  Ref<Slider> sliderTimer;
  int maxTime = 60;
  int currentTime = 0;
  Ref<Slider> sliderFrenzy;
  int frenzyCounter = 0;
  int maxFrenzy = 10;
  bool flagFrenzy = false;
  int highScore = 0;
  std::string highScoreName;
  Ref<Text> textHighScore;
  Ref<Text> textHighScoreName;
  Ref<GameObject> panelInputHighScore;
  Ref<GameObject> goNewHighScore;
  Ref<InputField> inputFieldHighScore;
  std::vector<std::shared_ptr<AudioClip>> clipCompliment;
  Ref<GameObject> parentSpawn;
  Ref<GameObject> prefabFrenzy;
  Ref<GameObject> prefabWord;

  // What the game counted (points, fish), as the game-over panel shows it.
  int result() const { return Result(); }

  void Timer();
  void AddTime(int addedTime);
  void GameOver();
  void CalculateNewHighScore();
  void UpdateHighScore();
  Routine IESpawnFrenzyWord();
  Routine IESpawnParticleEffect();

  // The shared fields and operations, for a game's own registration.
  template <class C>
  static void RegisterShared(ComponentRegistration<C>& r);

 protected:
  // What the game counts and ranks, and how it shows a count ("120", "x 12").
  virtual int Result() const = 0;
  virtual std::string Shown(int count) const { return std::to_string(count); }
  virtual Text* ResultLabel() const = 0;
  virtual Text* GameOverResultLabel() const = 0;
  virtual const char* ScoreKey() const = 0;
  virtual const char* NameKey() const = 0;
  // The registered name of the game's spawn tick.
  virtual const char* SpawnCall() const = 0;
  // The game's named frenzy routine, which runs FrenzyWaves with its interval.
  virtual Routine FrenzyRoutine() = 0;
  // The frenzy's pieces: one wave of bonus items at every spawn point, and the big item.
  virtual void PrepareFrenzy() {}
  virtual void SpawnFrenzyWave() = 0;
  virtual void SpawnFrenzyBigItem() = 0;

  // Start: the sliders, the result label and the stored best result, then the two calls.
  void StartRules();
  void StartCalls(float spawnFirstDelay);
  void ShowResult();
  // A good catch fills the meter, except during a frenzy.
  void CountGoodCatch();
  // At a spawn tick: a full meter starts the frenzy in place of a normal spawn.
  bool StartFrenzyIfFull();
  void EndFrenzy();
  // Clears the field, then five waves `interval` apart, one more pause and the big item.
  Routine FrenzyWaves(float interval);
  void ClearSpawned();
  // A floating word at `at`, gone half a second later.
  GameObject* MakeWord(const std::string& word, Vector3 at);
};

template <class C>
void TimedArcadeGame::RegisterShared(ComponentRegistration<C>& r) {
  using G = TimedArcadeGame;
  r.template field<&G::flagGameOver>("flagGameOver")
      .template field<&G::panelGameOver>("panelGameOver")
      .template field<&G::gameOverTitle>("gameOverTitle")
      .template field<&G::textGameOverTitle>("textGameOverTitle")
      .template field<&G::sliderTimer>("sliderTimer")
      .template field<&G::maxTime>("maxTime")
      .template field<&G::currentTime>("currentTime")
      .template field<&G::sliderFrenzy>("sliderFrenzy")
      .template field<&G::frenzyCounter>("frenzyCounter")
      .template field<&G::maxFrenzy>("maxFrenzy")
      .template field<&G::flagFrenzy>("flagFrenzy")
      .template field<&G::highScore>("highScore")
      .template field<&G::highScoreName>("highScoreName")
      .template field<&G::textHighScore>("textHighScore")
      .template field<&G::textHighScoreName>("textHighScoreName")
      .template field<&G::panelInputHighScore>("panelInputHighScore")
      .template field<&G::goNewHighScore>("goNewHighScore")
      .template field<&G::inputFieldHighScore>("inputFieldHighScore")
      .template field<&G::clipCompliment>("clipCompliment")
      .template field<&G::parentSpawn>("parentSpawn")
      .template field<&G::prefabFrenzy>("prefabFrenzy")
      .template field<&G::prefabWord>("prefabWord")
      .template op<&G::Timer>("Timer")
      .template op<&G::AddTime>("AddTime")
      .template op<&G::GameOver>("GameOver")
      .template op<&G::CalculateNewHighScore>("CalculateNewHighScore")
      .template op<&G::UpdateHighScore>("UpdateHighScore")
      .template op<&G::IESpawnFrenzyWord>("IESpawnFrenzyWord")
      .template op<&G::IESpawnParticleEffect>("IESpawnParticleEffect");
}

}  // namespace tunas
