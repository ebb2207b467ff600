#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/MonkeyRunner.h"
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
#include "platform/prefs/ProfileStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/Files.h"
#include "platform/services/FileWriter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/reflect/Registry.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/world/RenderPass.h"
#include "prompts/ParentGate.h"
#include "shell/ProfileSession.h"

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

}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() { Finish(); }

bool Game::Refuse(const std::string& line, int status) {
  std::fprintf(stderr, "tunas: %s\n", line.c_str());
  status_ = status;
  return false;
}

bool Game::FindFolders(const Options& options, const std::string& programDir, Folders& out, std::string& error) {
  // Options name folders from the working directory; the defaults lie at one fixed place relative
  // to the program, the same in the build tree as in an installed copy.
  std::error_code ec;
  fs::path program = programDir.empty() ? fs::current_path(ec) : fs::path(programDir);
  fs::path data = program / TUNAS_DATA_FROM_PROGRAM;
  auto chosen = [&](const std::string& option, const char* folder) {
    return (option.empty() ? data / folder : fs::absolute(option, ec)).lexically_normal();
  };
  fs::path content = chosen(options.contentDir, "content");
  fs::path assets = chosen(options.assetDir, "assets");
  if (!HasBuildList(content)) {
    error = !options.contentDir.empty() ? "no content in '" + options.contentDir + "' (it has no build.yaml)"
                                        : "cannot find the game's content (a folder with build.yaml at '" +
                                              content.string() + "'); give it with --content-dir";
    return false;
  }
  if (!options.assetDir.empty() && !IsDir(assets)) {
    error = "no assets in '" + options.assetDir + "' (not a folder)";
    return false;
  }
  out.content = content.string();
  out.assets = assets.string();
  return true;
}

