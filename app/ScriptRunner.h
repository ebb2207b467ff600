// Plays an automation script against the running game through the real event path: taps, drags,
// keys and text are fed to Input as the SDL event pump feeds them, one frame at a time, and the
// expectations read the live scenes, the log, the store and the components' fields.
//
// The frame loop calls BeforeFrame() before every engine step. It runs the commands that are due
// (expectations take no frame) until one needs frames: `wait` holds until its game time has
// passed, a tap is a pointer down in one frame and the up in the next, a key goes down and up in
// two frames. The first failing command ends the script with "script line N: ..." naming what
// was expected and what was found.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Script.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Engine;
class WaveformCapture;

class ScriptRunner {
 public:
  enum class State { Running, Finished, Failed };
  // Draws the current frame into a PNG file; false with the reason.
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

  // The script starts now: expect-log sees what is logged from here on.
  ScriptRunner(Script script, Engine& engine, std::string screenshotDir, Screenshot screenshot);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs the commands due before the next frame and feeds that frame's input.
  State BeforeFrame();
  State state() const { return state_; }
  const std::string& failure() const { return failure_; }

 private:
  using Command = bool (ScriptRunner::*)(const ScriptCommand&);
  // Feeds the coming frame's input; false when the command needs no more frames.
  using Gesture = std::function<bool()>;

  bool CheckTypes();
  bool Fail(const ScriptCommand& c, const std::string& message);
  void TapAt(Vector2 point);
  void DragBetween(Vector2 from, Vector2 to, float seconds);
  bool CentreOf(const ScriptCommand& c, const std::string& path, Vector2& out);
  void NoteCover(const ScriptCommand& c, const std::string& path, Vector2 point);
  static Vector2 FromReference(float x, float y);

  bool Load(const ScriptCommand& c);
  bool Wait(const ScriptCommand& c);
  bool Tap(const ScriptCommand& c);
  bool TapAtCommand(const ScriptCommand& c);
  bool TapBound(const ScriptCommand& c);
  bool TapWhere(const ScriptCommand& c);
  bool Press(const ScriptCommand& c);
  bool Release(const ScriptCommand& c);
  bool Drag(const ScriptCommand& c);
  bool DragAt(const ScriptCommand& c);
  bool KeyCommand(const ScriptCommand& c);
  bool Type(const ScriptCommand& c);
  bool ScreenshotCommand(const ScriptCommand& c);
  bool ExpectScene(const ScriptCommand& c);
  bool ExpectScreen(const ScriptCommand& c);
  bool ExpectLog(const ScriptCommand& c);
  bool ExpectNoLog(const ScriptCommand& c);
  bool ExpectPref(const ScriptCommand& c);
  bool ExpectSound(const ScriptCommand& c);
  bool ExpectField(const ScriptCommand& c);
  bool ExpectFieldAt(const ScriptCommand& c);
  bool ExpectActive(const ScriptCommand& c);
  bool ExpectText(const ScriptCommand& c);
  bool SetPref(const ScriptCommand& c);
  bool AdvanceClock(const ScriptCommand& c);
  bool Focus(const ScriptCommand& c);
  bool Clock(const ScriptCommand& c);
  bool Microphone(const ScriptCommand& c);
  bool Quit(const ScriptCommand& c);

  static const std::map<std::string, Command>& Commands();

  Script script_;
  Engine& engine_;
  std::string screenshotDir_;
  Screenshot screenshot_;
  size_t next_ = 0;
  Gesture gesture_;
  bool checked_ = false;
  State state_ = State::Running;
  std::string failure_;
  size_t soundsBefore_ = 0;  // plays of the silent backend made before the script started
  std::unique_ptr<WaveformCapture> microphone_;  // installed by `microphone`
};

}  // namespace tunas
