// What the SDL graphics keep between frames: a scene change keeps only what the new scene's first
// frame draws (and lets the old scene's own pictures go before the new scene is made), a text
// whose scale animates is shown from one render (made ahead when it grows in from nothing), and a
// steady frame makes no texture at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Text.h"
#include "platform/world/Picture.h"
#include "platform/world/RenderPass.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

TEST(LruCacheTest, AMarkStartsAPeriodAndWhatWasNotUsedInItCanBeDropped) {
  LruCache<int, int> cache(8, 100);
  cache.Insert(1, 10, 10);
  cache.Insert(2, 20, 10);
  cache.Insert(3, 30, 10);
  cache.Mark();
  cache.Find(2);           // used again in the new period
  cache.Insert(4, 40, 10);  // made in it
  cache.DropUnusedSinceMark();
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.cost(), 20u);
  EXPECT_EQ(cache.Find(1), nullptr);
  EXPECT_EQ(cache.Find(3), nullptr);
  ASSERT_NE(cache.Find(2), nullptr);
  EXPECT_EQ(*cache.Find(4), 40);
  cache.SetMaxCost(10);  // a smaller budget forgets the least recently used
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Find(4), nullptr);
}

// A slot finds its entry again only while that entry is still there: after any removal it finds
// by the key again, and a slot noted by one cache is never taken by another.
TEST(LruCacheTest, ASlotFindsItsEntryUntilSomethingIsRemoved) {
  LruCache<int, int> cache(8, 100), other(8, 100);
  CacheSlot slot;
  cache.Insert(1, 10, 10);
  cache.Insert(2, 20, 10);
  ASSERT_NE(cache.Find(1, slot), nullptr);
  EXPECT_NE(slot.entry, nullptr);
  EXPECT_EQ(*cache.Find(1, slot), 10);
  EXPECT_EQ(*cache.Find(2, slot), 20);  // another key through the same slot: found by the key
  EXPECT_EQ(*cache.Find(2, slot), 20);
  other.Insert(2, 99, 10);
  EXPECT_EQ(*other.Find(2, slot), 99);  // not the first cache's entry
  cache.Erase(2);
  EXPECT_EQ(cache.Find(2, slot), nullptr);
  cache.Insert(2, 21, 10);
  EXPECT_EQ(*cache.Find(2, slot), 21);
  cache.SetMaxCost(10);  // forgets 1, the least recently used
  EXPECT_EQ(cache.Find(1, slot), nullptr);
  EXPECT_EQ(*cache.Find(2, slot), 21);
  cache.Clear();
  EXPECT_EQ(cache.Find(2, slot), nullptr);
  // Used through a slot, an entry is as recently used as by its key: it outlives the others.
  cache.SetMaxCost(20);
  cache.Insert(3, 30, 10);
  cache.Insert(4, 40, 10);
  ASSERT_NE(cache.Find(3, slot), nullptr);  // by the key: noted
  ASSERT_NE(cache.Find(4), nullptr);
  ASSERT_NE(cache.Find(3, slot), nullptr);  // through the slot
  cache.Insert(5, 50, 10);
  EXPECT_EQ(cache.Find(4), nullptr);
  EXPECT_NE(cache.Find(3, slot), nullptr);
}

