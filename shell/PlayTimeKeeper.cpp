/*
 * Drives the play-time clock once a frame and acts on the time left. Update counts the frame if
 * the game has focus, refreshes the countdown, warns near the end and, once time is up, calls
 * WindDownWhenFree on each frame. The clock itself belongs to ProfileSession; only the state of
 * the warning, the countdown and the overrun is kept here.
 */
#include "shell/PlayTimeKeeper.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetLibrary.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeOf.h"
#include "platform/ui/Text.h"
#include "shell/PlayRound.h"
#include "shell/ProfileSession.h"

namespace tunas {

void PlayTimeKeeper::Update() {
  PlayTimeClock& clock = ProfileSession::clock();
  bool focused = Application::hasFocus();
  if (focused_ && !focused) clock.Flush();  // the tablet may be put away now
  focused_ = focused;
  if (!ProfileSession::counting()) {
    // A value far above kWarnSeconds, which hides the panel.
    ShowClock(1e12);
    return;
  }
  // Counted before remaining() is read, so the checks below include this frame.
  if (focused) clock.Count(Time::deltaTime());
  double remaining = clock.remaining();
  ShowClock(remaining);
  if (clock.limited() && remaining <= PlayTimeClock::kWarnSeconds && remaining > 0) {
    // The test is a range, not the moment of crossing 120, so a session that begins with 50 s left
    // is warned too.
    if (!warned_) Warn();
  } else if (!clock.timeUp()) {
    warned_ = false;  // time was added: warn again before the new end
  }
  if (clock.timeUp()) WindDownWhenFree();
  else overrun_ = 0;
}

void PlayTimeKeeper::OnDisable() { ProfileSession::clock().Flush(); }

void PlayTimeKeeper::ShowClock(double remaining) {
  bool show = remaining <= PlayTimeClock::kWarnSeconds &&
              SceneManager::GetActiveScene().name() != ProfileSession::kWindDownScene;
  if (panelClock && panelClock->activeSelf() != show) panelClock->SetActive(show);
  if (!show || !textClock) return;
  // Rounded up: 59.2 s left shows 1:00, and 0:00 appears only when nothing is left.
  int second = static_cast<int>(std::ceil(std::max(0.0, remaining)));
  if (second == shownSecond_) return;  // a new text only once a second
  shownSecond_ = second;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", second / 60, second % 60);
  textClock->SetText(text);
}

void PlayTimeKeeper::Warn() {
  // Set before the early return, so a keeper without a source or clip does not log this again on
  // every frame.
  warned_ = true;
  Log::Info("PlayTimeKeeper: two minutes of play left");
  auto* source = GetComponent<AudioSource>();
  if (!source || !clipWarning) return;
  // The keeper lives from the start: a voice the family recorded since then is picked up here.
  if (const TypeDesc* clipType = TypeOf<std::shared_ptr<AudioClip>>())
    clipWarning = std::static_pointer_cast<AudioClip>(AssetLibrary::Again(*clipType, clipWarning));
  source->clip = clipWarning;
  source->SetVolume(PreferenceStore::GetFloat("Sfx Volume", 1.0f));
  source->Play();
}

void PlayTimeKeeper::WindDownWhenFree() {
  const Scene& scene = SceneManager::GetActiveScene();
  if (scene.name() == ProfileSession::kWindDownScene) return;
  // Gives the load a second to take effect. If the wind-down scene is still not active after that,
  // it is asked for again.
  if (askedAt_ >= 0 && Time::time() - askedAt_ < 1.0f) return;
  // Adds up only while time is up; Update sets it back to 0 when more minutes are given.
  overrun_ += Time::deltaTime();
  PlayRound* round = PlayRound::Instance();
  // Without a PlayRound, or with one that is over, the child leaves at once. Otherwise the wait
  // goes on for at most kMaxOverrun, 180 s.
  if (round && !round->over() && overrun_ < kMaxOverrun) return;
  Log::Info("PlayTimeKeeper: play time is up; off to bed after '" + scene.name() + "'");
  askedAt_ = Time::time();
  SceneManager::LoadScene(ProfileSession::kWindDownScene);
}

void PlayTimeKeeper::Register(Registry& reg) {
  reg.component<PlayTimeKeeper>("PlayTimeKeeper")
      .field<&PlayTimeKeeper::panelClock>("panelClock")
      .field<&PlayTimeKeeper::textClock>("textClock")
      .field<&PlayTimeKeeper::clipWarning>("clipWarning");
}

}  // namespace tunas
