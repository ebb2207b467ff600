// The owl's catalogues and its dresser: what a catalogue reads from the store, the chosen items put on
// before the first frame, hats and hand items replaced, and a body swap that keeps both on.
#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "rewards/PlayerSkin.h"
#include "rewards/PlayerSkinController.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// An owl with its body model, hat and hand catalogues of three entries each (0 included, 1 for
// stars, 2 free), and the templates: hats /Parts/Hat0..2, items /Parts/Item0..2, a second body
// /Parts/Body2. Parts is inactive, so its pieces wait there unseen.
std::string Scene(
    const std::string& body = "[ { name: hat }, { name: hand_left, children: [ { name: item } ] } ]") {
  auto catalogue = [](const std::string& tag, const std::string& type, const std::string& prefix) {
    return "  - name: " + type + "s\n    tag: " + tag +
           "\n    components:\n      - PlayerSkin:\n          itemType: " + type + "\n          skin:\n" +
           "            - { unlockType: Included, goSkin: /Parts/" + prefix +
           "0 }\n            - { unlockType: Star, price: 5, goSkin: /Parts/" + prefix +
           "1 }\n            - { unlockType: Free, goSkin: /Parts/" + prefix + "2 }\n";
  };
  return "objects:\n" + catalogue("Hat Skin", "Hat", "Hat") + catalogue("Hand Skin", "Hand", "Item") +
         R"(  - name: Parts
    active: false
    children:
      - { name: Hat0 }
      - { name: Hat1, position: [0, 3, 0] }
      - { name: Hat2 }
      - { name: Item0 }
      - { name: Item1, position: [1, 0, 0] }
      - { name: Item2 }
      - name: Body2
        children:
          - name: body
            children: [ { name: hat }, { name: hand_left, children: [ { name: item } ] } ]
  - name: Owl
    components:
      - PlayerSkinController: { parentOwl: /Owl/Model, parentHat: /Owl/HatRest, parentHandItem: /Owl/ItemRest, skinHat: /Hats, skinHand: /Hands }
    children:
      - name: Model
        children:
          - name: Body1
            children:
              - { name: body, children: )" +
         body + R"( }
      - { name: HatRest }
      - { name: ItemRest }
)";
}

