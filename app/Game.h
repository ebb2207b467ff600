// The `tunas` program once its options are read: finds the content, opens SDL (a window, or the
// offscreen driver headless), the store and the engine, loads the first scene and runs frames until
// the game quits, an automation script ends, or the script fails. The host drives the frames: the
// native Run loops over Frame, a browser hands Frame to its own frame callback.
//
// Exit status: 0 when the game quits (or the script ends), 1 when it cannot start (no display,
// no content, a first scene that does not load), 2 when the script is bad or an expectation fails,
// 3 when a --monkey run logged an error.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {

class Engine;
class MonkeyRunner;
class ScriptRunner;
class SdlApp;

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start, then Frame until it says the game is over, pacing a window without vsync, then Finish.
  int Run();
  // The steps of Run for a host that runs the frames itself. Start opens everything and loads the
  // first scene (false when the game cannot start); Frame runs one frame (false once the game is
  // over); Finish keeps the store, closes everything and gives the exit status.
  bool Start();
  bool Frame();
  int Finish();

  // Where files cannot share memory between processes (browser storage), a store journal for it.
  void SetJournal(PreferenceStore::Journal journal) { journal_ = journal; }
  // Held, frames run nothing, as in the background (a browser waiting for the first touch).
  void SetHeld(bool held) { held_ = held; }
  // Frames that ran nothing (held or in the background), for tests.
  long long idleFrames() const { return idleFrames_; }
  // When the start's steps ended, on SdlApp::Seconds()'s clock: SDL and the window open (the
  // renderer may still be in the making), the store and the first scene, its pictures
  // rasterised and made into textures (prepared), both ready; shown stays 0 until the first frame
  // is presented in a window. Beside those: when the renderer was made on its own thread, and
  // when the start began to wait for it (awaited: its pictures rasterised, before their
  // textures; 0 when it was made first). Headless, the last three stay 0.
  struct StartTimes {
    double begun = 0, sdlOpen = 0, sceneLoaded = 0, prepared = 0, ready = 0, shown = 0;
    double shownAside = 0;  // the first frame drawn in software before the renderer was ready (0: not)
    double rendererMade = 0, awaited = 0;
    double soundOpened = 0;  // the mixer opens after the first frame; 0 until it has (or without sound)
  };
  const StartTimes& startTimes() const { return startTimes_; }

  // Where the content (scenes, art) and the generated assets are: --content-dir and --asset-dir
  // (relative to the working folder), else share/tunas/content and share/tunas/assets beside the
  // program's bin folder, as an installed game and the build tree both lay them out. Both come
  // back absolute.
  struct Folders {
    std::string content;
    std::string assets;
  };
  static bool FindFolders(const Options& options, const std::string& programDir, Folders& out, std::string& error);

 private:
  void OpenStore();
  bool Play(std::optional<Script> script);
  bool Refuse(const std::string& line, int status);
  void PrepareScene();  // a new scene's pictures rasterised before its first frame
  void NoteShown();  // the first frame is out: its time, and the start's steps, in the log

  Options options_;
  PreferenceStore::Journal journal_ = PreferenceStore::Journal::Wal;
  // Declared in the order they are made; the engine's objects go before SDL does.
  std::unique_ptr<SdlApp> app_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<MonkeyRunner> monkey_;
  double last_ = 0;
  StartTimes startTimes_;
  std::uint64_t preparedScene_ = 0;  // the scene activation whose pictures were last rasterised ahead
  long long idleFrames_ = 0;
  int status_ = 0;
  bool held_ = false;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace tunas
