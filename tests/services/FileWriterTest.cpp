// The worker that writes paintings: writes land whole, one file's writes never overlap and keep
// their order (a waiting write gives way to a newer one), Flush waits for all of them, and a
// failure is logged on the main thread.
#include "platform/services/FileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

FileWriter::Maker Bytes(std::string text) {
  return [text](std::string&) { return std::optional<Files::Bytes>(Files::Bytes(text.begin(), text.end())); };
}

TEST(FileWriterTest, WritesOfOneFileNeverOverlapAndTheLastOneWins) {
  test::TempFolder dir;
  std::string path = dir / "page_work.png";
  // The first write is held on the worker until released: the next ones wait behind it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> running{0}, most{0};
  auto tracked = [&](std::string text, bool hold) {
    return [&, text, hold](std::string&) {
      int now = ++running;
      most = std::max(most.load(), now);
      if (hold) released.wait();
      --running;
      return std::optional<Files::Bytes>(Files::Bytes(text.begin(), text.end()));
    };
  };
  FileWriter::Write(path, "the drawing", tracked("first", true));
  while (FileWriter::idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  FileWriter::Write(path, "the drawing", tracked("second", false));
  FileWriter::Write(path, "the drawing", tracked("third", false));  // replaces "second", still waiting
  EXPECT_FALSE(FileWriter::idle());
  release.set_value();
  FileWriter::Flush();
  EXPECT_TRUE(FileWriter::idle());
  EXPECT_EQ(Files::ReadText(path), "third");
  EXPECT_EQ(most.load(), 1);
}

TEST(FileWriterTest, AFailureIsLoggedAndTheOldFileStays) {
  test::TempFolder dir;
  std::string path = dir / "thumb.png";
  FileWriter::Write(path, "the thumbnail", Bytes("old"));
  FileWriter::Flush();
  Log::SetEcho(false);
  Log::Clear();
  FileWriter::Write(path, "the thumbnail", [](std::string& error) {
    error = "no encoder";
    return std::optional<Files::Bytes>();
  });
  FileWriter::Flush();
  EXPECT_EQ(Files::ReadText(path), "old");
  ASSERT_FALSE(Log::Errors().empty());
  EXPECT_NE(Log::Errors().front().find("Could not save the thumbnail " + path + ": no encoder"), std::string::npos)
      << Log::Errors().front();
}

}  // namespace
}  // namespace tunas
