// The files the game ships are read through the installed reader: a game whose files are packed
// (as an Android app keeps them) loads its scenes, includes, templates, pictures, fonts and clips
// with nothing of them on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/ShippedFiles.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "tests/audio/WavFile.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

namespace fs = std::filesystem;

// A map in memory plays the package, keyed by the full path the engine asks for. The reader's
// functions look there and nowhere else, and count the reads.
class ShippedFilesTest : public EngineTest {
 protected:
  ShippedFilesTest() {
    // Made as files, then packed into memory and the files taken away.
    fs::path dir = fs::temp_directory_path() / ("tunas-packed-" + std::to_string(::getpid()));
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::create_directories(dir / "sfx");
    WriteWav(dir / "sfx" / "pop.wav", 22050, 1, 11025);
    Pack("app/assets/sfx/pop.wav", dir / "sfx" / "pop.wav");
    // With the folder gone, a load that went round the reader to the disk would find no clip.
    fs::remove_all(dir);
    packed["app/content/art/sky.svg"] = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'/>";
    packed["app/content/data/title.yaml"] = "Selamat datang\n";
    packed["app/content/templates/card.yaml"] = "name: Card\nchildren: [ { name: Face } ]\n";
    packed["app/assets/fonts/andika.ttf"] = "not really a font: only its presence is checked here";
    reader.exists = [this](const std::string& path) { return packed.count(path) > 0; };
    reader.read = [this](const std::string& path, std::string& error) -> std::optional<ShippedFiles::Bytes> {
      // Counted before the lookup, so failed reads count too. Asking whether a file exists does
      // not.
      ++reads[path];
      auto it = packed.find(path);
      if (it == packed.end()) {
        error = "not in the package";
        return std::nullopt;
      }
      return ShippedFiles::Bytes(it->second.begin(), it->second.end());
    };
    // Installed by address, and its functions hold this, so the fixture must stay in place for as
    // long as the reader is installed.
    ShippedFiles::Install(&reader);
    AssetLibrary::Configure("app/content", "app/assets");
  }
  // The body runs before the members are destroyed, so the reader is uninstalled while it and its
  // maps are still there.
  ~ShippedFilesTest() override { ShippedFiles::Install(nullptr); }

  // Copies the file byte for byte, since a stream buffer iterator does not skip white space. A
  // file that cannot be opened is packed as an empty one.
  void Pack(const std::string& name, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    packed[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::map<std::string, std::string> packed;
  std::map<std::string, int> reads;
  ShippedFiles::Reader reader;
};

TEST_F(ShippedFilesTest, AGameWhoseFilesArePackedLoadsWholeThroughTheReader) {
  // The scene is given as text, and what it names comes from the package: sfx:pop is
  // app/assets/sfx/pop.wav, art:sky is app/content/art/sky.svg, and the include is looked up under
  // app/content.
  Load(R"(
objects:
  - name: Title
    components:
      - Text: { text: { include: data/title.yaml }, font: font:andika }
      - AudioSource: { clip: sfx:pop }
  - name: Sky
    components: [ { VectorImage: { sprite: art:sky } } ]
)");
  // The packed text ends in a newline, which the include drops.
  EXPECT_EQ(Find("/Title")->GetComponent<Text>()->text, "Selamat datang");
  EXPECT_TRUE(Find("/Title")->GetComponent<Text>()->font);
  auto clip = Find("/Title")->GetComponent<AudioSource>()->clip;
  ASSERT_TRUE(clip);
  // 11025 samples at 22050 a second make half a second, so the clip was decoded and not merely
  // found.
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  auto sky = Find("/Sky")->GetComponent<VectorImage>()->sprite;
  ASSERT_TRUE(sky);
  std::string error;
  GameObject* card = SceneLoader::LoadTemplate("card", error);
  ASSERT_NE(card, nullptr) << error;
  EXPECT_EQ(card->transform().childCount(), 1);
  // Exactly one read for each: two would mean a file is fetched again needlessly. One that was
  // never asked for reads as 0 from the map and fails too.
  for (const char* file : {"app/content/data/title.yaml", "app/assets/sfx/pop.wav", "app/content/art/sky.svg",
                           "app/content/templates/card.yaml"})
    EXPECT_EQ(reads[file], 1) << file;
}

TEST_F(ShippedFilesTest, AFileThatIsNotPackedIsAClearError) {
  EXPECT_FALSE(ShippedFiles::Exists("app/content/art/none.svg"));
  std::string error;
  EXPECT_FALSE(ShippedFiles::ReadText("app/content/art/none.svg", &error));
  // The reader's own reason reaches the caller unchanged. The scene loader below words its error
  // itself, with the include's name and line and the full path it tried.
  EXPECT_EQ(error, "not in the package");
  EXPECT_EQ(LoadError("objects:\n  - name: A\n    components: [ { Text: { text: { include: data/none.yaml } } } ]\n"),
            "data/none.yaml:1: file not found 'app/content/data/none.yaml'");
}

// The reader the SDL side installs: SDL_RWops over the same paths.
TEST(SdlShippedFiles, TheSdlReaderReadsWholeFilesAndRefusesFoldersAndMissingOnes) {
  TempFolder dir;
  // Large, with a last byte unlike the rest, so a read that stopped early or lost the end would
  // not compare equal.
  std::string big(100000, 'x');
  big[99999] = 'y';
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // it is read. The next line makes an empty file the same way.
  std::ofstream(dir / "big.txt", std::ios::binary) << big;
  std::ofstream(dir / "empty.txt", std::ios::binary);
  SdlServices::Install(true);
  EXPECT_TRUE(ShippedFiles::Exists(dir / "big.txt"));
  EXPECT_EQ(ShippedFiles::ReadText(dir / "big.txt"), big);
  // Zero bytes is a valid result and must not be taken for a failed read.
  EXPECT_EQ(ShippedFiles::ReadText(dir / "empty.txt"), "");
  EXPECT_FALSE(ShippedFiles::Exists(dir / "none.txt"));
  EXPECT_FALSE(ShippedFiles::Exists(dir.path().string())) << "a folder is no file";
  std::string error;
  EXPECT_FALSE(ShippedFiles::ReadBytes(dir / "none.txt", &error));
  // A search allowed to match only at position 0 tests for a prefix. What follows the path is the
  // system's own wording, which differs between platforms.
  EXPECT_EQ(error.rfind("cannot open " + (dir / "none.txt") + ": ", 0), 0u) << error;
  SdlServices::Uninstall();
}

}  // namespace
}  // namespace tunas::test
