// The fixture every engine and game test stands on: a fresh engine with every type registered, the
// content and asset folders configured, an empty log, a fixed step of 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/RegisterAll.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas::test {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr std::int64_t kEpochMs = 1'766'570'400'000;  // 24 Dec 2026, 10:00 UTC

  EngineTest() {
    RegisterAll(Registry::Get());
    AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
    Log::SetEcho(false);
    Log::Clear();
    Input::Reset();
    PreferenceStore::Close();  // each test starts from an empty store in memory
    WallClock::FollowGameTime(kEpochMs);  // calendar time runs with the fixed step
    engine = std::make_unique<Engine>();
    InstallSystems(*engine);
  }
  ~EngineTest() override { engine.reset(); }

  // Builds a scene from inline YAML and makes it active; fails the test on a load error.
  Scene& Load(const std::string& yaml, const std::string& name = "test") {
    auto result = SceneLoader::LoadText(yaml, name);
    if (!result.scene) {
      ADD_FAILURE() << result.error;
      engine->ActivateScene(std::make_unique<Scene>(name));
    } else {
      engine->ActivateScene(std::move(result.scene));
    }
    return engine->activeScene();
  }
  // The load error of inline YAML (empty when it loads).
  static std::string LoadError(const std::string& yaml) { return SceneLoader::LoadText(yaml).error; }

  // A build list of inline scenes, {name, yaml} in build order, loaded through the engine's normal path.
  void UseScenes(std::vector<std::pair<std::string, std::string>> scenes) {
    std::vector<BuildEntry> list;
    for (auto& s : scenes) list.push_back({s.first, s.first});
    engine->SetBuildList(std::move(list));
    engine->SetSceneSource([scenes](const BuildEntry& entry, int index, std::string& error) {
      for (auto& s : scenes)
        if (s.first == entry.name) {
          auto result = SceneLoader::LoadText(s.second, entry.name, entry.name + ".yaml");
          error = result.error;
          if (result.scene) result.scene->SetIdentity(entry.name, index);
          return std::move(result.scene);
        }
      error = "no such scene";
      return std::unique_ptr<Scene>();
    });
  }

  // Input fed before a step is that frame's input; each step clears it for the next, as the
  // backend's event pump does.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine->Step(kStep);
      Input::BeginFrame();
    }
  }
  void RunFor(double seconds) {
    std::int64_t end = Time::timeUs() + std::llround(seconds * 1e6);
    while (Time::timeUs() < end && !Application::quitRequested()) Step();
  }
  // A key pressed down in the next frame and released after it.
  void PressKey(Key key) {
    Input::FeedKey(key, true);
    Step();
    Input::FeedKey(key, false);
  }

  GameObject* Find(const std::string& path) { return engine->activeScene().FindByPath(path); }

  std::unique_ptr<Engine> engine;
};

}  // namespace tunas::test
