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
  PngCodecTest() {
    Log::SetEcho(false);
    Log::Clear();
    SdlServices::Install(true);
  }
  ~PngCodecTest() override { SdlServices::Uninstall(); }

  // An odd width (rows not a multiple of 8 bytes) and every kind of alpha, including colour
  // under full transparency, which a careless codec drops.
  static Picture Sample() {
    Picture p(7, 5);
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        p.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                 static_cast<std::uint8_t>(255 - x * y), static_cast<std::uint8_t>((x + 7 * y) * 7)});
    p.SetPixel(0, 0, Color32{200, 100, 50, 0});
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
  ASSERT_EQ(back->width(), 7);
  ASSERT_EQ(back->height(), 5);
  EXPECT_EQ(back->pixels(), original.pixels());
}

TEST_F(PngCodecTest, SavedFilesLoadAsPicturesAndAsPngAssets) {
  Picture original = Sample();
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

TEST_F(PngCodecTest, BadInputFailsWithTheReason) {
  auto png = PngCodec::Encode(Sample());
  ASSERT_TRUE(png);
  Files::Bytes cut(png->begin(), png->begin() + 40);  // the signature and part of the header
  struct Case {
    const char* what;
    Files::Bytes bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a PNG"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a PNG"},
      {"cut short", cut, "damaged"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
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
  ASSERT_TRUE(Files::WriteAtomic(path, "old"));
  EXPECT_FALSE(PngCodec::Save(Sample(), path, &error));
  EXPECT_EQ(Files::ReadText(path), "old");
}

}  // namespace
}  // namespace tunas
