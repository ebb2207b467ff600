// A big picture rasterised in bands comes out as the whole picture does; a small one, or one whose
// root is not plain, is rasterised whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/VectorBands.h"

namespace tunas {
namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// emptiness.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The reference picture, rasterised by SDL_image in one piece. The RWops reads straight from svg's
// memory, so svg must outlive the load, and the loader leaves the RWops open for its caller to
// close. The surface belongs to the caller; it is null when loading fails.
SDL_Surface* AsSdlImageDoes(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// The bands put where they say they go, as the renderer's texture takes them.
SDL_Surface* Joined(const VectorBands& bands) {
  // Stays null if the first band cannot be made, which the tests catch with ASSERT_TRUE before
  // they touch a pixel.
  SDL_Surface* out = nullptr;
  for (int i = 0; i < bands.count(); ++i) {
    SDL_Surface* band = bands.Rasterise(i);
    if (!band) break;
    if (!out) {
      // The whole size is asked of a finished band, so the surface can be made only once the first
      // one exists. Taking the band's own pixel format lets the test compare it with the format
      // SDL_image chose.
      auto [w, h] = bands.WholeSize(*band);
      out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, band->format->format);
    }
    EXPECT_EQ(band->w, out->w);
    EXPECT_LE(bands.Top(i) + band->h, out->h);
    // A band must end on the row where the next begins, and the last one on the bottom row. With
    // tops 0 and 400 in a picture 720 high, the first has to be 400 rows and the second 320.
    EXPECT_EQ(bands.Top(i) + band->h, i + 1 < bands.count() ? bands.Top(i + 1) : out->h) << "the bands tile the picture";
    // Copied row by row because the two surfaces may have different pitches. The EXPECTs above do
    // not stop the test, so the row check and the smaller of the two widths keep the copy inside
    // both surfaces even when a band has the wrong size.
    for (int y = 0; y < band->h && bands.Top(i) + y < out->h; ++y)
      std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(bands.Top(i) + y) * out->pitch,
                  static_cast<const Uint8*>(band->pixels) + static_cast<std::ptrdiff_t>(y) * band->pitch,
                  static_cast<std::size_t>(std::min(band->w, out->w)) * 4);
    SDL_FreeSurface(band);
  }
  return out;
}

// Counted in colour channel bytes, not pixels: one pixel can add up to 4 to bytes. The largest gap
// in a single channel is kept in most.
struct Difference {
  long bytes = 0;
  int most = 0;
};
// Walks a's width and height and reads b at the same places, so the sizes and pixel formats must
// be known to match beforehand. Padding at the end of a row is not compared.
Difference Compare(SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w * 4; ++x) {
      // The bytes widen to int before the subtraction, so 10 against 12 gives -2 and then 2,
      // rather than wrapping round.
      int v = std::abs(static_cast<const Uint8*>(a->pixels)[y * a->pitch + x] - static_cast<const Uint8*>(b->pixels)[y * b->pitch + x]);
      if (v) ++d.bytes, d.most = std::max(d.most, v);
    }
  return d;
}

// The viewBox starts at 10,20, so a band's offset has to be added to that origin, not put in its
// place. The gradient, the circle and the curve run over much of the height, so a band that drew
// them from its own top would show.
const char* kPlain = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="10 20 640 360">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#6CCBF5"/><stop offset="1" stop-color="#D6F3FF"/></linearGradient></defs>
<rect x="10" y="20" width="640" height="360" fill="url(#g)"/>
<circle cx="300" cy="200" r="150" fill="#4CAF50" stroke="#1B5E20" stroke-width="9"/>
<path d="M20 370 Q 330 100 640 370 Z" fill="#FFD23F" opacity="0.7"/>
</svg>)svg";

// Swaps the root tag and keeps the drawing. The cut is at the first '>', which ends the root
// because none of kPlain's root attributes holds that character.
std::string WithRoot(const std::string& root) {
  std::string svg = kPlain;
  return root + svg.substr(svg.find('>') + 1);
}

TEST(VectorBandsTest, ABigPictureInBandsIsTheWholePicture) {
  struct Case {
    std::string name, svg;
    int w, h;
  };
  const std::string home = Read(std::string(TUNAS_CONTENT_DIR) + "/art/bg_home.svg");
  const std::string page = Read(std::string(TUNAS_CONTENT_DIR) + "/art/warna_ayam.svg");
  ASSERT_FALSE(home.empty());
  ASSERT_FALSE(page.empty());
  for (const Case& c : std::vector<Case>{{"home's background", home, 1280, 720},
                                         {"a tablet's", home, 2048, 1536},  // wider than its shape allows
                                         {"a colouring page", page, 900, 1200},
                                         {"a viewBox away from the origin", kPlain, 1600, 900}}) {
    SCOPED_TRACE(c.name);
    VectorBands bands(c.svg, c.w, c.h);
    // Without this a picture left in one piece would pass the comparison below and prove nothing
    // about bands.
    EXPECT_GT(bands.count(), 1);
    SDL_Surface* whole = AsSdlImageDoes(c.svg, c.w, c.h);
    SDL_Surface* banded = Joined(bands);
    ASSERT_TRUE(whole && banded);
    // Size and format are asserted, not just expected, because Compare indexes both surfaces by
    // the first one's size.
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    ASSERT_EQ(banded->format->format, whole->format->format);
    Difference d = Compare(whole, banded);
    // Where a curve is flattened a little differently at a band's offset: far below what an eye tells apart.
    EXPECT_LE(d.most, 16) << "a few levels of antialiasing at most";
    // The limit grows with the picture: at 1280 by 720 there are 3,686,400 bytes, and a 5000th of
    // that is 737, so up to 736 may differ.
    EXPECT_LT(d.bytes, whole->w * whole->h * 4 / 5000) << "at a few edge pixels";
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
  }
}

TEST(VectorBandsTest, ASmallPictureOrOneWhoseRootIsNotPlainIsRasterisedWhole) {
  struct Case {
    const char* name;
    std::string svg;
    int w, h;
  };
  // The last four ask for 1280 by 720, a size at which the test above gets several bands from a
  // plain root, so here it is the root that decides. The square viewBox, 640 by 640, does not
  // match its 640 by 360 root.
  for (const Case& c : std::vector<Case>{
           {"small", kPlain, 320, 180},
           {"too few rows", kPlain, 4000, 100},
           {"no viewBox", WithRoot(R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360">)"), 1280, 720},
           {"its own aspect rule", WithRoot(R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="10 20 640 360" preserveAspectRatio="xMinYMin slice">)"), 1280, 720},
           {"a viewBox of another shape", WithRoot(R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="10 20 640 640">)"), 1280, 720},
           {"lengths in millimetres", WithRoot(R"(<svg xmlns="http://www.w3.org/2000/svg" width="640mm" height="360mm" viewBox="10 20 640 360">)"), 1280, 720},
       }) {
    SCOPED_TRACE(c.name);
    VectorBands bands(c.svg, c.w, c.h);
    EXPECT_EQ(bands.count(), 1);
    SDL_Surface* whole = AsSdlImageDoes(c.svg, c.w, c.h);
    SDL_Surface* made = Joined(bands);
    ASSERT_TRUE(whole && made);
    ASSERT_EQ(made->w, whole->w);
    ASSERT_EQ(made->h, whole->h);
    // No tolerance here, unlike with bands: a single piece has no offset to shift a curve, so it
    // must equal SDL_image's picture byte for byte.
    EXPECT_EQ(Compare(whole, made).bytes, 0);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(made);
  }
}

}  // namespace
}  // namespace tunas
