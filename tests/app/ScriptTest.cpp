// Reading automation scripts: words, quotes, the rest of the line, comments, and the line-numbered
// refusals of what cannot run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

// A refused text is recorded as a failed expectation with the parser's message, but the Script is
// handed back all the same, so a test that goes on to index commands() relies on the text having
// parsed.
Script Parsed(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, s, error)) << error;
  return s;
}

TEST(Script, ReadsWordsQuotesAndTheRestOfTheLine) {
  Script s = Parsed(
      "# a comment line\n"
      "\n"
      "   load   belajar huruf   \n"
      "drag \"/Canvas/Card 1\" /Canvas/Slot\\x 0.25\r\n"
      "type  Ali  \"dan\"  Abu \n"
      "expect-text /Canvas/Title \"  Bagus!  \"\n"
      "expect-text /Canvas/Empty \"\"\n"
      "expect-field Image.color #ff8800ff\n"
      "tap-where Card.word == Kucing \"comel\"\n"
      "expect-log say \"hi\\\" there\"\n"
      "\tquit");
  const auto& c = s.commands();
  // This stops the test on a wrong count, because the checks below index up to c[8].
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].name, "load");
  EXPECT_THAT(c[0].words, ElementsAre("belajar huruf"));
  EXPECT_EQ(c[1].line, 4);
  EXPECT_THAT(c[1].words, ElementsAre("/Canvas/Card 1", "/Canvas/Slot\\x", "0.25"));
  // The rest of the line stays as written, unless it is one quoted word.
  EXPECT_THAT(c[2].words, ElementsAre("Ali  \"dan\"  Abu"));
  EXPECT_THAT(c[3].words, ElementsAre("/Canvas/Title", "  Bagus!  "));
  EXPECT_THAT(c[4].words, ElementsAre("/Canvas/Empty", ""));
  // `#` starts a comment only as a line's first word.
  EXPECT_THAT(c[5].words, ElementsAre("Image.color", "#ff8800ff"));
  // The first two words are split off and the remainder is one word. It does not begin with a
  // quote, so the quotes around comel stay in it.
  EXPECT_THAT(c[6].words, ElementsAre("Card.word", "==", "Kucing \"comel\""));
  // Unescaping belongs to a wholly quoted rest. This one starts with a bare word, so its backslash
  // is kept.
  EXPECT_THAT(c[7].words, ElementsAre("say \"hi\\\" there\""));
  EXPECT_EQ(c[8].line, 11);
  EXPECT_TRUE(c[8].words.empty());
}

TEST(Script, QuotedRestUnescapes) {
  Script s = Parsed("expect-log \"say \\\"hi\\\" \\\\ bye\"\ndrag-at 0 0 100 +50\n");
  EXPECT_THAT(s.commands()[0].words, ElementsAre("say \"hi\" \\ bye"));
  // Numbers are kept as written text, the plus sign of +50 included.
  EXPECT_THAT(s.commands()[1].words, ElementsAre("0", "0", "100", "+50"));
}

TEST(Script, RefusesWhatCannotRunNamingTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"wait 1\ntapp /x", "script line 2: unknown command 'tapp'"},
      {"tap", "script line 1: tap needs PATH (tap PATH)"},
      {"wait soon", "script line 1: wait: SECONDS must be a number of seconds, not 'soon'"},
      {"wait -1", "script line 1: wait: SECONDS must be a number of seconds, not '-1'"},
      {"wait 2147483648", "script line 1: wait: SECONDS must be at most 3600 seconds, not 2147483648"},
      {"drag-at 0 0 1e9 0", "script line 1: drag-at: X2 must lie within -10000..10000, not 1e9"},
      {"drag /a /b 1e6", "script line 1: drag: SECONDS must be at most 3600 seconds, not 1e6"},
      {"tap-at 10", "script line 1: tap-at needs Y (tap-at X Y)"},
      {"tap-at 10 20 30", "script line 1: tap-at: too many words at '30' (tap-at X Y)"},
      {"release now", "script line 1: release: too many words at 'now' (release)"},
      {"drag \"/a b /c", "script line 1: a quoted word has no closing quote"},
      {"drag \"/a\"b /c", "script line 1: a closing quote must end its word"},
      {"key f13", "script line 1: key: unknown key 'f13' (keys: escape, back, enter, return, backspace, delete, "
                  "left, right, home, end, tab, space, f11)"},
      {"expect-active /a yes", "script line 1: expect-active: expected true or false, not 'yes'"},
      {"tap-bound Click", "script line 1: tap-bound: expected Component.name, not 'Click'"},
      {"tap-where Card.word = x", "script line 1: tap-where: expected '==', not '='"},
      {"set-pref stars number 3", "script line 1: set-pref: the type must be int, float or text, not 'number'"},
      {"set-pref stars int 3.5", "script line 1: set-pref: an int preference needs a whole number, not '3.5'"},
      {"set-pref vol float loud", "script line 1: set-pref: a float preference needs a number, not 'loud'"},
      {"\n\n  # fine\nexpect-text /a", "script line 4: expect-text needs TEXT (expect-text PATH TEXT)"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Script, AMissingFileIsRefused) {
  Script s;
  std::string error;
  EXPECT_FALSE(Script::Load("/nonexistent/x.script", s, error));
  // No line has been read yet, so this message starts with a plain "script:" and carries no line
  // number.
  EXPECT_EQ(error, "script: cannot read '/nonexistent/x.script'");
}

}  // namespace
}  // namespace tunas::test
