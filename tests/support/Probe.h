// A component for engine tests: writes "label.Step" to a shared journal at every lifecycle step and
// offers operations of every argument kind, so tests can see order, calls and arguments.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/reflect/Event.h"

namespace tunas::test {

class Probe : public Component {
 public:
  static std::vector<std::string>& journal();
  static void Register();  // once per process

  std::string label = "probe";
  Ref<GameObject> other;
  Ref<Probe> buddy;
  Event onPing;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); onPing.Invoke(); }
  void TakeInt(int v) { Note("int " + std::to_string(v)); }
  void TakeFloat(float v) { Note("float " + std::to_string(v)); }
  void TakeText(std::string v) { Note("text " + v); }
  void TakeBool(bool v) { Note(v ? "bool true" : "bool false"); }
  void TakeObject(GameObject* o);
  // Notes "tick N" at once and then after each of `n` one-second waits.
  Routine Ticks(int n);

  void Note(const std::string& what) { journal().push_back(label + "." + what); }
};

// The journal entries that start with `prefix`, e.g. "a." or any ".Start".
std::vector<std::string> Entries(const std::string& contains);

}  // namespace tunas::test
