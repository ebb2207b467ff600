// Turns the frame's SDL events into Input: keys (Escape and Android's back key both read as
// Escape), the mouse as the primary pointer, fingers as touches, typed text. F11 and Alt+Enter
// switch full screen. Quitting and going to the background call the save hook first, so that the
// store is on disk before the system may end the process. Going to the background (a phone's app
// switch, a minimised window, a hidden browser tab) and coming back call the background hook. A
// low-memory warning (phones) calls the low-memory hook, on the main thread.
#pragma once
#include <functional>

union SDL_Event;

namespace tunas {

class SdlWindow;

class SdlEventPump {
 public:
  explicit SdlEventPump(SdlWindow& window);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  void SetSaveHook(std::function<void()> save) { save_ = std::move(save); }
  void SetBackgroundHook(std::function<void(bool)> hook) { background_ = std::move(hook); }
  void SetLowMemoryHook(std::function<void()> hook) { lowMemory_ = std::move(hook); }
  // Feeds every pending event to Input (call after Input::BeginFrame).
  void Pump();
  bool quitSeen() const { return quitSeen_; }
  bool inBackground() const { return inBackground_; }

 private:
  static int Watch(void* self, SDL_Event* event);
  void Save();
  void SetBackground(bool background);
  SdlWindow& window_;
  std::function<void()> save_;
  std::function<void(bool)> background_;
  std::function<void()> lowMemory_;
  bool quitSeen_ = false;
  bool inBackground_ = false;
};

}  // namespace tunas
