/*
 * File operations are run on real temporary folders and then checked from outside, by reading
 * contents back and listing what the folder holds. The listing is what shows whether a write left
 * its temporary file behind, after success and after failure alike. Failures are checked by their
 * return value and mostly by the error text too, and whatever was there before must survive them.
 */
#include "platform/services/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/services/StorageSync.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory is listed in no fixed order. Subfolders appear by name but are not
// entered.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FilesTest, WriteAtomicReplacesTheFileAndLeavesNothingBeside) {
  test::TempFolder dir;
  std::string path = dir / "deep/er/work.bin";  // missing folders are made
  // The length is given because the text holds a zero byte, which would otherwise end it after the
  // a. The \r\n and the 0xff show that bytes go through untranslated.
  const std::string bytes("a\0b\r\n\xff", 6);
  std::string error;
  ASSERT_TRUE(Files::WriteAtomic(path, bytes, &error)) << error;
  EXPECT_EQ(Files::ReadText(path), bytes);

  // The contents shrink from 6 bytes to 3 to none, so a write that did not replace the whole file
  // would leave a tail.
  ASSERT_TRUE(Files::WriteAtomic(path, Files::Bytes{1, 2, 3}));
  EXPECT_EQ(Files::ReadBytes(path), (Files::Bytes{1, 2, 3}));
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view()));
  // An empty file reads as an empty string, which is a success and distinct from the missing value
  // of a failed read.
  EXPECT_EQ(Files::ReadText(path), "");
  EXPECT_EQ(Entries(dir.path() / "deep/er"), std::vector<std::string>{"work.bin"});
}

TEST(FilesTest, AFailedWriteKeepsWhatWasThereAndCleansUp) {
  test::TempFolder dir;
  // The target is a folder: the rename must fail after the temporary file was written.
  fs::create_directories(dir.path() / "taken");
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic(dir / "taken", "new", &error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir.path() / "taken"));
  // The folder is the sole entry, so the temporary file went away with the failed rename.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"taken"});

  // A parent that is a file cannot become a folder.
  ASSERT_TRUE(Files::WriteAtomic(dir / "plain", "old"));
  EXPECT_FALSE(Files::WriteAtomic(dir / "plain/child", "x", &error));
  EXPECT_EQ(Files::ReadText(dir / "plain"), "old");
}

// A painting replaced is a durable write the storage host hears of once; a failed one is not.
TEST(FilesTest, TheStorageHostHearsOfEachCompletedWriteOnly) {
  test::TempFolder dir;
  int heard = 0;
  // The hook is shared by the whole process and refers to a local counter, so it has to be removed
  // before this test returns.
  StorageSync::SetHook([&heard] { ++heard; });
  EXPECT_TRUE(Files::WriteAtomic(dir / "work.png", "png"));
  EXPECT_TRUE(Files::WriteAtomic(dir / "work.png", Files::Bytes{1}));
  EXPECT_EQ(heard, 2);
  fs::create_directories(dir.path() / "taken");
  // Fails at the rename, after bytes have already reached the disk, and still must not be
  // reported.
  EXPECT_FALSE(Files::WriteAtomic(dir / "taken", "new"));
  EXPECT_EQ(heard, 2);
  StorageSync::SetHook(nullptr);
}

TEST(FilesTest, ReadsOfWhatIsNotAFileFailWithTheReason) {
  test::TempFolder dir;
  std::string error;
  EXPECT_FALSE(Files::ReadText(dir / "missing", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  // A folder gets a reason of its own, although Exists below says true for one: that something
  // exists does not mean it can be read.
  EXPECT_FALSE(Files::ReadBytes(dir.path().string(), &error));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
  EXPECT_FALSE(Files::ReadText(""));

  EXPECT_TRUE(Files::Exists(dir.path().string()));
  EXPECT_FALSE(Files::Exists(dir / "missing"));
  EXPECT_FALSE(Files::Exists(""));
}

TEST(FilesTest, PathsStayInsideTheirFolder) {
  EXPECT_EQ(Files::Within("/data", "mewarna/ikan.png"), "/data/mewarna/ikan.png");
  // The result is tidied: the leading ./ and the doubled slash are gone.
  EXPECT_EQ(Files::Within("/data", "./a//b.png"), "/data/a/b.png");
  // The second path looks harmless at its start, but it goes one folder down and two up, ending
  // above /data. An absolute path and an empty one are refused as well.
  for (const char* bad : {"../prefs.sqlite3", "mewarna/../../etc/passwd", "/etc/passwd", ""}) {
    std::string error;
    EXPECT_EQ(Files::Within("/data", bad, &error), "") << bad;
    EXPECT_NE(error.find("is not a path inside the data folder"), std::string::npos) << bad;
  }
  // With no folder to stay inside, even a good relative path gives the empty result.
  EXPECT_EQ(Files::Within("", "a.png"), "");
}

// A kill during a write leaves NAME.tmp-PID-N: those of programs no longer running go at start,
// those of a running one (this test's own parent, say) stay, and so does everything else.
TEST(FilesTest, TemporaryFilesOfInterruptedWritesAreRemoved) {
  test::TempFolder dir;
  fs::create_directories(dir.path() / "mewarna");
  // The dead number is far above the process numbers systems hand out, so no running program has
  // it. The parent's number belongs to a live process other than this one.
  const std::string dead = "999999999", alive = std::to_string(::getppid());
  for (std::string name : {"mewarna/ikan.png.tmp-" + dead + "-0", "prefs.tmp-" + dead + "-12",
                           "mewarna/ikan.png.tmp-" + alive + "-3", std::string("mewarna/ikan.png"), std::string("notes.tmp")})
    ASSERT_TRUE(Files::WriteAtomic(dir / name, std::string("x")));
  // Two go, one in the subfolder and one at the top, so the search is recursive. Removal depends
  // on the full ending: notes.tmp has no process number and stays.
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path().string()), 2);
  EXPECT_EQ(Entries(dir.path() / "mewarna"), (std::vector<std::string>{"ikan.png", "ikan.png.tmp-" + alive + "-3"}));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"mewarna", "notes.tmp"}));
}

TEST(FilesTest, MoveAsideKeepsTheFileUnderAFreshName) {
  test::TempFolder dir;
  ASSERT_TRUE(Files::WriteAtomic(dir / "a.png", std::string("old")));
  // The same name is moved aside twice with the same label, so the second move has to find another
  // free name rather than overwrite the first copy.
  std::string first = Files::MoveAside(dir / "a.png", "damaged");
  ASSERT_TRUE(Files::WriteAtomic(dir / "a.png", std::string("old too")));
  std::string second = Files::MoveAside(dir / "a.png", "damaged");
  EXPECT_NE(first, second);
  EXPECT_EQ(Files::ReadText(first), "old");
  EXPECT_EQ(Files::ReadText(second), "old too");
  std::string error;
  EXPECT_EQ(Files::MoveAside(dir / "missing.png", "damaged", &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tunas
