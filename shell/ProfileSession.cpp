/*
 * Holds one state for the whole process: the play-time clock and whether a child has been chosen.
 * Begin resets it and loads the first child's limit; Choose later swaps in another child's.
 * Redirect reads both parts to turn a wanted scene into the one to load.
 */
#include "shell/ProfileSession.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ProfileStore.h"

namespace tunas {
namespace {
struct SessionState {
  bool chosen = false;
  PlayTimeClock clock;
};
SessionState& State() {
  static SessionState s;
  return s;
}
}  // namespace

void ProfileSession::Begin(const std::string& dataDir, PreferenceStore::Journal journal) {
  State() = SessionState{};
  if (!ProfileStore::Open(dataDir, journal)) {
    Log::Error("ProfileSession: no profiles in " + dataDir + "; the store stays in the data folder itself");
    PreferenceStore::Open(dataDir, journal);
    return;
  }
  const Profile& first = ProfileStore::all().front();
  ProfileStore::Use(first.id);
  State().clock.Load(first.limitMinutes);
  // A single profile counts as chosen at once (1 < 2); with two, the picker is needed until Choose
  // succeeds.
  State().chosen = ProfileStore::all().size() < 2;
}

void ProfileSession::End() {
  if (ProfileStore::isOpen()) State().clock.Flush();
}

bool ProfileSession::Choose(int id) {
  const Profile* p = ProfileStore::Find(id);
  if (!p) return false;
  // Time still held by the clock is flushed before Use changes the current child.
  State().clock.Flush();
  if (!ProfileStore::Use(id)) return false;
  State().clock.Load(p->limitMinutes);
  State().chosen = true;
  return true;
}

void ProfileSession::Refresh() {
  const Profile* p = ProfileStore::current();
  if (!p) return;
  State().clock.Flush();
  State().clock.Load(p->limitMinutes);
}

bool ProfileSession::needsPicker() { return ProfileStore::isOpen() && !State().chosen; }
bool ProfileSession::counting() { return ProfileStore::isOpen() && State().chosen; }
PlayTimeClock& ProfileSession::clock() { return State().clock; }

std::string ProfileSession::Redirect(const std::string& wanted) {
  // needsPicker wants chosen false and counting wants it true, so at most one of these two rules
  // applies.
  if (wanted == kHomeScene && needsPicker()) return kPickerScene;
  if (counting() && State().clock.timeUp() && wanted != kWindDownScene) return kWindDownScene;
  return wanted;
}

}  // namespace tunas
