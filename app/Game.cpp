#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/RegisterAll.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Analytics.h"
#include "platform/reflect/Registry.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/world/RenderPass.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr double kFrameBudget = 1.0 / 60.0;  // a window without vsync waits out the rest of this

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool HasBuildList(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "build.yaml", ec);
}

int Refuse(const std::string& line, int status) {
  std::fprintf(stderr, "tunas: %s\n", line.c_str());
  return status;
}

}  // namespace

bool Game::FindFolders(const Options& options, const std::string& programDir, Folders& out, std::string& error) {
  fs::path beside = programDir.empty() ? fs::path(".") : fs::path(programDir);
  std::vector<fs::path> contents;
  if (!options.contentDir.empty()) {
    contents.push_back(options.contentDir);
  } else {
    contents.push_back(beside / "content");
#ifdef TUNAS_CONTENT_DIR
    contents.push_back(TUNAS_CONTENT_DIR);
#endif
  }
  out.content.clear();
  for (const fs::path& p : contents)
    if (HasBuildList(p)) {
      out.content = p.lexically_normal().string();
      break;
    }
  if (out.content.empty()) {
    error = !options.contentDir.empty() ? "no content in '" + options.contentDir + "' (it has no build.yaml)"
                                        : "cannot find the game's content (a 'content' folder with build.yaml beside '" +
                                              beside.string() + "'); give it with --content-dir";
    return false;
  }
  fs::path assets = beside / "assets";
#ifdef TUNAS_ASSET_DIR
  if (!IsDir(assets)) assets = TUNAS_ASSET_DIR;
#endif
  out.assets = assets.lexically_normal().string();
  return true;
}

int Game::Run() {
  Folders folders;
  std::string error;
  if (!FindFolders(options_, SdlApp::BasePath(), folders, error)) return Refuse(error, 1);
  if (!IsDir(folders.assets))
    Log::Error("tunas: no generated assets in '" + folders.assets + "'; pictures, voices and fonts will be missing");
  AssetLibrary::Configure(folders.content, folders.assets);

  // A bad script is refused before a window opens.
  std::optional<Script> script;
  if (!options_.script.empty()) {
    script.emplace();
    if (!Script::Load(options_.script, *script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());  // "script line N: ...", as a failing command reads
      return 2;
    }
  }

  SdlApp app;
  SdlApp::Options sdl;
  sdl.headless = options_.headless;
  sdl.width = options_.windowWidth;
  sdl.height = options_.windowHeight;
  if (!app.Open(sdl, error)) return Refuse(error, 1);
  OpenStore(app);
  if (options_.seed) Random::Seed(*options_.seed);
  // Headless, a minute of play takes a second: the calendar runs with the game's own clock.
  if (options_.headless) WallClock::FollowGameTime(WallClock::SystemNowMs());
  int status = Play(app, folders, std::move(script));
  PreferenceStore::Save();
  PreferenceStore::Close();
  Analytics::Close();
  return status;
}

void Game::OpenStore(SdlApp& app) {
  std::string dataDir = options_.dataDir.empty() ? SdlApp::PrefPath("tunas", "tunas") : options_.dataDir;
  if (dataDir.empty())
    Log::Error("tunas: no folder for the store; progress is kept for this session only");
  else
    PreferenceStore::Open(dataDir);
  // The events file sits beside the store; nothing is written unless analytics is switched on.
  if (!dataDir.empty()) Analytics::Open(dataDir);
  // Quitting and going to the background fold the store's log into its file.
  app.SetSaveHook([] { PreferenceStore::Save(); });
}

// The engine lives inside this call, so that its objects go before SDL does.
int Game::Play(SdlApp& app, const Folders& folders, std::optional<Script> script) {
  RegisterAll(Registry::Get());
  Engine engine;
  InstallSystems(engine);
  // Headless, a frame is drawn only for a screenshot.
  RenderPass::SetDrawEveryFrame(!options_.headless);
  std::string error;
  if (!SceneLoader::Install(engine, error)) return Refuse("cannot read the build list: " + error, 1);
  Log::Info("tunas: " + app.Describe() + "; content " + folders.content + ", assets " + folders.assets + ", store " +
            (PreferenceStore::path().empty() ? "in memory" : PreferenceStore::path()) +
            (options_.seed ? ", seed " + std::to_string(*options_.seed) : ""));

  // The script starts before the first scene, so that it sees the scene's first log lines.
  std::unique_ptr<ScriptRunner> runner;
  if (script)
    runner = std::make_unique<ScriptRunner>(std::move(*script), engine, options_.screenshotDir,
                                            [&app](const std::string& file, std::string& err) {
                                              return app.Screenshot(file, err);
                                            });
  const std::string first = options_.scene.empty() ? engine.buildList().front().name : options_.scene;
  if (!engine.LoadNow(first)) return Refuse("cannot start scene '" + first + "'", 1);
  return Loop(app, engine, runner.get());
}

int Game::Loop(SdlApp& app, Engine& engine, ScriptRunner* script) {
  const bool headless = app.headless();
  double last = SdlApp::Seconds();
  while (!Application::quitRequested()) {
    app.PumpEvents();
    if (Application::quitRequested()) break;
    if (script) {
      ScriptRunner::State state = script->BeforeFrame();
      if (state == ScriptRunner::State::Failed) {
        std::fprintf(stderr, "%s\n", script->failure().c_str());
        return 2;
      }
      if (state == ScriptRunner::State::Finished) break;
    }
    double now = SdlApp::Seconds();
    double dt = headless ? kHeadlessStep : now - last;
    last = now;
    engine.Step(dt);
    if (headless) continue;
    app.Present();
    if (!app.window().vsync()) {
      double spent = SdlApp::Seconds() - now;
      if (spent < kFrameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
  }
  return 0;
}

}  // namespace tunas