// Against a plain list kept in order of use, over random inserts, uses, removals, periods and
// budgets: the cache keeps exactly the entries the list keeps, so the least recently used is
// always the one that goes, however often the others were used since they were noted.
TEST(LruCacheTest, WhatGoesIsAlwaysTheLeastRecentlyUsed) {
  struct Kept {
    int key;
    std::size_t cost;
    std::uint64_t period;
  };
  for (unsigned seed = 0; seed < 40; ++seed) {
    std::mt19937 random(seed);
    const std::size_t maxEntries = 1 + random() % 12;
    std::size_t maxCost = 5 + random() % 60, cost = 0;
    std::uint64_t period = 0;
    LruCache<int, int> cache(maxEntries, maxCost);
    std::vector<Kept> model;  // the most recently used first
    auto find = [&](int key) { return std::find_if(model.begin(), model.end(), [key](const Kept& k) { return k.key == key; }); };
    auto forget = [&](std::vector<Kept>::iterator it) {
      cost -= it->cost;
      model.erase(it);
    };
    auto trim = [&](bool countToo) {
      while (model.size() > 1 && ((countToo && model.size() > maxEntries) || cost > maxCost)) forget(model.end() - 1);
    };
    for (int step = 0; step < 1500; ++step) {
      const int key = static_cast<int>(random() % 20);
      switch (random() % 10) {
        case 0: case 1: case 2: {
          const std::size_t c = 1 + random() % 10;
          cache.Insert(key, key, c);
          if (auto it = find(key); it != model.end()) forget(it);
          model.insert(model.begin(), {key, c, period});
          cost += c;
          trim(true);
          break;
        }
        case 3: case 4: case 5: case 6: {
          auto it = find(key);
          ASSERT_EQ(cache.Find(key) != nullptr, it != model.end()) << "seed " << seed << ", step " << step;
          if (it == model.end()) break;
          Kept used{it->key, it->cost, period};
          model.erase(it);
          model.insert(model.begin(), used);
          break;
        }
        case 7:
          cache.Erase(key);
          if (auto it = find(key); it != model.end()) forget(it);
          break;
        case 8:
          if (random() % 3 == 0) {
            cache.DropUnusedSinceMark();
            while (!model.empty() && model.back().period < period) forget(model.end() - 1);
          } else {
            cache.Mark();
            ++period;
          }
          break;
        default:
          maxCost = 5 + random() % 60;
          cache.SetMaxCost(maxCost);
          trim(false);
      }
      ASSERT_EQ(cache.size(), model.size()) << "seed " << seed << ", step " << step;
      ASSERT_EQ(cache.cost(), cost) << "seed " << seed << ", step " << step;
    }
  }
}

class SdlGraphicsCacheTest : public EngineTest {
 protected:
  SdlGraphicsCacheTest() {
    std::string error;
    opened = app.Open({.headless = true}, error);
    EXPECT_TRUE(opened) << error;
  }
  void Frame() {
    Step();  // draws
    app.Present();
  }
  SdlApp app;
  bool opened = false;
};

const char* kCard = R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} }, { CanvasScaler: { referenceResolution: [1280, 720] } } ]
    children:
      - name: Card
        rect: { sizeDelta: [400, 300] }
        components: [ { VectorImage: { sprite: pic:star } } ]
        children:
          - name: Word
            rect: { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] }
            components: [ { Text: { text: "Ayam dan itik", fontSize: 48 } } ]
)";

TEST_F(SdlGraphicsCacheTest, AScaleAnimationScalesOneRenderOfTheTextAndASteadyFrameMakesNothing) {
  ASSERT_TRUE(opened);
  Load(kCard);
  GameObject* card = Find("/Canvas/Card");
  const auto& n = app.graphics().counters();
  auto texts = n.textRenders;
  // Grows from a tenth to its full size over half a second, then rests.
  for (int i = 0; i <= 30; ++i) {
    float s = 0.1f + 0.9f * static_cast<float>(i) / 30.f;
    card->transform().localScale = {s, s, 1};
    Frame();
  }
  EXPECT_EQ(n.textRenders - texts, 1) << "one render, made at the size where the animation comes to rest";
  auto rasters = n.vectorRasters;
  texts = n.textRenders;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(n.textRenders - texts, 0);
  EXPECT_EQ(n.vectorRasters - rasters, 0);

  // Resting at another scale, the text is rendered again once, sharp at that size.
  card->transform().localScale = {0.5f, 0.5f, 1};
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(n.textRenders - texts, 1);
}

TEST_F(SdlGraphicsCacheTest, ATextThatGrowsInFromNothingIsRenderedInTheFrameItComesAndNotAgain) {
  ASSERT_TRUE(opened);
  Load(kCard);
  GameObject* card = Find("/Canvas/Card");
  card->transform().localScale = {0, 0, 1};
  Text* word = Find("/Canvas/Card/Word")->GetComponent<Text>();
  word->bestFit = true;  // its size follows its box: a box off by a pixel would render it again
  word->fontSize = 200;
  const auto& n = app.graphics().counters();
  auto texts = n.textRenders;
  Frame();
  EXPECT_EQ(n.textRenders - texts, 1) << "rendered while still nothing on screen";
  // An ease that overshoots, from a scale so small that a box worked back from it is far off.
  texts = n.textRenders;
  for (float s : {1e-6f, 0.003f, 0.24f, 0.62f, 0.96f, 1.09f, 1.1f, 1.04f, 1.0f}) {
    card->transform().localScale = {s, s, 1};
    Frame();
  }
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(n.textRenders - texts, 0) << "the render made ahead is the one it rests at";
}

