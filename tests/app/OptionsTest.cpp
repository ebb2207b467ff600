// The command line: every option in both spellings, and the one-line refusals of bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace tunas::test {
namespace {

// One command line mixes both spellings, a value as the next word (--data-dir /tmp/d) and after an
// equals sign (--seed=42), so a value taken from the wrong word would upset the options behind it.
// --help is left out, and its flag must stay false.
TEST(Options, ReadsEveryOption) {
  Options o;
  std::string error;
  ASSERT_TRUE(o.Parse({"--headless", "--data-dir", "/tmp/d", "--seed=42", "--scene", "belajar huruf", "--script",
                       "a.script", "--screenshot-dir=/tmp/s", "--content-dir", "c", "--window=800x600", "--asset-dir=a", "--version"},
                      error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // The seed is optional, so the test stops here if it is unset instead of dereferencing it.
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.scene, "belajar huruf");
  EXPECT_EQ(o.script, "a.script");
  EXPECT_EQ(o.screenshotDir, "/tmp/s");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.assetDir, "a");
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
}

TEST(Options, DefaultsLeaveEverythingToTheProgram) {
  Options o;
  std::string error;
  ASSERT_TRUE(o.Parse(std::vector<std::string>{}, error));
  EXPECT_FALSE(o.headless);
  // Having no seed must stay distinct from a seed of 0.
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.dataDir.empty() && o.scene.empty() && o.contentDir.empty());
}

TEST(Options, RefusesBadOptionsWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The seed cases sit just outside the range: -1 is below 0, and 4294967296 is one more than the
  // largest 32-bit value, 4294967295. For the window, 800 lacks a height and 100x100 has both
  // sides under 320, yet both get the same form of message.
  const Case cases[] = {
      {{"--bogus"}, "tunas: unknown option '--bogus' (tunas --help lists them)"},
      {{"stray"}, "tunas: unexpected argument 'stray' (tunas --help lists the options)"},
      {{"--data-dir"}, "tunas: --data-dir needs a folder"},
      {{"--scene", ""}, "tunas: --scene needs a scene name, not an empty word"},
      {{"--seed", "abc"}, "tunas: --seed takes a whole number from 0 to 4294967295, not 'abc'"},
      {{"--seed", "-1"}, "tunas: --seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "tunas: --seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--headless=yes"}, "tunas: --headless takes no value"},
      {{"--window", "800"}, "tunas: --window takes WIDTHxHEIGHT, each from 320 to 7680 pixels, not '800'"},
      {{"--window", "100x100"}, "tunas: --window takes WIDTHxHEIGHT, each from 320 to 7680 pixels, not '100x100'"},
  };
  for (const Case& c : cases) {
    // Fresh options for each case keep one refused line from affecting the next.
    Options o;
    std::string error;
    EXPECT_FALSE(o.Parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace tunas::test
