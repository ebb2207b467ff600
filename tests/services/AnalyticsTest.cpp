/*
 * Events are logged to a file in a temporary folder, read back as lines and compared as exact JSON
 * once the time stamp is removed. Analytics and Log keep their state for the whole process, so the
 * fixture opens the folder and clears the log before a test, then disables and closes Analytics
 * after it. Tests that expect output must enable logging themselves.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/Files.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  // The folder exists by now, since members are built before the constructor's body runs. The log
  // is cleared so that a test counting its lines starts from none.
  AnalyticsTest() {
    Log::SetEcho(false);
    Log::Clear();
    Analytics::Open(dir.path().string());
  }
  // Runs before dir is destroyed, so Analytics has let go of the folder by then. Disabling matters
  // too, as the setting would otherwise carry over into the next test.
  ~AnalyticsTest() override {
    Analytics::SetEnabled(false);
    Analytics::Close();
  }

  // A file that cannot be read counts as no lines. The newline that ends the last event adds no
  // empty entry, so two finished events give two lines.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    std::istringstream in(Files::ReadText(Analytics::path()).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // The line with its time stamp checked and taken out.
  static std::string WithoutTime(const std::string& line) {
    // The pattern takes the comma before the key as well, so what is left is still well-formed
    // JSON.
    static const std::regex time(R"(,"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ")");
    std::string out = std::regex_replace(line, time, "");
    // A replace that finds nothing returns its input unchanged, so equality means the stamp was
    // missing or malformed.
    EXPECT_NE(out, line) << "no time stamp in " << line;
    return out;
  }

  test::TempFolder dir;
};

// First in this file, so that it sees the process's own starting state.
TEST_F(AnalyticsTest, IsOffUntilEnabledAndWritesNothingThen) {
  EXPECT_FALSE(Analytics::enabled());
  EXPECT_FALSE(Analytics::LogEvent("start"));
  // Even an empty file would fail here: while disabled, nothing may be created.
  EXPECT_FALSE(Files::Exists(Analytics::path()));

  Analytics::SetEnabled(true);
  EXPECT_TRUE(Analytics::LogEvent("start"));
  Analytics::SetEnabled(false);
  EXPECT_FALSE(Analytics::LogEvent("ignored"));
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(WithoutTime(Lines()[0]), R"({"event":"start","params":{}})");
}

TEST_F(AnalyticsTest, WritesOneEscapedObjectALine) {
  Analytics::SetEnabled(true);
  ASSERT_TRUE(Analytics::LogEvent("say \"hi\"", {{"typed", "a\"b\\c\nd\te\x01\x1f"},
                                                  {"stars", 3},
                                                  {"count", std::size_t{7}},
                                                  {"score", -0.5},
                                                  {"bad", std::numeric_limits<double>::quiet_NaN()},
                                                  {"won", true},
                                                  {"name", std::string("burung hantu")}}));
  ASSERT_TRUE(Analytics::LogEvent("second"));
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(WithoutTime(lines[0]),
            R"({"event":"say \"hi\"","params":{"typed":"a\"b\\c\nd\te\u0001\u001f","stars":3,"count":7,)"
            R"("score":-0.5,"bad":null,"won":true,"name":"burung hantu"}})");
  EXPECT_EQ(WithoutTime(lines[1]), R"({"event":"second","params":{}})");
}

TEST_F(AnalyticsTest, QuoteKeepsUtf8AndReplacesBrokenBytes) {
  // The replacement character, EF BF BD, appears once for every broken byte, not once a sequence:
  // C0 AF gives two and ED A0 80 three. The literal "a\xFF" "b" is split because the hex escape
  // would otherwise take the b as another digit.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", R"("")"},
      {"k\xC3\xA9k \xF0\x9F\xA6\x89", "\"k\xC3\xA9k \xF0\x9F\xA6\x89\""},  // é and an owl pass through
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},                             // a stray byte
      {"\xC3", "\"\xEF\xBF\xBD\""},                                       // cut short at the end
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                       // an overlong "/"
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},       // a surrogate
      {"\x7F/", "\"\x7F/\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Analytics::Quote(c.in), c.out) << c.in;
}

TEST_F(AnalyticsTest, ALineCutShortByACrashDoesNotSwallowTheNext) {
  // The seeded line has no newline at its end, as after a crash. The next event has to start a new
  // line first, and do so once: a second break would show as a fourth, empty line.
  ASSERT_TRUE(Files::WriteAtomic(Analytics::path(), R"({"event":"cut)"));
  Analytics::SetEnabled(true);
  ASSERT_TRUE(Analytics::LogEvent("after"));
  ASSERT_TRUE(Analytics::LogEvent("again"));
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"event":"cut)");
  EXPECT_EQ(WithoutTime(lines[1]), R"({"event":"after","params":{}})");
  EXPECT_EQ(WithoutTime(lines[2]), R"({"event":"again","params":{}})");
}

TEST_F(AnalyticsTest, WithoutAWritableFolderEventsAreDroppedWithOneLogLine) {
  Analytics::SetEnabled(true);
  // Still enabled but with no folder open, so the event is refused for want of a place to write.
  Analytics::Close();
  EXPECT_FALSE(Analytics::LogEvent("nowhere"));

  ASSERT_TRUE(Files::WriteAtomic(dir / "file", "x"));
  Analytics::Open(dir / "file");  // a file where the folder should be
  EXPECT_FALSE(Analytics::LogEvent("one"));
  EXPECT_FALSE(Analytics::LogEvent("two"));
  // Both events fail, yet the log may hold one message between them, so a bad folder does not
  // flood it. The comparison adds 1 for a line that matches and 0 otherwise.
  int lines = 0;
  for (auto& l : Log::Lines()) lines += l.find("Analytics: cannot write") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tunas
