/*
 * Runs profiles against a real temporary folder in which several children share one data folder,
 * each with a store and paintings of its own under profiles/. ProfileStore and PreferenceStore are
 * called as statics, so their state outlives a test unless it is closed. Open finds or makes the
 * profiles, Use points PreferenceStore at one child's store, and the plain reads and writes that
 * follow land there. Close followed by Open stands for a restart and shows what really reached the
 * files.
 */
#include "platform/prefs/ProfileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Files.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

class ProfileStoreTest : public ::testing::Test {
 protected:
  ProfileStoreTest() {
    // mkdtemp overwrites the six X's in this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/tunas-profiles-XXXXXX";
    dir = mkdtemp(name) ? name : "";
    Log::SetEcho(false);
    Log::Clear();
  }
  // Both stores close before the folder goes, so no database file in it is still open. The
  // error_code overload keeps a failed delete from throwing out of the destructor.
  ~ProfileStoreTest() override {
    ProfileStore::Close();
    PreferenceStore::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Parent folders are made first because ofstream does not create them. The temporary stream
  // closes at the end of its statement, so the file is complete on return.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A data folder as the game kept it before profiles: a store with progress, paintings beside it
  // and the device's analytics file.
  void WriteOldDataFolder() {
    ASSERT_TRUE(PreferenceStore::Open(dir));
    PreferenceStore::SetInt("Total Star Collected", 42);
    PreferenceStore::SetInt("Hat Skin Id 2", 1);
    PreferenceStore::SetInt("Current Hat Skin Id", 2);
    PreferenceStore::SetInt("High Score Pecahkan Belon", 300);
    PreferenceStore::SetString("High Score Name Pecahkan Belon", "Aisyah");
    PreferenceStore::SetFloat("Music Volume", 0.25f);
    PreferenceStore::Close();  // the -wal may still hold rows: it must travel with the store
    Write(fs::path(dir) / "mewarna/ikan.png", "thumbnail");
    Write(fs::path(dir) / "mewarna/ikan_work.png", "work");
    Write(fs::path(dir) / "menulis/a.png", "letter");
    Write(fs::path(dir) / "analytics.jsonl", "{}\n");
  }
  // Reads whichever store is open, so the caller must first Use the profile it means.
  void ExpectOldProgress() {
    EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 42);
    EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 2"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 2);
    EXPECT_EQ(PreferenceStore::GetInt("High Score Pecahkan Belon"), 300);
    EXPECT_EQ(PreferenceStore::GetString("High Score Name Pecahkan Belon"), "Aisyah");
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Music Volume"), 0.25f);
  }
  std::string dir;
};

TEST_F(ProfileStoreTest, AnOlderDataFolderBecomesTheFirstProfileWithEveryStarItemScoreAndPainting) {
  WriteOldDataFolder();
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_EQ(ProfileStore::all().size(), 1u);
  EXPECT_EQ(ProfileStore::all()[0].name, "Anak 1");
  ASSERT_TRUE(ProfileStore::Use(1));
  EXPECT_EQ(PreferenceStore::path(), (fs::path(dir) / "profiles/1/prefs.sqlite3").string());
  ExpectOldProgress();
  const fs::path mine = fs::path(dir) / "profiles/1";
  EXPECT_EQ(*Files::ReadText((mine / "mewarna/ikan.png").string()), "thumbnail");
  EXPECT_EQ(*Files::ReadText((mine / "mewarna/ikan_work.png").string()), "work");
  EXPECT_EQ(*Files::ReadText((mine / "menulis/a.png").string()), "letter");
  EXPECT_TRUE(fs::exists(fs::path(dir) / "analytics.jsonl"));  // the device's, not a child's
  EXPECT_FALSE(fs::exists(fs::path(dir) / "prefs.sqlite3"));
  EXPECT_TRUE(Log::Contains("is now profile 1 (Anak 1)"));

  // Opened again, nothing moves twice and nothing is lost.
  ProfileStore::Close();
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_TRUE(ProfileStore::Use(1));
  EXPECT_EQ(ProfileStore::all().size(), 1u);
  ExpectOldProgress();
}

