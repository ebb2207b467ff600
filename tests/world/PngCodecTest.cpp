/*
 * Runs small pictures through the PNG codec in memory and on disk, decodes PNG byte strings of
 * several colour types, and checks that bad input gives no result and a reason in the caller's
 * error string. The fixture installs the SDL services before each test, because the codec answers
 * only while they are installed; the last test takes them away early to see what is left. Pixels
 * are compared exactly, since nothing may be lost on the way through a PNG.
 */
#include "platform/world/PngCodec.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdl/SdlServices.h"
#include "platform/world/Picture.h"
#include "tests/services/TempFolder.h"

namespace tunas {
namespace {

class PngCodecTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with an empty log and the codec
  // installed, even after a test that uninstalled it.
  PngCodecTest() {
    Log::SetEcho(false);
    Log::Clear();
    SdlServices::Install(true);
  }
  // Also runs after the test that has already uninstalled the services, so a second Uninstall in a
  // row has to be harmless.
  ~PngCodecTest() override { SdlServices::Uninstall(); }

  // An odd width (rows not a multiple of 8 bytes) and every kind of alpha, including colour
  // under full transparency, which a careless codec drops.
  static Picture Sample() {
    Picture p(7, 5);
    // x + 7 * y is the pixel's index, 0 to 34, so each pixel gets its own alpha from 0 to 238 and
    // a swapped row or column shows up. No channel wraps: the blue at (6, 4) is 255 - 24 = 231.
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        p.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                 static_cast<std::uint8_t>(255 - x * y), static_cast<std::uint8_t>((x + 7 * y) * 7)});
    p.SetPixel(0, 0, Color32{200, 100, 50, 0});
    // The formula stops at alpha 238 here, so the fully opaque pixel has to be set by hand.
    p.SetPixel(6, 4, Color32{1, 2, 3, 255});
    return p;
  }

  test::TempFolder dir;
};

TEST_F(PngCodecTest, EncodeThenDecodeKeepsEveryPixel) {
  Picture original = Sample();
  std::string error;
  auto png = PngCodec::Encode(original, &error);
  ASSERT_TRUE(png) << error;
  auto back = PngCodec::Decode(*png, &error);
  ASSERT_TRUE(back) << error;
  // The size is checked apart from the pixels, because a 5 x 7 picture would hold the same 35 of
  // them.
  ASSERT_EQ(back->width(), 7);
  ASSERT_EQ(back->height(), 5);
  EXPECT_EQ(back->pixels(), original.pixels());
}

TEST_F(PngCodecTest, SavedFilesLoadAsPicturesAndAsPngAssets) {
  Picture original = Sample();
  // Nothing in this test makes the work folder first; Save has to cope with a parent that is not
  // there yet.
  std::string path = dir / "work/page1.png";
  std::string error;
  ASSERT_TRUE(PngCodec::Save(original, path, &error)) << error;
  auto loaded = PngCodec::Load(path, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->pixels(), original.pixels());
  auto asset = Picture::Load(path);  // the png: decoder the SDL side installs
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->pixels(), original.pixels());
}

