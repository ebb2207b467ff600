// Where the program looks for its content and assets: --content-dir and --asset-dir, else one
// place relative to the program, the same in the build tree and an installed copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Game.h"

namespace tunas::test {
namespace {

namespace fs = std::filesystem;

class GameFolders : public ::testing::Test {
 protected:
  GameFolders() {
    std::string pattern = (fs::temp_directory_path() / "tunas-folders-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~GameFolders() override { fs::remove_all(dir); }
  void MakeContent(const fs::path& at) {
    fs::create_directories(at);
    std::ofstream(at / "build.yaml") << "scenes: []\n";
  }
  fs::path dir;
};

// The program in PREFIX/bin, its content and assets in PREFIX/share/tunas, as installed.
TEST_F(GameFolders, TheProgramFindsItsDataFromItsOwnFolder) {
  const fs::path data = (dir / "bin" / TUNAS_DATA_FROM_PROGRAM).lexically_normal();
  MakeContent(data / "content");
  fs::create_directories(data / "assets");
  Game::Folders f;
  std::string error;
  ASSERT_TRUE(Game::FindFolders(Options{}, (dir / "bin").string() + "/", f, error)) << error;
  EXPECT_EQ(f.content, (data / "content").string());
  EXPECT_EQ(f.assets, (data / "assets").string());
  EXPECT_EQ(data, dir / "share" / "tunas");

  fs::remove_all(data);
  EXPECT_FALSE(Game::FindFolders(Options{}, (dir / "bin").string() + "/", f, error));
  EXPECT_EQ(error, "cannot find the game's content (a folder with build.yaml at '" + (data / "content").string() +
                       "'); give it with --content-dir");
}

// Options name folders from the working folder and come back absolute, so that nothing later
// joins them to a folder a second time.
TEST_F(GameFolders, TheFolderOptionsWinAndAreReadFromTheWorkingFolder) {
  MakeContent(dir / "mine");
  fs::create_directories(dir / "made");
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  Options o;
  o.contentDir = "mine";
  o.assetDir = "./made";
  Game::Folders f;
  std::string error;
  bool found = Game::FindFolders(o, "/nowhere/bin/", f, error);
  fs::current_path(saved);
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(f.content, (dir / "mine").string());
  EXPECT_EQ(f.assets, (dir / "made").string());
}

TEST_F(GameFolders, AFolderOptionThatHoldsNoGameIsRefused) {
  MakeContent(dir / "mine");
  struct Case {
    std::string content, assets, error;
  };
  const Case cases[] = {
      {(dir / "empty").string(), "", "no content in '" + (dir / "empty").string() + "' (it has no build.yaml)"},
      {(dir / "mine").string(), (dir / "none").string(), "no assets in '" + (dir / "none").string() + "' (not a folder)"},
      {(dir / "mine").string(), (dir / "mine" / "build.yaml").string(),
       "no assets in '" + (dir / "mine" / "build.yaml").string() + "' (not a folder)"},
  };
  for (const Case& c : cases) {
    Options o;
    o.contentDir = c.content;
    o.assetDir = c.assets;
    Game::Folders f;
    std::string error;
    EXPECT_FALSE(Game::FindFolders(o, dir.string() + "/", f, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tunas::test