TEST_F(ProfileStoreTest, AnUpgradeCutShortGoesOnAtTheNextStart) {
  WriteOldDataFolder();
  // Killed after the store moved but before the paintings and the name did.
  const fs::path staged = fs::path(dir) / "profiles/1.new";
  // The move is staged in 1.new. With the store already there and the paintings still in the old
  // folder, Open has to finish from both places and leave only profiles/1.
  fs::create_directories(staged);
  // The -wal and -shm files are SQLite's companions and may be absent after a clean close, hence
  // the check before each rename.
  for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
    if (fs::exists(fs::path(dir) / f)) fs::rename(fs::path(dir) / f, staged / f);
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_TRUE(ProfileStore::Use(1));
  ExpectOldProgress();
  EXPECT_TRUE(fs::exists(fs::path(dir) / "profiles/1/mewarna/ikan_work.png"));
  EXPECT_FALSE(fs::exists(staged));
}

TEST_F(ProfileStoreTest, EachChildReadsOnlyItsOwnStoreAndFiles) {
  WriteOldDataFolder();
  ASSERT_TRUE(ProfileStore::Open(dir));
  std::string error;
  int second = ProfileStore::Add("Amin", "kucing", "merah", error);
  // Add returns the new id, or 0 with a message in error. Id 1 already belongs to the migrated
  // child, so a valid one here is above 1.
  ASSERT_GT(second, 1) << error;
  ASSERT_TRUE(ProfileStore::Use(second));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
  EXPECT_FALSE(PreferenceStore::HasKey("High Score Name Pecahkan Belon"));
  PreferenceStore::SetInt("Total Star Collected", 7);
  EXPECT_EQ(fs::path(PreferenceStore::path()).parent_path(), fs::path(ProfileStore::FolderOf(second)));
  ASSERT_TRUE(ProfileStore::Use(1));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 42);

  // Read back from the files, after a restart.
  ProfileStore::Close();
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_EQ(ProfileStore::all().size(), 2u);
  const Profile* amin = ProfileStore::Find(second);
  ASSERT_NE(amin, nullptr);
  EXPECT_EQ(amin->name, "Amin");
  EXPECT_EQ(amin->picture, "kucing");
  EXPECT_EQ(amin->colour, "merah");
  ASSERT_TRUE(ProfileStore::Use(second));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 7);
}

TEST_F(ProfileStoreTest, ASharedMomentFollowsTheChildWhoSwitchesWhenItIsLater) {
  ASSERT_TRUE(ProfileStore::Open(dir));
  // Marks one key as shared, so Use carries the later value across. Traced below: child 1 writes
  // 5000 and the second gets it; the second writes 9000 and child 1 gets it; child 1 then writes
  // 100, but the second keeps its 9000.
  ProfileStore::ShareLatest("Lock Until");
  std::string error;
  int second = ProfileStore::Add("Amin", "", "", error);
  ASSERT_TRUE(ProfileStore::Use(1));
  PreferenceStore::SetString("Lock Until", "5000");
  ASSERT_TRUE(ProfileStore::Use(second));
  EXPECT_EQ(PreferenceStore::GetString("Lock Until"), "5000");
  PreferenceStore::SetString("Lock Until", "9000");
  ASSERT_TRUE(ProfileStore::Use(1));
  EXPECT_EQ(PreferenceStore::GetString("Lock Until"), "9000");
  PreferenceStore::SetString("Lock Until", "100");  // an earlier moment never replaces a later one
  ASSERT_TRUE(ProfileStore::Use(second));
  EXPECT_EQ(PreferenceStore::GetString("Lock Until"), "9000");
  EXPECT_FALSE(PreferenceStore::HasKey("Total Star Collected"));  // nothing else travels
}

