// A fresh folder of the test's own under the system's temporary folder, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tunas::test {

// Gives a test a directory that exists and is empty from construction and is deleted with its
// contents on destruction, so a test keeps it as a local and builds file names with the slash
// operator.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name plus process id keeps parallel test processes apart; two instances inside one test
    // would share the same path.
    path_ = std::filesystem::temp_directory_path() /
            ("tunas_" + std::string(info ? info->name() : "test") + "_" + std::to_string(::getpid()));
    // Clears what a crashed run with the same name and process id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tunas::test
