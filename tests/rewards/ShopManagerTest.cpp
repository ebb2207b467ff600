// The three-skin shop: owned skins shown with greyed buttons, buying through the buy buttons, a
// second buy that costs nothing, and lists shorter than the three ids.
#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "rewards/ShopManager.h"
#include "rewards/StarManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Skin id's buy button (calling `call` with its price) and its display, hidden as the scene has it.
std::string BuyButton(int id, const std::string& call, int price) {
  std::string n = std::to_string(id);
  return "  - name: Btn" + n + R"(
    components: [ { Button: { onClick: [ { target: /Shop, call: ShopManager.)" + call + ", arg: " +
         std::to_string(price) + R"( } ] } } ]
    children:
      - { name: Picture, components: [ { VectorImage: {} } ] }
      - { name: Label, components: [ { Text: { text: Beli } } ] }
  - name: Skin)" + n + R"(
    active: false
)";
}

// All three skins, at 4, 6 and 10 stars.
std::string Shop(const std::string& skinList = "[/Skin0, /Skin1, /Skin2]") {
  return R"(objects:
  - name: Shop
    components:
      - StarManager: {}
      - ShopManager: { goSkinList: )" + skinList + R"(, btnBuySkin: [/Btn0, /Btn1, /Btn2] }
)" + BuyButton(0, "BuySkinSiamese", 4) + BuyButton(1, "BuySkinBritishShortHair", 6) +
         BuyButton(2, "BuySkinTurkishAngora", 10);
}

const Color32 kGrey{128, 128, 128, 255};

class ShopManagerTest : public EngineTest {
 protected:
  void Open(int stars, const std::string& yaml = Shop()) {
    PreferenceStore::SetInt("Total Star Collected", stars);
    Load(yaml);
    Step();
  }
  void Press(int id) { Find("/Btn" + std::to_string(id))->GetComponent<Button>()->Press(); }
  bool Shown(int id) { return Find("/Skin" + std::to_string(id))->activeSelf(); }
  GameObject* Part(int id, const char* child) { return Find("/Btn" + std::to_string(id) + "/" + child); }
  std::string Label(int id) { return Part(id, "Label")->GetComponent<Text>()->text; }
  Color32 Picture(int id) { return Part(id, "Picture")->GetComponent<VectorImage>()->color; }
  int Total() { return StarManager::Instance()->totalStar; }
};

TEST_F(ShopManagerTest, OwnedSkinsAreShownWithAGreyButtonAndTheOthersAsTheSceneHasThem) {
  PreferenceStore::SetString("Skin 1", "unlock");
  Open(0);
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(Label(1), "Already Have");
  EXPECT_EQ(Picture(1), kGrey);
  for (int id : {0, 2}) {
    EXPECT_FALSE(Shown(id));
    EXPECT_EQ(Label(id), "Beli");
    EXPECT_EQ(Picture(id), (Color32{255, 255, 255, 255}));
  }
}

TEST_F(ShopManagerTest, ABuyButtonTakesItsPriceOnceAndShowsTheSkin) {
  Open(10);
  Press(0);  // 4 stars
  EXPECT_EQ(Total(), 6);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 6);
  EXPECT_EQ(PreferenceStore::GetString("Skin 0"), "unlock");
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(Label(0), "Already Have");

  Press(0);  // owned already: no stars taken
  EXPECT_EQ(Total(), 6);
  Press(2);  // 10 stars: too dear, silently refused
  EXPECT_EQ(Total(), 6);
  EXPECT_FALSE(PreferenceStore::HasKey("Skin 2"));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Log::Errors().empty());
  Press(1);  // exactly the total
  EXPECT_EQ(Total(), 0);
  EXPECT_TRUE(Shown(1));
}

TEST_F(ShopManagerTest, OnlyTheListedSkinsAreDisplayed) {
  PreferenceStore::SetString("Skin 2", "unlock");
  Open(20, Shop("[/Skin0, /Skin1]"));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(Label(2), "Beli");
  Press(1);
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(Total(), 14);
  // Missing buttons and a button without children only skip the display.
  auto* shop = Find("/Shop")->GetComponent<ShopManager>();
  shop->btnBuySkin.resize(1);
  shop->btnBuySkin[0] = Find("/Skin2");  // no children
  PreferenceStore::SetString("Skin 0", "unlock");
  shop->DisplaySkin();
  EXPECT_TRUE(Shown(0));
}

TEST_F(ShopManagerTest, ANegativePriceOrNoStarManagerBuysNothing) {
  Open(5);
  Find("/Shop")->GetComponent<ShopManager>()->BuySkinSiamese(-3);
  EXPECT_EQ(Total(), 5);
  EXPECT_FALSE(PreferenceStore::HasKey("Skin 0"));
  EXPECT_FALSE(Log::Errors().empty());

  Load("objects:\n  - name: Shop\n    components: [ { ShopManager: {} } ]\n");
  Step();
  Find("/Shop")->GetComponent<ShopManager>()->BuySkinTurkishAngora(0);
  EXPECT_TRUE(Log::Contains("no StarManager"));
  EXPECT_FALSE(PreferenceStore::HasKey("Skin 2"));
}

}  // namespace
}  // namespace tunas::test
