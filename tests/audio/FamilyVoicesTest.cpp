/*
 * Keeps, resets and rereads a family's own recordings in real folders and checks which file the
 * voice names then lead to. The folder of the open PreferenceStore decides whose recordings count,
 * so a store must be open before a take can be kept. Keep writes a numbered WAV file there,
 * AssetLibrary::Resolve prefers it to the built-in voice, and Reset removes it so that the
 * built-in one is found again. Install reads the folder afresh, which stands for a new start of
 * the program. The tests look at the files on disk as well as at the resolved paths, since a take
 * that is no longer used must also be gone.
 */
#include "audio/FamilyVoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/PlayAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/reflect/TypeOf.h"
#include "platform/services/Files.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// Holds two profile folders, a and b, inside one temporary folder. Tests begin with a's store open
// and reach the other child by opening b's.
class FamilyVoicesTest : public test::EngineTest {
 protected:
  FamilyVoicesTest() {
    fs::create_directories(dir.path() / "a");
    fs::create_directories(dir.path() / "b");
    EXPECT_TRUE(PreferenceStore::Open(dir / "a"));
  }
  // The destructor's body runs before the members are destroyed, so the store is closed while its
  // folder `dir` still exists.
  ~FamilyVoicesTest() override { PreferenceStore::Close(); }

  std::string Voices(const std::string& profile = "a") { return (dir.path() / profile / FamilyVoices::kFolder).string(); }
  std::vector<std::string> Files(const std::string& profile = "a") {
    std::vector<std::string> out;
    // With an error code a missing folder gives an empty list instead of an exception, which is
    // the case before the first take is kept.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Voices(profile), ec)) out.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting lets tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
  }
  // 2205 samples at 22050 Hz are 0.1 s. They all have the same value, so any one of them can be
  // checked after decoding.
  static std::vector<float> Tone(float amplitude) { return std::vector<float>(2205, amplitude); }
  static std::string Resolved(const std::string& name) { return AssetLibrary::Resolve("voice", name).value_or(""); }

  test::TempFolder dir;
};

TEST_F(FamilyVoicesTest, AKeptTakeIsTheVoiceUntilItIsReset) {
  // Taken before the first Keep, as the path that Reset must bring back.
  const std::string builtIn = Resolved("huruf_a");
  ASSERT_NE(builtIn.find("assets/voice/huruf_a."), std::string::npos) << builtIn;
  std::string error;
  ASSERT_TRUE(FamilyVoices::Keep("huruf_a", Tone(0.5f), 22050, error)) << error;
  EXPECT_EQ(Files(), std::vector<std::string>{"huruf_a-1.wav"});  // no temporary file beside it
  EXPECT_EQ(Resolved("huruf_a"), Voices() + "/huruf_a-1.wav");
  EXPECT_EQ(Resolved("huruf_b"), AssetLibrary::Resolve("voice", "huruf_b").value());
  auto bytes = Files::ReadBytes(Voices() + "/huruf_a-1.wav");
  ASSERT_TRUE(bytes);
  auto sound = WavCodec::Decode(*bytes, error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->samples.size(), 2205u);
  EXPECT_NEAR(sound->samples[100], 0.5f, 1e-4f);

  // A new take gets a new name (the mixer keeps decoded clips by file); the one before goes.
  ASSERT_TRUE(FamilyVoices::Keep("huruf_a", Tone(0.25f), 22050, error)) << error;
  EXPECT_EQ(Files(), std::vector<std::string>{"huruf_a-2.wav"});
  EXPECT_EQ(Resolved("huruf_a"), Voices() + "/huruf_a-2.wav");
  // The clip is named after its file, take number included, so code that compares clip names sees
  // "huruf_a-2" and not "huruf_a".
  EXPECT_EQ(AudioClip::Load(Resolved("huruf_a"))->name, "huruf_a-2");

  ASSERT_TRUE(FamilyVoices::Reset("huruf_a", error)) << error;
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Resolved("huruf_a"), builtIn);
  EXPECT_TRUE(Log::Contains("FamilyVoices: huruf_a has the built-in voice again"));
  EXPECT_TRUE(FamilyVoices::Reset("huruf_a", error));  // nothing left to reset is no failure
}

TEST_F(FamilyVoicesTest, EachChildHasTheRecordingsOfTheirOwnFolder) {
  std::string error;
  ASSERT_TRUE(FamilyVoices::Keep("merah", Tone(0.5f), 22050, error)) << error;
  ASSERT_TRUE(PreferenceStore::Open(dir / "b"));
  EXPECT_FALSE(FamilyVoices::Has("merah"));
  // A path outside the temporary folder means that b hears the built-in voice and not a's take.
  EXPECT_EQ(Resolved("merah").find(dir.path().string()), std::string::npos);
  // Changing stores leaves the files alone, so a's take is found again without a new Keep.
  ASSERT_TRUE(PreferenceStore::Open(dir / "a"));
  EXPECT_TRUE(FamilyVoices::Has("merah"));
  // Without a data folder (a store in memory) nothing is kept and nothing is found.
  PreferenceStore::Close();
  EXPECT_FALSE(FamilyVoices::Has("merah"));
  EXPECT_FALSE(FamilyVoices::Keep("merah", Tone(0.5f), 22050, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FamilyVoicesTest, ADamagedRecordingIsKeptAsideAndTheBuiltInVoicePlays) {
  const std::string builtIn = Resolved("bagus");
  // No Keep has run in this test, so the folder has to be made by hand.
  fs::create_directories(Voices());
  std::string error;
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"garbage", "this is not a sound"},
      {"cut short", std::string(reinterpret_cast<const char*>(WavCodec::Encode(Tone(0.5f), 22050).data()), 200)},
      {"empty", ""},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    // Each round must produce the message itself, not find the one from the round before.
    Log::Clear();
    ASSERT_TRUE(Files::WriteAtomic(Voices() + "/bagus-4.wav", d.bytes));
    FamilyVoices::Install();  // read the folder again, as at the next start
    // By the time this answers, the bad file has been noticed, reported and renamed, as the next
    // checks show.
    EXPECT_EQ(Resolved("bagus"), builtIn);
    EXPECT_TRUE(Log::Contains("FamilyVoices: the recording of bagus cannot be read"));
    EXPECT_FALSE(fs::exists(Voices() + "/bagus-4.wav"));
    EXPECT_EQ(Files().size(), 1u);  // kept aside as bagus-4.wav.rosak-..., never deleted
    EXPECT_NE(Files()[0].find("bagus-4.wav.rosak-"), std::string::npos);
    EXPECT_EQ(Resolved("bagus"), builtIn);  // and said once
    // The renamed file has to go, or the next round would count two files instead of one.
    for (auto& f : Files()) fs::remove(Voices() + "/" + f);
  }
}