// Files not written by the game (a palette, grey, 16 bits a channel) decode to the same RGBA as
// their colours say, a palette's see-through entry and grey's alpha included.
TEST_F(PngCodecTest, EveryColourTypeDecodesToItsRgbaPixels) {
  // The length is passed in because the data holds zero bytes, where a C string would seem to end.
  // It must match the literal: a smaller count cuts the file, a larger one reads past it.
  auto bytes = [](const char* s, size_t n) { return Files::Bytes(s, s + n); };
  struct Case {
    const char* what;
    Files::Bytes png;
    // The loop below reads entries 0 and 1, so a new case needs both.
    std::vector<Color32> pixels;  // two, side by side
  } cases[] = {
      {"grey",
       bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 68),
       {{0, 0, 0, 255}, {200, 200, 200, 255}}},
      {"grey and alpha",
       bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x04\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xe0\xfa\x1f\xd5\x00\x00\x04\x5e\x01\xe4\x3d\x85\x16\x6a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 70),
       {{10, 10, 10, 255}, {90, 90, 90, 128}}},
      {"palette with a see-through entry",
       bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\xff\x00\x00\x00\x00\xff\x6c\xa1\xfd\x8e\x00\x00\x00\x01\x74\x52\x4e\x53\x00\x40\xe6\xd8\x66\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 99),
       {{255, 0, 0, 0}, {0, 0, 255, 255}}},
      {"16 bits a channel",
       bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x10\x02\x00\x00\x00\x2b\xd0\x34\x9e\x00\x00\x00\x15\x49\x44\x41\x54\x78\x9c\x63\xf8\xff\xbf\xa1\x81\x81\x81\x91\x91\x89\x89\x99\x19\x00\x20\x98\x03\x0b\x05\x77\xea\x46\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 78),
       {{255, 128, 0, 255}, {1, 2, 3, 255}}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto picture = PngCodec::Decode(c.png, &error);
    ASSERT_TRUE(picture) << c.what << ": " << error;
    ASSERT_EQ(picture->width(), 2) << c.what;
    ASSERT_EQ(picture->height(), 1) << c.what;
    for (int x = 0; x < 2; ++x) {
      Color32 got = picture->GetPixel(x, 0), want = c.pixels[x];
      // Colour counts even where alpha is 0: the see-through palette entry must come back as 255,
      // 0, 0, 0 and not as black.
      EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
          << c.what << ", pixel " << x << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
  }
}

TEST_F(PngCodecTest, BadInputFailsWithTheReason) {
  auto png = PngCodec::Encode(Sample());
  ASSERT_TRUE(png);
  // Forty bytes keep the whole signature, so this case gets past the "not a PNG" answer and has to
  // be found damaged further on.
  Files::Bytes cut(png->begin(), png->begin() + 40);  // the signature and part of the header
  // An array and not a pointer, so that sizeof counts the zero bytes inside it; the - 1 where it
  // is used drops the closing null. As RGBA the claimed size would need 14.4 billion bytes, so it
  // must be refused, not allocated.
  const char huge[] =  // a whole file that says it is 60,000 x 60,000
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\xea\x60\x00\x00\xea\x60\x08\x06\x00\x00\x00\x80\xd2"
      "\x75\x42\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x80\x01\x00\x00\x0a\x00\x01\x7f\x80\x74\x5e\x00\x00\x00\x00\x49\x45\x4e"
      "\x44\xae\x42\x60\x82";
  struct Case {
    const char* what;
    Files::Bytes bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a PNG"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a PNG"},
      {"cut short", cut, "damaged"},
      {"too large to believe", Files::Bytes(huge, huge + sizeof huge - 1), "too large"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a reason left by the one before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // Shared by the next two calls: Load has to replace the "empty" reason with one that names the
  // file.
  std::string error;
  EXPECT_FALSE(PngCodec::Encode(Picture(0, 3), &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
  EXPECT_FALSE(PngCodec::Load(dir / "missing.png", &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  EXPECT_FALSE(Picture::Load(dir / "missing.png"));
}

TEST_F(PngCodecTest, WithoutACodecEverythingFailsCleanly) {
  SdlServices::Uninstall();
  std::string error;
  EXPECT_FALSE(PngCodec::Encode(Sample(), &error));
  EXPECT_EQ(error, "no PNG codec is installed");
  EXPECT_FALSE(PngCodec::Decode(Files::Bytes{0x89, 'P', 'N', 'G'}, &error));
  std::string path = dir / "kept.png";
  // Save must fail before it touches the target. If it opened or truncated the file first and
  // encoded afterwards, the old text would be gone.
  ASSERT_TRUE(Files::WriteAtomic(path, "old"));
  EXPECT_FALSE(PngCodec::Save(Sample(), path, &error));
  EXPECT_EQ(Files::ReadText(path), "old");
}

}  // namespace
}  // namespace tunas