TEST_F(SdlGraphicsCacheTest, ASceneChangeKeepsWhatTheNewSceneDrawsAndDropsTheRest) {
  ASSERT_TRUE(opened);
  UseScenes({{"a", kCard},
             {"b", R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} } ]
    children:
      - name: Card
        rect: { sizeDelta: [400, 300] }
        components: [ { VectorImage: { sprite: pic:star } } ]
)"}});
  ASSERT_TRUE(engine->LoadNow("a"));
  for (int i = 0; i < 3; ++i) Frame();
  std::size_t both = app.graphics().cachedBytes();
  ASSERT_GT(both, 0u);
  ASSERT_TRUE(engine->LoadNow("b"));
  auto rasters = app.graphics().counters().vectorRasters;
  Frame();
  EXPECT_EQ(app.graphics().counters().vectorRasters, rasters) << "the star of the same size is kept";
  EXPECT_LT(app.graphics().cachedBytes(), both) << "the text the new scene does not show is dropped";
  EXPECT_GT(app.graphics().cachedBytes(), 0u);

  app.graphics().ClearCaches();  // a low-memory warning
  EXPECT_EQ(app.graphics().cachedBytes(), 0u);
  Frame();
  EXPECT_GT(app.graphics().counters().vectorRasters, rasters) << "made again when next drawn";
}

// Home's pictures rasterised ahead, together: the first frame then makes none and looks just as
// it does when each picture is rasterised as it is drawn.
// Home prepared before its first frame, with the renderer made at once and made on a thread of
// its own (the game's start, where the store opens and home loads while it is made).
class SdlPreparedHomeTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  SdlApp app;
};

TEST_P(SdlPreparedHomeTest, LeavesTheFirstFrameNothingToRasteriseAndLooksTheSame) {
  std::string error;
  ASSERT_TRUE(app.Open({.headless = true, .rendererAside = GetParam()}, error)) << error;
  const bool aside = app.window().rendererPending();
#ifdef __linux__
  EXPECT_EQ(aside, GetParam());
#endif
  ASSERT_TRUE(SceneLoader::Install(*engine, error)) << error;
  ASSERT_TRUE(engine->LoadNow("home"));
  EXPECT_EQ(app.window().rendererPending(), aside) << "loading and laying out home waits for no renderer";
  SdlGraphics& g = app.graphics();
  const auto& n = g.counters();
  app.PrepareFrame();
  const auto prepared = n.vectorRasters;
  EXPECT_GT(prepared, 10) << "the background, the logo, the owl, the menu's cards and pictures";
  app.PrepareFrame();
  EXPECT_EQ(n.vectorRasters, prepared) << "nothing rasterised twice";
  RenderPass::Draw(g);
  EXPECT_EQ(n.vectorRasters, prepared) << "the frame found every picture ready";
  auto ahead = g.ReadPixels();
  g.EndFrame();
  std::set<std::uint32_t> colours;
  for (int y = 0; y < ahead->height(); y += 40)
    for (int x = 0; x < ahead->width(); x += 40) {
      Color32 c = ahead->GetPixel(x, y);
      colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u) << "home is drawn, not a blank frame";

  g.ClearCaches();
  RenderPass::Draw(g);
  EXPECT_EQ(n.vectorRasters - prepared, prepared) << "the frame draws just what was prepared";
  auto asDrawn = g.ReadPixels();
  g.EndFrame();
  ASSERT_EQ(ahead->width(), asDrawn->width());
  EXPECT_TRUE(ahead->pixels() == asDrawn->pixels());
}

