// Where the program looks for its content and assets: --content-dir, then beside the program (an
// installed game), then the source tree and build tree it was built from.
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

TEST_F(GameFolders, AnInstalledGameUsesWhatLiesBesideIt) {
  MakeContent(dir / "content");
  fs::create_directories(dir / "assets");
  Game::Folders f;
  std::string error;
  ASSERT_TRUE(Game::FindFolders(Options{}, dir.string() + "/", f, error)) << error;
  EXPECT_EQ(f.content, (dir / "content").string());
  EXPECT_EQ(f.assets, (dir / "assets").string());
}

TEST_F(GameFolders, OtherwiseTheTreesItWasBuiltFrom) {
  Game::Folders f;
  std::string error;
  ASSERT_TRUE(Game::FindFolders(Options{}, dir.string() + "/", f, error)) << error;
  EXPECT_EQ(fs::path(f.content), fs::path(TUNAS_CONTENT_DIR).lexically_normal());
  EXPECT_EQ(fs::path(f.assets), fs::path(TUNAS_ASSET_DIR).lexically_normal());
}

TEST_F(GameFolders, TheContentDirOptionWinsAndMustHoldABuildList) {
  MakeContent(dir / "content");
  MakeContent(dir / "mine");
  Options o;
  o.contentDir = (dir / "mine").string();
  Game::Folders f;
  std::string error;
  ASSERT_TRUE(Game::FindFolders(o, dir.string() + "/", f, error)) << error;
  EXPECT_EQ(f.content, (dir / "mine").string());

  o.contentDir = (dir / "empty").string();
  EXPECT_FALSE(Game::FindFolders(o, dir.string() + "/", f, error));
  EXPECT_EQ(error, "no content in '" + o.contentDir + "' (it has no build.yaml)");
}

}  // namespace
}  // namespace tunas::test
