// Decimal numbers from text: whole-text and prefix reads, and what is refused.
#include <gtest/gtest.h>

#include "platform/core/DecimalText.h"

namespace tunas::test {
namespace {

// Runs a table of texts through Parse, which takes a text whole or refuses it, then checks
// ParsePrefix, which reads the number at the front and returns how many characters it took.
TEST(DecimalText, ReadsWholeNumbersAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"12.5", true, 12.5}, {"+3", true, 3},      {"-0.25", true, -0.25}, {"1e3", true, 1000}, {"7", true, 7},
      {"", false, 0},       {"+", false, 0},      {"+-1", false, 0},      {"1.5x", false, 0},  {" 1", false, 0},
      {"inf", false, 0},    {"nan", false, 0},    {"1e999", false, 0},    {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a refusal that wrote even 0 would show.
    double v = -99;
    EXPECT_EQ(DecimalText::Parse(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    else EXPECT_EQ(v, -99) << "a refusal leaves the value alone: " << c.text;
  }
}

TEST(DecimalText, APrefixSaysHowMuchItTook) {
  double v = 0;
  EXPECT_EQ(DecimalText::ParsePrefix("256px", v), 3u);
  EXPECT_DOUBLE_EQ(v, 256);
  // The sign counts too: + and 12.5 make five characters.
  EXPECT_EQ(DecimalText::ParsePrefix("+12.5%", v), 5u);
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_EQ(DecimalText::ParsePrefix("px", v), 0u);
}

}  // namespace
}  // namespace tunas::test
