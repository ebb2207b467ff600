// Playing on keeps nothing the first round did not: after every screen has been played once, a
// further round of every screen (tapped about, a frame drawn and presented every third of a second)
// leaves as many objects alive, assets held and bytes of texture cached as the round before.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Random.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/services/FileWriter.h"
#include "platform/world/RenderPass.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class LongPlayTest : public EngineTest {
 protected:
  LongPlayTest() {
    std::string error;
    opened = app.Open({.headless = true}, error);
    EXPECT_TRUE(opened) << error;
    if (opened && !SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
    RenderPass::SetDrawEveryFrame(false);  // drawing every frame would make the round slow, not stricter
  }
  ~LongPlayTest() override { RenderPass::SetDrawEveryFrame(true); }

  struct Held {
    std::size_t objects = 0, assets = 0, textureBytes = 0;
    bool operator==(const Held&) const = default;
  };

  // Every screen for a second with a tap every quarter second, then home.
  Held Round() {
    Random::Seed(7);
    std::srand(7);
    for (const auto& entry : engine->buildList()) {
      if (entry.name == "preloader") continue;
      EXPECT_TRUE(engine->LoadNow(entry.name)) << entry.name;
      for (int f = 0; f < 60; ++f) {
        if (f % 15 == 0)
          Input::FeedPointerDown(Vector2{static_cast<float>(std::rand() % app.graphics().width()),
                                         static_cast<float>(std::rand() % app.graphics().height())});
        else if (f % 15 == 1)
          Input::FeedPointerUp(Vector2{0, 0});
        Step();
        if (f % 20 == 0) Draw();
      }
    }
    EXPECT_TRUE(engine->LoadNow("home"));
    Step();
    Draw();
    FileWriter::Flush();
    return {Object::liveCount(), AssetLibrary::heldCount(), app.graphics().cachedBytes()};
  }
  void Draw() {
    RenderPass::Draw(app.graphics());
    app.Present();
  }

  SdlApp app;
  bool opened = false;
};

TEST_F(LongPlayTest, AnotherRoundOfEveryScreenKeepsNoMoreThanTheRoundBefore) {
  ASSERT_TRUE(opened);
  Round();  // the first round makes what stays for good (the player's profile, the sounds' keeper)
  Held second = Round();
  Held third = Round();
  EXPECT_GT(second.objects, 0u);
  EXPECT_GT(second.assets, 0u);
  EXPECT_GT(second.textureBytes, 0u);
  EXPECT_EQ(third.objects, second.objects) << "objects and components alive";
  EXPECT_EQ(third.assets, second.assets) << "assets held";
  EXPECT_EQ(third.textureBytes, second.textureBytes) << "bytes of texture cached";
}

}  // namespace
}  // namespace tunas::test