INSTANTIATE_TEST_SUITE_P(Renderer, SdlPreparedHomeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MadeAside" : "MadeAtOnce"; });

// The first frame drawn aside in software while the renderer is made (a window shows it before
// the renderer is ready): it looks like the renderer's own first frame, which then finds every
// picture ready, and the caches are as they were. Headless, nothing is shown aside.
class SdlAsideFrameTest : public EngineTest {
 protected:
  SdlApp app;
};

TEST_F(SdlAsideFrameTest, LooksLikeTheRenderersFirstFrameAndKeepsNothing) {
  std::string error;
  ASSERT_TRUE(app.Open({.headless = true, .rendererAside = true}, error)) << error;
  ASSERT_TRUE(SceneLoader::Install(*engine, error)) << error;
  ASSERT_TRUE(engine->LoadNow("home"));
  SdlGraphics& g = app.graphics();
  app.PrepareFrame();
  EXPECT_FALSE(app.PresentAside()) << "headless there is no window to show it in";
  const int w = g.width(), h = g.height();
  SDL_Surface* aside = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(aside, nullptr);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(aside);
  ASSERT_NE(software, nullptr);
  const std::size_t cached = g.cachedBytes();
  g.DrawAside(software, [](Graphics& into) { RenderPass::Draw(into); });
  SDL_DestroyRenderer(software);
  EXPECT_EQ(g.cachedBytes(), cached) << "what was drawn aside is not kept";
  const auto rasters = g.counters().vectorRasters;
  RenderPass::Draw(g);
  EXPECT_EQ(g.counters().vectorRasters, rasters) << "the renderer's frame finds every picture ready";
  auto drawn = g.ReadPixels();
  g.EndFrame();
  ASSERT_EQ(drawn->width(), w);
  // Edges may differ by a level of filtering; a misplaced or missing picture differs widely.
  long far = 0;
  double sum = 0;
  const auto* px = static_cast<const std::uint8_t*>(aside->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* a = px + static_cast<std::size_t>(y) * aside->pitch + static_cast<std::size_t>(x) * 4;
      Color32 c = drawn->GetPixel(x, y);
      int d = std::max({std::abs(a[0] - c.r), std::abs(a[1] - c.g), std::abs(a[2] - c.b)});
      sum += d;
      if (d > 48) ++far;
    }
  SDL_FreeSurface(aside);
  EXPECT_LT(sum / (static_cast<double>(w) * h), 1.0) << "on average within a level";
  EXPECT_LT(far, static_cast<long>(w) * h / 200) << "fewer than half a percent of the pixels far apart";
}

TEST_F(SdlGraphicsCacheTest, TheOldScenesOwnPicturesGoWithItAndOnlyWhatTheNewSceneDrawsStays) {
  ASSERT_TRUE(opened);
  UseScenes({{"a", R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} }, { CanvasScaler: { referenceResolution: [1280, 720] } } ]
    children:
      - name: Card
        rect: { sizeDelta: [400, 300] }
        components: [ { VectorImage: { sprite: pic:star } } ]
      - name: Owl
        rect: { anchoredPosition: [-400, 0], sizeDelta: [200, 200] }
        components: [ { VectorImage: { sprite: art:owl } } ]
      - name: Words
        rect: { anchoredPosition: [400, 0], sizeDelta: [300, 300] }
        children:
          - { name: A, rect: { sizeDelta: [300, 60] }, components: [ { Text: { text: "satu", fontSize: 30 } } ] }
          - { name: B, rect: { sizeDelta: [300, 60] }, components: [ { Text: { text: "dua", fontSize: 40 } } ] }
          - { name: C, rect: { sizeDelta: [300, 60] }, components: [ { Text: { text: "tiga", fontSize: 50 } } ] }
)"},
             {"b", R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} }, { CanvasScaler: { referenceResolution: [1280, 720] } } ]
    children:
      - name: Card
        rect: { sizeDelta: [400, 300] }
        components: [ { VectorImage: { sprite: pic:star } } ]
      - name: Word
        rect: { anchoredPosition: [0, -250], sizeDelta: [300, 60] }
        components: [ { Text: { text: "empat", fontSize: 30 } } ]
)"}});
  ASSERT_TRUE(engine->LoadNow("a"));
  // The star grows in through many raster sizes, then rests at its own.
  GameObject* card = Find("/Canvas/Card");
  for (int i = 0; i <= 20; ++i) {
    float s = 0.2f + 0.8f * static_cast<float>(i) / 20.f;
    card->transform().localScale = {s, s, 1};
    Frame();
  }
  Frame();
  EXPECT_EQ(app.graphics().openFonts(), 3u);
  std::size_t inA = app.graphics().cachedBytes();

  ASSERT_TRUE(engine->LoadNow("b"));
  EXPECT_LT(app.graphics().cachedBytes(), inA) << "the owl, which only the old scene held, went with it";
  auto rasters = app.graphics().counters().vectorRasters;
  Frame();
  EXPECT_EQ(app.graphics().counters().vectorRasters, rasters) << "the star at its resting size is kept";
  EXPECT_EQ(app.graphics().openFonts(), 1u) << "only the size the new scene's text is drawn at stays open";
  std::size_t kept = app.graphics().cachedBytes();
  app.graphics().ClearCaches();
  Frame();
  EXPECT_EQ(app.graphics().cachedBytes(), kept) << "nothing but what the new scene draws: the sizes the star grew through are gone";
}