int Game::Run() {
  if (Start()) {
    const bool paced = !app_->headless() && !app_->window().vsync();
    for (;;) {
      double started = SdlApp::Seconds();
      if (!Frame()) break;
      double spent = SdlApp::Seconds() - started;
      if (paced && spent < kFrameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
  }
  return Finish();
}

bool Game::Start() {
  startTimes_.begun = SdlApp::Seconds();
  Folders folders;
  std::string error;
  if (!FindFolders(options_, SdlApp::BasePath(), folders, error)) return Refuse(error, 1);
  if (!IsDir(folders.assets))
    Log::Error("tunas: no generated assets in '" + folders.assets + "'; pictures, voices and fonts will be missing");
  AssetLibrary::Configure(folders.content, folders.assets);
  PlatformInfo::SetVersion(TUNAS_VERSION);

  // A bad script is refused before a window opens.
  std::optional<Script> script;
  if (!options_.script.empty()) {
    script.emplace();
    if (!Script::Load(options_.script, *script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());  // "script line N: ...", as a failing command reads
      status_ = 2;
      return false;
    }
  }

  app_ = std::make_unique<SdlApp>();
  SdlApp::Options sdl;
  sdl.headless = options_.headless;
  sdl.width = options_.windowWidth;
  sdl.height = options_.windowHeight;
  // The first scene's files are parsed while SDL starts and the window and its renderer open.
  sdl.beforeVideo = [this] { SceneLoader::ParseAhead(options_.scene); };
  // The store opens and the first scene loads, is laid out and rasterised while the renderer is made.
  sdl.rendererAside = !options_.headless;
  sdl.soundAfterFirstFrame = true;
  if (!app_->Open(sdl, error)) return Refuse(error, 1);
  startTimes_.sdlOpen = SdlApp::Seconds();
  OpenStore();
  if (options_.seed) Random::Seed(*options_.seed);
  // Headless, a minute of play takes a second: the calendar runs with the game's own clock.
  if (options_.headless) WallClock::FollowGameTime(WallClock::SystemNowMs());
  if (!Play(std::move(script))) return false;
  if (!app_->headless()) {
    // While the renderer is still made, the first frame may be drawn aside and seen before it is
    // ready. It is drawn after a frame's step that draws nothing, as the renderer's own first frame
    // is drawn after a step: what the scene's objects set up as they start (the profile's picture)
    // is in both, and prepared with the rest.
    const bool aside = app_->window().rendererPending();
    if (aside) {
      const bool drawing = RenderPass::drawEveryFrame();
      RenderPass::SetDrawEveryFrame(false);
      engine_->Step(kFrameBudget);
      RenderPass::SetDrawEveryFrame(drawing);
    }
    PrepareScene();
    startTimes_.prepared = SdlApp::Seconds();
    if (aside && app_->PresentAside()) startTimes_.shownAside = SdlApp::Seconds();
  }
  if (!app_->AwaitRenderer(error)) return Refuse(error, 1);
  startTimes_.ready = SdlApp::Seconds();
  if (!app_->headless()) {
    startTimes_.rendererMade = app_->rendererMadeAt();
    startTimes_.awaited = app_->rendererAwaitedAt();
  }
  Log::Info("tunas: " + app_->Describe() + "; content " + folders.content + ", assets " + folders.assets +
            ", store " + (PreferenceStore::path().empty() ? "in memory" : PreferenceStore::path()) +
            (options_.seed ? ", seed " + std::to_string(*options_.seed) : ""));
  last_ = SdlApp::Seconds();
  started_ = true;
  return true;
}

void Game::OpenStore() {
  // A child locked out of the grown-up check stays locked out as another child.
  ProfileStore::ShareLatest(ParentGate::kLockKey);
  std::string dataDir = options_.dataDir.empty() ? SdlApp::PrefPath("tunas", "tunas") : options_.dataDir;
  if (dataDir.empty())
    Log::Error("tunas: no folder for the store; progress is kept for this session only");
  else
    ProfileSession::Begin(dataDir, journal_);
  // Writes cut short by a kill leave their temporary files behind: cleared before anything writes.
  if (!dataDir.empty())
    if (int stale = Files::RemoveStaleTemporaries(dataDir))
      Log::Info("tunas: removed " + std::to_string(stale) + " temporary files left by an interrupted save");
  // The events file sits beside the store; nothing is written unless analytics is switched on.
  if (!dataDir.empty()) Analytics::Open(dataDir);
  // Quitting and going to the background finish the paintings' writes, write the play time and
  // fold the store's log into its file.
  app_->SetSaveHook([] {
    FileWriter::Flush();
    ProfileSession::End();
    PreferenceStore::Save();
  });
}

bool Game::Play(std::optional<Script> script) {
  RegisterAll(Registry::Get());
  engine_ = std::make_unique<Engine>();
  InstallSystems(*engine_);
  engine_->SetLoadRedirect(&ProfileSession::Redirect);
  // Headless, a frame is drawn only for a screenshot.
  RenderPass::SetDrawEveryFrame(!options_.headless);
  std::string error;
  if (!SceneLoader::Install(*engine_, error)) return Refuse("cannot read the build list: " + error, 1);

  // The script starts before the first scene, so that it sees the scene's first log lines.
  if (script)
    runner_ = std::make_unique<ScriptRunner>(std::move(*script), *engine_, options_.screenshotDir,
                                             [app = app_.get()](const std::string& file, std::string& err) {
                                               return app->Screenshot(file, err);
                                             });
  const std::string first = options_.scene.empty() ? engine_->buildList().front().name : options_.scene;
  if (!engine_->LoadNow(first)) return Refuse("cannot start scene '" + first + "'", 1);
  startTimes_.sceneLoaded = SdlApp::Seconds();
  if (options_.monkeySeconds > 0)
    monkey_ = std::make_unique<MonkeyRunner>(*engine_, options_.monkeySeconds, options_.seed.value_or(1));
  return true;
}

bool Game::Frame() {
  if (finished_ || !started_) return false;
  app_->PumpEvents();
  if (startTimes_.soundOpened == 0) startTimes_.soundOpened = app_->soundOpenedAt();
  if (Application::quitRequested()) return false;
  double now = SdlApp::Seconds();
  // In the background nothing moves, sounds or draws; the time away is not game time.
  if (held_ || app_->inBackground()) {
    last_ = now;
    ++idleFrames_;
    return true;
  }
  if (monkey_ && monkey_->BeforeFrame() == MonkeyRunner::State::Finished) {
    std::printf("%s\n", monkey_->Summary().c_str());
    if (!monkey_->errors().empty()) status_ = 3;
    return false;
  }
  if (runner_) {
    ScriptRunner::State state = runner_->BeforeFrame();
    if (state == ScriptRunner::State::Failed) {
      std::fprintf(stderr, "%s\n", runner_->failure().c_str());
      status_ = 2;
      return false;
    }
    if (state == ScriptRunner::State::Finished) return false;
  }
  double dt = app_->headless() ? kHeadlessStep : now - last_;
  last_ = now;
  // A new scene's pictures are rasterised together, on every core, before its first frame draws them.
  if (!app_->headless() && engine_->sceneActivations() != preparedScene_) PrepareScene();
  engine_->Step(dt);
  if (!app_->headless()) {
    app_->Present();
    if (startTimes_.shown == 0) NoteShown();
  }
  return true;
}

void Game::PrepareScene() {
  preparedScene_ = engine_->sceneActivations();
  app_->PrepareFrame();
}

void Game::NoteShown() {
  startTimes_.shown = SdlApp::Seconds();
  const StartTimes& t = startTimes_;
  auto ms = [](double from, double to) { return std::to_string(static_cast<long>((to - from) * 1000 + 0.5)) + " ms"; };
  const double waited = t.awaited > 0 ? t.rendererMade - t.awaited : 0;
  const std::string aside = t.shownAside > 0 ? "drawn in software " + ms(t.begun, t.shownAside) + ", " : "";
  Log::Info("tunas: first frame " + aside + "shown " + ms(t.begun, t.shown) + " after start (SDL and window " + ms(t.begun, t.sdlOpen) +
            ", store and scene " + ms(t.sdlOpen, t.sceneLoaded) + ", its pictures " + ms(t.sceneLoaded, t.ready) +
            " of which " + ms(0, waited) + " waiting for the renderer, first frame " + ms(t.ready, t.shown) +
            "; the renderer was made " + ms(t.begun, t.rendererMade) + " after start)");
}

int Game::Finish() {
  if (finished_) return status_;
  finished_ = true;
  // A start refused early may leave the first scene's files still being read.
  SceneLoader::AwaitParseAhead();
  runner_.reset();
  monkey_.reset();
  engine_.reset();
  if (app_) {
    FileWriter::Flush();
    ProfileSession::End();
    PreferenceStore::Save();
    PreferenceStore::Close();
    Analytics::Close();
  }
  app_.reset();
  return status_;
}

}  // namespace tunas
