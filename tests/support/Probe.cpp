/*
 * Keeps the one journal that all probes append to, registers the component with its fields and
 * operations for scenes to name, and picks out journal entries for assertions.
 */
#include "tests/support/Probe.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas::test {

std::vector<std::string>& Probe::journal() {
  static std::vector<std::string> j;
  return j;
}

void Probe::Register() {
  // The registry outlives a single test, so later fixtures return here.
  static bool done = false;
  if (done) return;
  done = true;
  Registry::Get()
      .component<Probe>("Probe")
      .field<&Probe::label>("label")
      .field<&Probe::other>("other")
      .field<&Probe::buddy>("buddy")
      .field<&Probe::onPing>("onPing")
      .op<&Probe::Ping>("Ping")
      .op<&Probe::TakeInt>("Take")
      .op<&Probe::TakeFloat>("Take")
      .op<&Probe::TakeText>("Take")
      .op<&Probe::TakeBool>("TakeBool")
      .op<&Probe::TakeObject>("TakeObject")
      .op<&Probe::Ticks>("Ticks");
}

void Probe::TakeObject(GameObject* o) { Note("object " + (o ? o->name : std::string("none"))); }

// Ticks(2) notes tick 0, then tick 1 and tick 2 a second apart.
Routine Probe::Ticks(int n) {
  Note("tick 0");
  for (int i = 1; i <= n; ++i) {
    co_await Wait(1.0f);
    Note("tick " + std::to_string(i));
  }
}

// Matches anywhere in an entry, not just at its start.
std::vector<std::string> Entries(const std::string& contains) {
  std::vector<std::string> out;
  for (auto& e : Probe::journal())
    if (e.find(contains) != std::string::npos) out.push_back(e);
  return out;
}

}  // namespace tunas::test