// Prepared ahead (the windowed game), a new scene's first frame lets the old scene's textures and
// font sizes go before its own pictures are made, and keeps what it draws again: the frame then
// makes and drops nothing.
TEST_F(SdlGraphicsCacheTest, APreparedSceneDropsWhatItsFirstFrameWillNotDrawBeforeItsPicturesAreMade) {
  ASSERT_TRUE(opened);
  UseScenes({{"a", R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} }, { CanvasScaler: { referenceResolution: [1280, 720] } } ]
    children:
      - { name: Card, rect: { sizeDelta: [400, 300] }, components: [ { VectorImage: { sprite: pic:star } } ] }
      - { name: Owl, rect: { anchoredPosition: [-400, 0], sizeDelta: [300, 300] }, components: [ { VectorImage: { sprite: art:owl } } ] }
      - { name: A, rect: { anchoredPosition: [400, 100], sizeDelta: [300, 60] }, components: [ { Text: { text: "satu", fontSize: 30 } } ] }
      - { name: B, rect: { anchoredPosition: [400, 0], sizeDelta: [300, 60] }, components: [ { Text: { text: "dua", fontSize: 40 } } ] }
)"},
             {"b", R"(
objects:
  - name: Canvas
    components: [ { Canvas: {} }, { CanvasScaler: { referenceResolution: [1280, 720] } } ]
    children:
      - { name: Card, rect: { sizeDelta: [400, 300] }, components: [ { VectorImage: { sprite: pic:star } } ] }
      - { name: Sun, rect: { anchoredPosition: [400, 0], sizeDelta: [200, 200] }, components: [ { VectorImage: { sprite: pic:star } } ] }
      - { name: A, rect: { anchoredPosition: [-400, 0], sizeDelta: [300, 60] }, components: [ { Text: { text: "satu", fontSize: 30 } } ] }
      - { name: C, rect: { anchoredPosition: [0, -250], sizeDelta: [300, 60] }, components: [ { Text: { text: "tiga", fontSize: 30 } } ] }
)"}});
  ASSERT_TRUE(engine->LoadNow("a"));
  for (int i = 0; i < 3; ++i) Frame();
  SdlGraphics& g = app.graphics();
  const auto& n = g.counters();
  ASSERT_EQ(g.openFonts(), 2u);
  const std::size_t inA = g.cachedBytes();  // the star, the owl and two texts

  ASSERT_TRUE(engine->LoadNow("b"));
  auto rasters = n.vectorRasters;
  app.PrepareFrame();
  EXPECT_EQ(n.vectorRasters - rasters, 1) << "only the smaller star is new";
  EXPECT_EQ(g.openFonts(), 1u) << "the size \"dua\" was drawn at closed; the one \"tiga\" will be rendered at stays open";
  const std::size_t prepared = g.cachedBytes();
  EXPECT_LT(prepared, inA) << "the owl and \"dua\" went before the new star was made";
  rasters = n.vectorRasters;
  auto texts = n.textRenders;
  Frame();
  EXPECT_EQ(n.vectorRasters, rasters);
  EXPECT_EQ(n.textRenders - texts, 1) << "\"satu\" was kept; only \"tiga\" is new";
  const std::size_t afterFrame = g.cachedBytes();
  EXPECT_GT(afterFrame, prepared);
  Frame();
  EXPECT_EQ(g.cachedBytes(), afterFrame) << "the first frame's end had nothing left to drop";
  g.ClearCaches();
  Frame();
  EXPECT_EQ(g.cachedBytes(), afterFrame) << "what stayed is just what the new scene draws";
}