TEST_F(ProfileStoreTest, ARemovedProfileIsKeptAsideAndTheLastOneStays) {
  ASSERT_TRUE(ProfileStore::Open(dir));
  std::string error;
  int second = ProfileStore::Add("Amin", "", "", error);
  ASSERT_TRUE(ProfileStore::Use(second));
  PreferenceStore::SetInt("Total Star Collected", 9);
  // The profile being removed is the one in use, which makes this the case where Remove must also
  // switch to another child.
  ASSERT_TRUE(ProfileStore::Remove(second, error)) << error;
  EXPECT_EQ(ProfileStore::current()->id, 1);  // the child playing moved to one still there
  EXPECT_EQ(ProfileStore::all().size(), 1u);

  fs::path aside;
  for (const auto& e : fs::directory_iterator(fs::path(dir) / "profiles"))
    if (e.path().filename().string().starts_with(std::to_string(second) + ".removed-")) aside = e.path();
  ASSERT_FALSE(aside.empty());
  // The kept folder is opened as an ordinary store, without ProfileStore, to show that the 9 stars
  // are still readable.
  ASSERT_TRUE(PreferenceStore::Open(aside.string()));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 9);
  PreferenceStore::Close();

  EXPECT_FALSE(ProfileStore::Remove(1, error));
  EXPECT_FALSE(error.empty());
  // A new child never takes the removed one's id, so its folder is never mixed up with the kept one.
  EXPECT_GT(ProfileStore::Add("Siti", "", "", error), second);
}

TEST_F(ProfileStoreTest, NamesThatCannotBeShownOrStoredSafelyAreRefusedWithAMessage) {
  ASSERT_TRUE(ProfileStore::Open(dir));
  // Some literals are split after an escape because a hex escape takes every hex digit that
  // follows: "\x01b" would be one escape and not a control character and a b.
  const std::string refused[] = {
      "",
      "   ",
      "abcdefghijklmnopqrstu",  // 21 characters
      std::string("a\x01" "b"),
      "a\nb",
      "a\x7f",
      "\xe2\x80\xae" "niamA",  // right-to-left override
      "a\xe2\x81\xa6" "b",     // left-to-right isolate
      "\xff\xfe",
      "\xc0\xaf",  // overlong '/'
      "Anak 1",    // already a child's name
  };
  for (const std::string& name : refused) {
    std::string error;
    EXPECT_EQ(ProfileStore::Add(name, "", "", error), 0) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_EQ(ProfileStore::all().size(), 1u);

  // Five names and the first child make six, which fills the list to kMaxProfiles. The last has
  // exactly 20 letters, the longest length accepted, one short of the refused one above.
  const std::string kept[] = {"Aisyah", "  Nur Iman  ", "李小龍", "Zoë \xf0\x9f\x98\x80", "abcdefghijklmnopqrst"};
  for (const std::string& name : kept) {
    std::string error;
    int id = ProfileStore::Add(name, "", "", error);
    EXPECT_GT(id, 0) << name << ": " << error;
  }
  ASSERT_EQ(ProfileStore::all().size(), ProfileStore::kMaxProfiles);
  // Index 2 follows the order of adding: Anak 1, Aisyah, then this name, stored without its outer
  // spaces.
  EXPECT_EQ(ProfileStore::all()[2].name, "Nur Iman");
  std::string error;
  EXPECT_EQ(ProfileStore::Add("Lagi", "", "", error), 0);  // six at most
  EXPECT_FALSE(error.empty());
}

TEST_F(ProfileStoreTest, ADamagedProfileFileIsKeptAsideAndTheChildsProgressStays) {
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_TRUE(ProfileStore::Use(1));
  PreferenceStore::SetInt("Total Star Collected", 5);
  ProfileStore::Close();
  const fs::path info = fs::path(dir) / "profiles/1/profile.txt";
  // Three kinds of damage in one file: a name with a forbidden character, a line without a key and
  // a negative limit. The name falls back to Anak 1 and the limit to 0, while the stars survive
  // because they live in the store and not here.
  Write(info, "name=\xe2\x80\xae" "evil\ngarbage without a key\nlimit=-4\n");
  ASSERT_TRUE(ProfileStore::Open(dir));
  ASSERT_EQ(ProfileStore::all().size(), 1u);
  EXPECT_EQ(ProfileStore::all()[0].name, "Anak 1");
  EXPECT_EQ(ProfileStore::all()[0].limitMinutes, 0);
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(info.parent_path()))
    keptAside |= e.path().filename().string().starts_with("profile.txt.damaged-");
  EXPECT_TRUE(keptAside);
  ASSERT_TRUE(ProfileStore::Use(1));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 5);
}

}  // namespace
}  // namespace tunas
