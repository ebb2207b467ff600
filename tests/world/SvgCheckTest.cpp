// Art is checked when it loads: every picture the game ships passes, and broken, truncated or
// undrawable ones are named in one log line and shown as a placeholder.
#include "platform/world/SvgCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/Files.h"
#include "platform/world/VectorPicture.h"

namespace tunas::test {
namespace {

// The raw strings need the svg delimiter because url(#a)" holds the two characters that would end
// a plain one. The path packs its numbers as SVG allows: M1-2L3.5e1 4z moves to 1, -2 and draws a
// line to 35, 4.
constexpr const char* kGood =
    R"svg(<?xml version="1.0"?><!-- art --><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)svg"
    R"svg(<defs><linearGradient id="a"><stop offset="0" stop-color="#fff"/></linearGradient></defs>)svg"
    R"svg(<g><path d="M1-2L3.5e1 4z" fill="url(#a)"/><circle cx="5" cy="5" r="2"/></g><title>A &amp; B</title></svg>)svg";

TEST(SvgCheckTest, EveryPictureTheGameShipsCanBeDrawn) {
  EXPECT_EQ(SvgCheck::Problem(kGood), "");
  int checked = 0;
  for (const char* folder : {TUNAS_CONTENT_DIR "/art", TUNAS_ASSET_DIR "/pic"}) {
    // With an error code a missing folder gives an empty loop instead of an exception; the count
    // at the end is what notices. Subfolders are not entered.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".svg") continue;
      ++checked;
      EXPECT_EQ(SvgCheck::Problem(*Files::ReadText(entry.path().string())), "") << entry.path();
    }
  }
  EXPECT_GT(checked, 50);
}

TEST(SvgCheckTest, BrokenOrUndrawablePicturesAreNamed) {
  const std::string good = kGood;
  // problem is a part of the expected message, not all of it. 1e999 overflows even a double, but
  // 5e9 fits in a float, so that case needs a tighter limit set by the checker itself.
  const struct {
    std::string svg;
    const char* problem;
  } cases[] = {
      {good.substr(0, good.size() / 2), "it ends"},
      {"<svg viewBox=\"0 0 1 1\"><rect width=\"1\" height=\"1\"></svg>", "</svg> closes <rect>"},
      {"<svg><rect width=1/></svg>", "attribute width without quotes"},
      {"<svg><rect x=\"1\" x=\"2\"/></svg>", "attribute x given twice"},
      {"<svg><text>A</text></svg>", "it uses <text>, which is not drawn"},
      {"<svg><rect width=\"1e999\" height=\"1\"/></svg>", "attribute width holds a number out of range: 1e999"},
      {"<svg><path d=\"M0 0 L 5e9 1\"/></svg>", "attribute d holds a number out of range"},
      {"<html><body/></html>", "its root element is <html>, not <svg>"},
      {"<svg><rect/></svg><svg/>", "a second root element"},
      {"<svg><title>a &bogus; b</title><rect/></svg>", "a broken '&' entity"},
      {"<svg><g></g></svg>", "it draws nothing"},
      {"", "it has no <svg> element"},
      {"<svg><!-- never closed <rect/></svg>", "an unclosed comment"},
  };
  for (const auto& c : cases) {
    std::string problem = SvgCheck::Problem(c.svg);
    // A picture that passes gives an empty string, which contains none of these phrases, so a
    // missed problem fails here too.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.svg << "\n  said: " << problem;
  }
}

TEST(SvgCheckTest, APictureThatCannotBeDrawnIsAPlaceholderWithOneLogLine) {
  Log::SetEcho(false);
  // There is no fixture here, and an error left by an earlier test would upset the count of
  // exactly one below.
  Log::Clear();
  auto broken = VectorPicture::FromText("<svg viewBox=\"0 0 4 4\"><rect width=\"4\"", "art/pecah.svg");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->label(), "art/pecah.svg");
  // bytes() holds the placeholder's own SVG and not the broken text, while the label keeps the
  // name of the picture that was asked for.
  EXPECT_EQ(SvgCheck::Problem(broken->bytes()), "");  // the placeholder itself draws
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_NE(Log::Errors()[0].find("VectorPicture: art/pecah.svg cannot be drawn (it ends inside <rect>); a placeholder is shown"),
            std::string::npos)
      << Log::Errors()[0];
}

}  // namespace
}  // namespace tunas::test