// A page is kept at the size it is drawn (a colouring page on a phone or a tablet): drawn at half
// its size it holds a quarter of the texture, made from its pixels without taking the see-through
// paper's colour into the paint, and made again whole when drawn whole; the page's own pixels are
// not touched.
TEST_F(SdlGraphicsCacheTest, APictureIsKeptAtTheSizeItIsDrawnEachTexelTheMeanOfItsPixels) {
  ASSERT_TRUE(opened);
  constexpr Color32 kPaint{230, 57, 70, 255};
  Picture page(900, 1200, Color32{255, 255, 255, 0});  // see-through white paper
  for (int y = 0; y < 1200; ++y)
    for (int x = 0; x <= 450; ++x) page.SetPixel(x, y, kPaint);  // column 450 shares a texel with paper
  const std::vector<Color32> painted = page.pixels();
  SdlGraphics& g = app.graphics();
  const auto& n = g.counters();
  auto draw = [&](Rect at) {
    g.FillRect({0, 0, 1280, 720}, Color32{0, 0, 0, 255});
    g.DrawPicture(page, at, 0, Color32{255, 255, 255, 255});
  };

  draw({0, 0, 450, 600});
  EXPECT_EQ(g.cachedBytes(), 450u * 600 * 4);
  EXPECT_EQ(g.ReadPixel(100, 100), kPaint);
  EXPECT_EQ(g.ReadPixel(300, 100), (Color32{0, 0, 0, 255})) << "clear paper over the black";
  Color32 edge = g.ReadPixel(225, 100);  // half paint, half clear paper: paint at half strength
  EXPECT_NEAR(edge.r, kPaint.r / 2, 3);
  EXPECT_NEAR(edge.g, kPaint.g / 2, 3) << "not lightened by the paper's white";
  EXPECT_NEAR(edge.b, kPaint.b / 2, 3);
  g.EndFrame();
  EXPECT_TRUE(page.pixels() == painted);

  const auto uploads = n.pictureUploads;
  draw({0, 0, 451, 601});  // a pixel larger: still the half-size texture
  EXPECT_EQ(n.pictureUploads, uploads);
  draw({0, 0, 900, 1200});
  EXPECT_EQ(g.cachedBytes(), 900u * 1200 * 4) << "drawn whole, made whole";
  draw({0, 0, 450, 600});
  EXPECT_EQ(n.pictureUploads, uploads + 1) << "the whole texture serves the smaller draw of an unchanged page";
  for (int y : {100, 101, 1196, 1197})
    for (int x : {800, 801}) page.SetPixel(x, y, kPaint);
  page.Apply();
  draw({0, 0, 450, 600});
  EXPECT_EQ(g.cachedBytes(), 450u * 600 * 4) << "a changed page is made at the size it is drawn";
  EXPECT_EQ(g.ReadPixel(400, 50), kPaint);
  EXPECT_EQ(g.ReadPixel(400, 598), kPaint) << "the last rows too";
  EXPECT_EQ(g.ReadPixel(400, 597), (Color32{0, 0, 0, 255}));
  g.EndFrame();

  // Between the halvings (a phone's page): the size it is drawn, paint still at its own colour.
  page.Apply();
  draw({0, 0, 486.4f, 648.5f});
  EXPECT_EQ(g.cachedBytes(), 487u * 649 * 4);
  EXPECT_EQ(g.ReadPixel(100, 300), kPaint);
  EXPECT_EQ(g.ReadPixel(400, 300), (Color32{0, 0, 0, 255}));
  g.EndFrame();
}