class PlayerSkinControllerTest : public EngineTest {
 protected:
  PlayerSkinController& Owl() { return *PlayerSkinController::Instance(); }
  PlayerSkin& Hats() { return *Find("/Hats")->GetComponent<PlayerSkin>(); }
  GameObject* Part(const char* name) { return Find(std::string("/Parts/") + name); }
  // The names of the children of `path`.
  std::vector<std::string> Under(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& child : Find(path)->children()) names.push_back(child->name);
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(PlayerSkinControllerTest, AFreshInstallWearsTheFirstHatAndNoHandItem) {
  Load(Scene());
  EXPECT_EQ(Hats().currentSkinId, 0);
  EXPECT_EQ(Find("/Hands")->GetComponent<PlayerSkin>()->currentSkinId, 0);
  Step();
  EXPECT_EQ(Under("/Owl/HatRest"), Names{"Hat0"});
  EXPECT_EQ(Owl().goHat.get(), Find("/Owl/HatRest/Hat0"));
  EXPECT_TRUE(Under("/Owl/Model/Body1/body/hand_left/item").empty());
  EXPECT_FALSE(Owl().goHandItem);
}

TEST_F(PlayerSkinControllerTest, ACatalogueReadsTheChoiceAndTheOwnedMarksOfItsOwnKind) {
  PreferenceStore::SetInt("Current Hat Skin Id", 1);
  PreferenceStore::SetInt("Hat Skin Id 1", 1);
  PreferenceStore::SetInt("Hand Skin Id 2", 1);
  PreferenceStore::SetInt("Current Hand Skin Id", 2);
  Load(Scene());
  // 0 is Included: owned with nothing stored; 1 is stored for hats only; 2 for hands only.
  EXPECT_EQ(Hats().currentSkinId, 1);
  EXPECT_TRUE(Hats().skin[0].unlockable);
  EXPECT_TRUE(Hats().skin[1].unlockable);
  EXPECT_FALSE(Hats().skin[2].unlockable);
  auto& hands = *Find("/Hands")->GetComponent<PlayerSkin>();
  EXPECT_EQ(hands.currentSkinId, 2);
  EXPECT_FALSE(hands.skin[1].unlockable);
  EXPECT_TRUE(hands.skin[2].unlockable);
  Step();
  EXPECT_EQ(Under("/Owl/HatRest"), Names{"Hat1"});
  EXPECT_EQ(Under("/Owl/Model/Body1/body/hand_left/item"), Names{"Item2"});  // chosen in the shop
}

TEST_F(PlayerSkinControllerTest, AStoredChoiceOutsideTheCataloguePutsNoHatOn) {
  for (int id : {3, -1}) {
    PreferenceStore::SetInt("Current Hat Skin Id", id);
    Load(Scene());
    Step(2);
    EXPECT_TRUE(Under("/Owl/HatRest").empty()) << id;
    EXPECT_TRUE(Log::Errors().empty()) << id;
  }
}

TEST_F(PlayerSkinControllerTest, HatTwiceLeavesOneCopyInTheTemplatesPlace) {
  Load(Scene());
  Step();
  Owl().Hat(Part("Hat2"));
  Owl().Hat(Part("Hat1"));
  Step();
  EXPECT_EQ(Under("/Owl/HatRest"), Names{"Hat1"});
  EXPECT_EQ(Find("/Owl/HatRest/Hat1")->transform().localPosition, (Vector3{0, 3, 0}));
  EXPECT_TRUE(Find("/Owl/HatRest/Hat1")->activeSelf());
}

TEST_F(PlayerSkinControllerTest, HandReplacesTheItemAtTheBodysHandAndNeedsTheWholePath) {
  Load(Scene());
  Step();
  Owl().Hand(Part("Item2"));
  Step();
  Owl().Hand(Part("Item1"));
  Step();
  EXPECT_EQ(Under("/Owl/Model/Body1/body/hand_left/item"), Names{"Item1"});
  EXPECT_EQ(Owl().goHandItem.get(), Find("/Owl/Model/Body1/body/hand_left/item/Item1"));

  Load(Scene("[ { name: hat }, { name: hand_left } ]"));
  Step();
  Owl().Hand(Part("Item1"));
  Step();
  EXPECT_FALSE(Owl().goHandItem);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PlayerSkinControllerTest, ABodySwapMovesTheHatAndItemOntoTheNewBody) {
  Load(Scene());
  Step();
  Owl().Hat(Part("Hat1"));
  Owl().Hand(Part("Item1"));
  Step();
  GameObject* hat = Owl().goHat.get();
  GameObject* item = Owl().goHandItem.get();

  Owl().Owl(Part("Body2"));
  EXPECT_TRUE(Log::Contains("reassign hat"));
  EXPECT_TRUE(Log::Contains("reassign hand item"));
  EXPECT_EQ(item->parent(), Find("/Owl/ItemRest"));
  RunFor(0.05);
  EXPECT_EQ(Under("/Owl/Model"), Names{"Body2"});
  EXPECT_EQ(Owl().goOwl.get(), Find("/Owl/Model/Body2"));
  EXPECT_EQ(hat->parent(), Find("/Owl/Model/Body2/body/hat"));
  EXPECT_EQ(item->parent(), Find("/Owl/Model/Body2/body/hand_left/item"));
  EXPECT_EQ(item->transform().localPosition, (Vector3{1, 0, 0}));

  // Once the hat lives on the body, a new hat still replaces it instead of joining it.
  Owl().Hat(Part("Hat2"));
  Step();
  EXPECT_EQ(Owl().goHat.get(), Find("/Owl/HatRest/Hat2"));
  EXPECT_TRUE(Under("/Owl/Model/Body2/body/hat").empty());
}

}  // namespace
}  // namespace tunas::test
