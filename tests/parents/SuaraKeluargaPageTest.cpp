/*
 * Checks the page where a family records its own voices, first its data and then its behaviour.
 * The list test compares the two YAML files with each other and needs no engine. The page test
 * loads the real scene over a preference store in a temporary folder, then calls the page's
 * methods as its buttons would and reads back tiles, labels and played clips. Its steps build on
 * each other: the recording kept for hijau is what the later play and reset act on.
 */
#include "parents/SuaraKeluargaPage.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <map>

#include "audio/FamilyVoices.h"
#include "parents/VoiceRecorder.h"
#include "platform/audio/SilentAudio.h"
#include "platform/ui/Text.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {

TEST(SuaraKeluargaListTest, EveryVoiceOfTheGameIsOnThePageOnce) {
  YAML::Node voices = YAML::LoadFile(std::string(TUNAS_CONTENT_DIR) + "/data/suara.yaml");
  YAML::Node groups = YAML::LoadFile(std::string(TUNAS_CONTENT_DIR) + "/data/suara_keluarga.yaml");
  std::map<std::string, int> listed;
  for (const auto& g : groups) {
    EXPECT_GT(g["items"].size(), 0u) << g["title"].as<std::string>();
    for (const auto& item : g["items"]) {
      ++listed[item["voice"].as<std::string>()];
      EXPECT_FALSE(item["label"].as<std::string>().empty()) << item["voice"].as<std::string>();
    }
  }
  for (const auto& v : voices) {
    const std::string name = v.first.as<std::string>();
    // A voice missing from the page is created here with a count of 0 and fails, and one listed
    // twice fails with 2. Erasing the name afterwards leaves in the map just those entries that
    // match no voice.
    EXPECT_EQ(listed[name], 1) << name;
    listed.erase(name);
  }
  for (const auto& [name, count] : listed) ADD_FAILURE() << name << " is listed but is no voice of the game";
}

class SuaraKeluargaPageTest : public test::EngineTest {
 protected:
  // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
  // constructor. The store is opened before the scene is loaded.
  SuaraKeluargaPageTest() {
    EXPECT_TRUE(PreferenceStore::Open(dir.path().string()));
    auto result = SceneLoader::LoadFile("scenes/suara_keluarga.yaml", "suara keluarga");
    EXPECT_TRUE(result.scene) << result.error;
    if (result.scene) engine->ActivateScene(std::move(result.scene));
    Step(2);
    page = Find("/_SCRIPTS_")->GetComponent<SuaraKeluargaPage>();
  }
  // The body runs before the members are destroyed, so the store is closed while its temporary
  // folder still exists.
  ~SuaraKeluargaPageTest() override { PreferenceStore::Close(); }

  int ShownTiles() {
    int n = 0;
    for (auto& s : page->slots) n += s->activeInHierarchy();
    return n;
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }

  test::TempFolder dir;
  SuaraKeluargaPage* page = nullptr;
};

TEST_F(SuaraKeluargaPageTest, GroupsArePagedAndTheChosenVoiceIsPlayedRecordedAndReset) {
  ASSERT_TRUE(page);
  EXPECT_EQ(ShownTiles(), 26);  // the letters on one page
  EXPECT_EQ(TextOf("/Canvas/Panel/Page"), "Halaman 1 / 1");
  EXPECT_EQ(TextOf("/Canvas/Panel/Grid/Slot25/Label"), "Z z");

  page->ShowGroup(4);  // the syllables, 27 a page
  const int syllables = static_cast<int>(page->groups[4].items.size());
  // Rounds up: 54 syllables would give 80 / 27 = 2 pages, 55 would give 81 / 27 = 3.
  const int pages = (syllables + 26) / 27;
  EXPECT_EQ(ShownTiles(), 27);
  EXPECT_FALSE(Find("/Canvas/Panel/BtnPrevious")->activeInHierarchy());
  for (int p = 1; p < pages; ++p) page->NextPage();
  page->NextPage();  // past the last page: stays
  EXPECT_EQ(page->page(), pages - 1);
  EXPECT_EQ(ShownTiles(), syllables - 27 * (pages - 1));
  EXPECT_FALSE(Find("/Canvas/Panel/BtnNext")->activeInHierarchy());
  // Slot 26 is the last of the 27, so the last page must not be full for this to hit an empty
  // tile. The choice stays on the first item of that page, which paging had selected.
  page->Select(26);  // an empty tile chooses nothing
  EXPECT_EQ(page->chosen()->voice, page->groups[4].items[static_cast<size_t>(27 * (pages - 1))].voice);
  page->PreviousPage();
  EXPECT_EQ(page->page(), pages - 2);

  page->ShowGroup(2);  // the colours
  page->Select(3);
  EXPECT_EQ(page->chosen()->voice, "hijau");
  EXPECT_EQ(TextOf("/Canvas/Panel/Bar/Selected"), "Warna: hijau");
  EXPECT_FALSE(Find("/Canvas/Panel/Bar/BtnReset")->activeInHierarchy());
  page->Play();
  EXPECT_EQ(SilentAudio::Get().PlaysOf("hijau").size(), 1u);

  std::string error;
  // A tenth of a second of sound: 2205 samples at 22050 a second. It is stored without going
  // through the page, so Refresh has to run before the marks are read.
  ASSERT_TRUE(FamilyVoices::Keep("hijau", std::vector<float>(2205, 0.3f), 22050, error));
  page->Refresh();
  EXPECT_EQ(TextOf("/Canvas/Panel/Grid/Slot3/Mark"), "keluarga");
  EXPECT_EQ(TextOf("/Canvas/Panel/Bar/Voice"), "Suara keluarga");
  EXPECT_TRUE(Find("/Canvas/Panel/Bar/BtnReset")->activeInHierarchy());
  page->Play();  // what the game says now
  // The family recording plays under a clip name of its own, so its plays are counted apart from
  // those of the built-in hijau.
  EXPECT_EQ(SilentAudio::Get().PlaysOf("hijau-1").size(), 1u);

  page->Record();
  EXPECT_TRUE(Find("/Canvas/Recorder")->activeInHierarchy());
  Find("/_SCRIPTS_")->GetComponent<VoiceRecorder>()->Cancel();

  page->ResetVoice();
  EXPECT_FALSE(FamilyVoices::Has("hijau"));
  EXPECT_EQ(TextOf("/Canvas/Panel/Grid/Slot3/Mark"), "");
  EXPECT_FALSE(Find("/Canvas/Panel/Bar/BtnReset")->activeInHierarchy());
}

}  // namespace
}  // namespace tunas