// A stroke changes a little of a page, and only that is made again: what is shown is what a
// texture made afresh from the whole page shows, at the page's own size and smaller.
TEST_F(SdlGraphicsCacheTest, APictureChangedInOnePlaceShowsWhatAFreshTextureShows) {
  ASSERT_TRUE(opened);
  SdlGraphics& g = app.graphics();
  const auto& n = g.counters();
  auto frame = [&](const Picture& p, Rect at) {
    g.FillRect({0, 0, 1280, 720}, Color32{0, 0, 0, 255});
    g.DrawPicture(p, at, 0, Color32{255, 255, 255, 255});
    auto shown = g.ReadPixels();
    g.EndFrame();
    return shown->pixels();
  };
  for (Rect at : {Rect{10, 20, 486.4f, 648.5f}, Rect{0, 0, 900, 1200}}) {
    SCOPED_TRACE(at.w);
    Picture page(900, 1200, Color32{255, 255, 255, 0});
    frame(page, at);
    // A blob of paint at no texel's edge, and a see-through hole in an opaque patch.
    for (int y = 301; y < 340; ++y)
      for (int x = 203; x < 262; ++x) page.SetPixel(x, y, Color32{40, 90, 230, 255});
    for (int y = 311; y < 318; ++y)
      for (int x = 217; x < 220; ++x) page.SetPixel(x, y, Color32{255, 255, 255, 0});
    page.Apply(Picture::Area{203, 301, 262, 340});
    const auto uploads = n.pictureUploads;
    const auto shown = frame(page, at);
    EXPECT_EQ(n.pictureUploads, uploads + 1);
    EXPECT_EQ(g.cachedBytes(), static_cast<std::size_t>(std::min(900.f, std::ceil(at.w - 0.01f)) *
                                                        std::min(1200.f, std::ceil(at.h - 0.01f)) * 4))
        << "made again in place, not at another size";
    Picture fresh(page);  // another picture: a texture of its own, made whole
    EXPECT_TRUE(frame(fresh, at) == shown);
  }
}

// A rendered text keeps only the rows of its block that have ink (the font's block leaves room for
// stacked accents over the tallest letters), and shows its letters where the whole block would put
// them, at its own size and scaled.
TEST_F(SdlGraphicsCacheTest, ATextKeepsOnlyItsInkedRowsAndDrawsThemWhereTheBlockWould) {
  ASSERT_TRUE(opened);
  SdlGraphics& g = app.graphics();
  TextStyle style;
  style.pixelSize = 200;
  style.align = TextAlign::UpperLeft;
  const Rect box{100, 100, 600, 500};
  // The rows holding a dark pixel, from the top of the frame.
  auto inkRows = [&](float scale) {
    style.scale = scale;
    g.FillRect({0, 0, 1280, 720}, Color32{255, 255, 255, 255});
    g.DrawText("dl", style, box);
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < 720; ++y)
      for (int x = 100; x < 400; x += 2)
        if (g.ReadPixel(x, y).r < 128) {
          if (rows.first < 0) rows.first = y;
          rows.second = y + 1;
          break;
        }
    g.EndFrame();
    return rows;
  };
  const auto whole = inkRows(1.0f);
  ASSERT_GE(whole.first, 0) << "no text drawn";
  EXPECT_NEAR(whole.first, 100, 2) << "the letters' top at the box's top";
  const int letters = whole.second - whole.first;
  // The block is the letters' width by the font's height (1.6 of their size): their rows (and one
  // clear row on each side) are about half of it.
  style.scale = 1.0f;
  const auto width = static_cast<std::size_t>(g.MeasureText("dl", style, 0).x);
  EXPECT_LE(g.cachedBytes(), width * (letters + 4) * 4);
  EXPECT_GT(g.cachedBytes(), width * letters * 4);
  EXPECT_LT(g.cachedBytes(), width * 320 * 4 * 6 / 10);
  const auto half = inkRows(0.5f);  // the same render, scaled
  EXPECT_NEAR(half.first, 100, 2);
  EXPECT_NEAR(half.second - half.first, letters / 2, 2);
}

}  // namespace
}  // namespace tunas::test
