// The host drives the game a frame at a time: native loops, a browser hands Frame to its own
// callback. In the background no frame moves, sounds or draws, and the store is flushed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(GameFrameTest, TheBackgroundHoldsTheGameAndFlushesTheStoreUntilItComesBack) {
  test::TempFolder data;
  Log::SetEcho(false);
  Options options;
  options.headless = true;
  options.dataDir = data.path().string();
  options.contentDir = TUNAS_CONTENT_DIR;
  Game game(options);
  game.SetJournal(PreferenceStore::Journal::WalExclusive);  // as where shared memory cannot be had
  ASSERT_TRUE(game.Start());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Frame());
  const std::string store = PreferenceStore::path();  // the first child's, under profiles/
  PreferenceStore::SetInt("Total Star Collected", 6);
  EXPECT_GT(fs::file_size(store + "-wal"), 0u);

  // A hidden tab, a phone's app switch and a minimised window each send the game away.
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
    const auto frames = Time::frameCount();
    const float time = Time::time();
    PushWindowEvent(away);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(game.Frame());
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(Time::time(), time);
    EXPECT_TRUE(SilentAudio::Get().suspended());
    EXPECT_EQ(fs::file_size(store + "-wal"), 0u);  // folded into the main file

    PushWindowEvent(away == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(game.Frame());
    EXPECT_EQ(Time::frameCount(), frames + 1);
    EXPECT_FALSE(SilentAudio::Get().suspended());
  }
  EXPECT_EQ(game.idleFrames(), 8);
  EXPECT_FALSE(fs::exists(store + "-shm"));

  Application::Quit();
  EXPECT_FALSE(game.Frame());
  EXPECT_EQ(game.Finish(), 0);
  EXPECT_FALSE(game.Frame());  // a finished game runs no more frames
  PreferenceStore::Open(fs::path(store).parent_path().string());
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 6);
  PreferenceStore::Close();
}

// A game that cannot start says why through its status and runs no frame.
TEST(GameFrameTest, AGameThatCannotStartRunsNoFrame) {
  test::TempFolder data;
  Options options;
  options.headless = true;
  options.dataDir = data.path().string();
  options.contentDir = TUNAS_CONTENT_DIR;
  options.scene = "no such scene";
  Game game(options);
  EXPECT_FALSE(game.Start());
  EXPECT_FALSE(game.Frame());
  EXPECT_EQ(game.Finish(), 1);
}

}  // namespace
}  // namespace tunas