TEST_F(FamilyVoicesTest, AFailedWriteKeepsTheRecordingBefore) {
  std::string error;
  ASSERT_TRUE(FamilyVoices::Keep("hai", Tone(0.5f), 22050, error));
  // A folder where the new file should go: the rename over it fails, as on a full or broken disk.
  fs::create_directories(Voices() + "/hai-2.wav");
  // Take 1 exists, so this one would become hai-2.wav, the name that is blocked. Take 1 must still
  // resolve afterwards, so it may be deleted only once the new file is in place.
  EXPECT_FALSE(FamilyVoices::Keep("hai", Tone(0.25f), 22050, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Resolved("hai"), Voices() + "/hai-1.wav");
  EXPECT_TRUE(FamilyVoices::Keep("hai", {}, 22050, error) == false && !error.empty());
  // The name becomes part of a file path, and this one would lead out of the voices folder.
  EXPECT_FALSE(FamilyVoices::Keep("../hai", Tone(0.5f), 22050, error));
}

TEST_F(FamilyVoicesTest, AtStartTheNewestTakeOfANameIsUsedAndLeftoversGo) {
  fs::create_directories(Voices() + "/cubaan");
  for (const char* f : {"/huruf_b-1.wav", "/huruf_b-3.wav", "/cubaan/cubaan-huruf_b-7.wav"})
    ASSERT_TRUE(Files::WriteAtomic(Voices() + f, WavCodec::Encode(Tone(0.5f), 22050)));
  ASSERT_TRUE(Files::WriteAtomic(Voices() + "/nota.txt", std::string("milik ibu")));
  FamilyVoices::Install();
  EXPECT_EQ(Resolved("huruf_b"), Voices() + "/huruf_b-3.wav");
  // Take 3 beats take 1, which is deleted along with the cubaan folder. The text file is no
  // recording and stays.
  EXPECT_EQ(Files(), (std::vector<std::string>{"huruf_b-3.wav", "nota.txt"}));
}

TEST_F(FamilyVoicesTest, TemplatesAreBuiltAgainWithTheFamilysVoice) {
  std::string error;
  // Loads the template afresh at each call and gives the name of the clip it holds, or "?" if the
  // template, the component or the clip is missing.
  auto cubaLagi = [&] {
    GameObject* answer = SceneLoader::LoadTemplate("kuiz_jawapan_huruf", error);
    auto* player = answer ? answer->GetComponent<PlayAudio>() : nullptr;
    return player && player->audioCubaLagi ? player->audioCubaLagi->name : "?";
  };
  EXPECT_EQ(cubaLagi(), "cuba_lagi");
  ASSERT_TRUE(FamilyVoices::Keep("cuba_lagi", Tone(0.5f), 22050, error));
  // The template was already loaded once with the built-in clip, so a result kept from that load
  // would give the old name here.
  EXPECT_EQ(cubaLagi(), "cuba_lagi-1");
  ASSERT_TRUE(FamilyVoices::Reset("cuba_lagi", error));
  EXPECT_EQ(cubaLagi(), "cuba_lagi");
}

TEST_F(FamilyVoicesTest, AClipLoadedBeforeTheRecordingIsFoundAgain) {
  // What an object made at the start (the play-time keeper) holds, and asks after when it speaks.
  const TypeDesc& clipType = *TypeOf<std::shared_ptr<AudioClip>>();
  auto held = std::static_pointer_cast<AudioClip>(AssetLibrary::Load(clipType, Resolved("masa_hampir_tamat")));
  ASSERT_TRUE(held);
  // With no recording made, the very same clip object comes back, not a second copy of it.
  EXPECT_EQ(AssetLibrary::Again(clipType, held), held);
  std::string error;
  ASSERT_TRUE(FamilyVoices::Keep("masa_hampir_tamat", Tone(0.5f), 22050, error));
  auto family = std::static_pointer_cast<AudioClip>(AssetLibrary::Again(clipType, held));
  ASSERT_TRUE(family);
  EXPECT_EQ(family->name, "masa_hampir_tamat-1");
  ASSERT_TRUE(FamilyVoices::Reset("masa_hampir_tamat", error));
  // Asking with the family's clip leads back to the built-in one, and to the same object as at the
  // start.
  EXPECT_EQ(AssetLibrary::Again(clipType, family), held);
  EXPECT_EQ(AssetLibrary::Again(clipType, nullptr), nullptr);
}

}  // namespace
}  // namespace tunas
