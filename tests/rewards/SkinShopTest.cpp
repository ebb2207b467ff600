// The skin shop: a list of buttons built from a catalogue, each showing its state (price, "Free",
// "Pick Me", "Used"), trying skins on, buying with stars or for free, rewarded views, and a
// catalogue of the other kind kept apart.
#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "rewards/PlayerSkin.h"
#include "rewards/PlayerSkinController.h"
#include "rewards/SkinShopController.h"
#include "rewards/StarManager.h"
#include "rewards/UnlockSkinButton.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FaultyDisk.h"

namespace tunas::test {
namespace {

// A hat catalogue: 0 a star skin (owned as every kind's first), 1 free, 2 four stars, 3 included,
// 4 three rewarded views, 5 none; and a one-entry hand catalogue. The shop lists hats under /List.
const char* kShop = R"(objects:
  - name: Stars
    components: [ { StarManager: {} } ]
  - name: Hats
    tag: Hat Skin
    components:
      - PlayerSkin:
          itemType: Hat
          skin:
            - { name: Tiada, unlockType: Star, price: 9, goSkin: /Parts/Hat0, widthSVG: 80, heightSVG: 60 }
            - { name: Parti, unlockType: Free, goSkin: /Parts/Hat1 }
            - { name: Mahkota, unlockType: Star, price: 4, skinSVG: art:hat_crown, goSkin: /Parts/Hat2, widthSVG: 120, heightSVG: 96 }
            - { name: Bunga, unlockType: Included, goSkin: /Parts/Hat3 }
            - { name: Kait, unlockType: WatchAds, price: 3, goSkin: /Parts/Hat4 }
            - { name: Kosong, unlockType: WatchAds, price: 0, goSkin: /Parts/Hat5 }
  - name: Hands
    tag: Hand Skin
    components:
      - PlayerSkin: { itemType: Hand, skin: [ { name: Belon, unlockType: Star, price: 1, goSkin: /Parts/Hat0 } ] }
  - name: Shop
    components:
      - SkinShopController: { itemType: Hat, parentGoSkin: /List, btnSkin: /Parts/BtnSkin, playerSkin: /Hats }
  - name: List
  - name: Owl
    components:
      - PlayerSkinController: { parentOwl: /Owl/Model, parentHat: /Owl/Hat, skinHat: /Hats, skinHand: /Hands }
    children:
      - { name: Model, children: [ { name: Body, children: [ { name: body, children: [ { name: hand_left, children: [ { name: item } ] } ] } ] } ] }
      - { name: Hat }
  - name: Parts
    active: false
    children:
      - { name: Hat0 }
      - { name: Hat1 }
      - { name: Hat2 }
      - { name: Hat3 }
      - { name: Hat4 }
      - { name: Hat5 }
      - name: BtnSkin
        components:
          - UnlockSkinButton:
              skinGo: /Parts/BtnSkin/Card/Frame/Picture
              textSkinName: /Parts/BtnSkin/Name
              textStarPrice: /Parts/BtnSkin/Price
              colorUsed: "#43a547"
              colorAvailable: "#5b7ce6"
              btnFree: /Parts/BtnSkin/Free
              btnUnlockStatus: /Parts/BtnSkin/Status
        children:
          - { name: Name, components: [ { Text: {} } ] }
          - { name: Card, children: [ { name: Frame, children: [ { name: Picture, rect: {}, components: [ { VectorImage: {} } ] } ] } ] }
          - { name: Price, components: [ { Text: {} } ], children: [ { name: Star } ] }
          - { name: Free, active: false, children: [ { name: Face }, { name: Label, components: [ { Text: { text: Beli } } ] } ] }
          - name: Status
            children:
              - { name: Face, components: [ { VectorImage: {} } ] }
              - { name: Label, components: [ { Text: {} } ] }
)";

// Same channels as colorUsed "#43a547" in the scene text above, with full alpha; the two must
// change together, and so must kAvailableColour with colorAvailable "#5b7ce6".
const Color32 kUsedColour{0x43, 0xa5, 0x47, 255};
const Color32 kAvailableColour{0x5b, 0x7c, 0xe6, 255};

// The tests drive the buttons by calling their methods directly, then look at three places: the
// live objects, the preference store and the log. Stars and stored keys are checked straight after
// a call, while labels and the worn hat are read after a Step.
class SkinShopTest : public EngineTest {
 protected:
  // The total is stored before the scene loads, because the star manager starts from the stored
  // value. A test that needs other stored marks or choices must likewise set them before calling
  // this.
  void Open(int stars) {
    PreferenceStore::SetInt("Total Star Collected", stars);
    Load(kShop);
    Step(2);  // the buttons start, then show their state
  }
  // The index is a position in /List. It doubles as the skin id because the shop builds its
  // buttons in catalogue order, which the first test checks.
  GameObject* Button(int id) { return Find("/List")->children().at(id).get(); }
  UnlockSkinButton& Skin(int id) { return *Button(id)->GetComponent<UnlockSkinButton>(); }
  // The path is relative to the button, for example "Status/Label", and must exist, since the
  // result is used at once.
  GameObject* Part(int id, const std::string& path) {
    return Button(id)->transform().Find(path)->gameObject();
  }
  std::string TextOf(int id, const std::string& path) { return Part(id, path)->GetComponent<Text>()->text; }
  bool Shown(int id, const std::string& path) { return Part(id, path)->activeSelf(); }
  std::string Status(int id) { return TextOf(id, "Status/Label"); }
  // Requires a hat on the owl. Ask again after every change instead of keeping the pointer,
  // because a new hat is a new object.
  GameObject* Worn() { return PlayerSkinController::Instance()->goHat.get(); }
  int Stars() { return StarManager::Instance()->totalStar; }
};

TEST_F(SkinShopTest, TheListHasOneButtonPerSkinInCatalogueOrderWithItsPicture) {
  Open(0);
  // An assertion rather than an expectation: the loop below indexes six buttons and has no meaning
  // on a shorter list.
  ASSERT_EQ(Find("/List")->children().size(), 6u);
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(Skin(id).skinId, id);
    EXPECT_EQ(Skin(id).itemType, UnlockSkinButton::ItemType::Hat);
  }
  EXPECT_EQ(TextOf(2, "Name"), "Mahkota");
  EXPECT_EQ(Part(2, "Card/Frame/Picture")->GetComponent<VectorImage>()->sprite, Skin(2).skin);
  // Without this the comparison above would also pass when both sides were empty.
  EXPECT_TRUE(Skin(2).skin);
  // Entry 2 is given widthSVG 120 and heightSVG 96, unlike entry 0 with 80 by 60, so a size taken
  // from the wrong entry would show.
  Vector2 size = Part(2, "Card/Frame/Picture")->GetComponent<RectTransform>()->size();
  EXPECT_EQ(size.x, 120);
  EXPECT_EQ(size.y, 96);
}

TEST_F(SkinShopTest, AFreshInstallShowsEachSkinsState) {
  Open(0);
  // Entry 0 is a star skin priced 9 and the total is 0, so this mark comes from being first of its
  // kind, not from a purchase.
  EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 0"), 1);
  EXPECT_FALSE(PreferenceStore::HasKey("Hand Skin Id 0"));  // no hand list in this shop
  // One row per kind of entry. An owned skin shows its status and "-" for a price; a free or star
  // skin shows the buy part with 0 or 4; the view skin shows neither part, just its 3 views. The
  // status text is compared for owned rows alone, so it is left empty in the others.
  struct Case {
    int id;
    bool owned, buyShown;
    const char* status;
    const char* price;
  };
  for (const Case& c :
       {Case{0, true, false, "Used", "-"}, Case{1, false, true, "", "0"}, Case{2, false, true, "", "4"},
        Case{3, true, false, "Pick Me", "-"}, Case{4, false, false, "", "3"}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Skin(c.id).unlock, c.owned);
    EXPECT_EQ(Shown(c.id, "Status"), c.owned);
    EXPECT_EQ(Shown(c.id, "Free"), c.buyShown);
    EXPECT_EQ(Shown(c.id, "Price/Star"), !c.owned);
    EXPECT_EQ(TextOf(c.id, "Price"), c.price);
    if (c.owned) {
      EXPECT_EQ(Status(c.id), c.status);
    }
  }
  // The scene gives this label the text "Beli" on every button. The free skin has it replaced,
  // while the star skin keeps it.
  EXPECT_EQ(TextOf(1, "Free/Label"), "Free");
  EXPECT_EQ(TextOf(2, "Free/Label"), "Beli");
  EXPECT_EQ(Part(0, "Status/Face")->GetComponent<VectorImage>()->color, kUsedColour);
  EXPECT_EQ(Part(3, "Status/Face")->GetComponent<VectorImage>()->color, kAvailableColour);
}

TEST_F(SkinShopTest, BuyingWithExactlyTheTotalOwnsChoosesAndWearsIt) {
  Open(4);
  // 4 stars against a price of 4 leaves 0, so the price check must accept an equal total.
  Skin(2).SelectSkin();
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 2"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 2);
  EXPECT_EQ(Find("/Hats")->GetComponent<PlayerSkin>()->currentSkinId, 2);
  Step();
  EXPECT_EQ(Worn()->name, "Hat2");
  EXPECT_EQ(Status(2), "Used");
  EXPECT_FALSE(Shown(2, "Free"));
  EXPECT_EQ(Status(0), "Pick Me");  // the old choice, in the same frame
  EXPECT_EQ(Part(0, "Status/Face")->GetComponent<VectorImage>()->color, kAvailableColour);

  // Owned now: selecting it again or unlocking it directly takes nothing more.
  PreferenceStore::SetInt("Total Star Collected", 4);
  // Puts back enough for the price of 4, so a second charge would show as 0 instead of being
  // refused for lack of stars.
  StarManager::Instance()->SaveStar(4);
  Skin(2).SelectSkin();
  Skin(2).UnlockedSkin();
  EXPECT_EQ(Stars(), 4);
}

TEST_F(SkinShopTest, TooFewStarsChangeNothing) {
  // One star short of the price of 4.
  Open(3);
  Skin(2).SelectSkin();
  EXPECT_TRUE(Log::Contains("Not Enough Star"));
  EXPECT_EQ(Stars(), 3);
  EXPECT_FALSE(PreferenceStore::HasKey("Hat Skin Id 2"));
  EXPECT_FALSE(PreferenceStore::HasKey("Current Hat Skin Id"));
  Step();
  EXPECT_FALSE(Skin(2).unlock);
  EXPECT_TRUE(Shown(2, "Free"));
  // With no choice stored, the owl keeps the hat of entry 0.
  EXPECT_EQ(Worn()->name, "Hat0");
}

TEST_F(SkinShopTest, PreviewTriesANotOwnedSkinOnAndChoosesAnOwnedOne) {
  Open(0);
  Skin(2).PreviewSkin();
  Step();
  EXPECT_EQ(Worn()->name, "Hat2");
  // Trying on changes the owl but stores nothing, so the status labels, which follow the choice
  // and not the worn hat, still call skin 0 "Used".
  EXPECT_FALSE(PreferenceStore::HasKey("Current Hat Skin Id"));
  EXPECT_EQ(Status(0), "Used");
  EXPECT_TRUE(Shown(2, "Free"));
  EXPECT_FALSE(Shown(2, "Status"));

  Skin(3).PreviewSkin();  // included: owned, so chosen too
  Step();
  EXPECT_EQ(Worn()->name, "Hat3");
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 3);
  EXPECT_EQ(Status(3), "Used");
  EXPECT_EQ(Status(0), "Pick Me");
}

TEST_F(SkinShopTest, AFreeSkinCostsATapAndAViewSkinCannotBeBought) {
  Open(5);
  Skin(1).SelectSkin();
  EXPECT_EQ(Stars(), 5);
  EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 1"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 1);

  // The 5 stars would cover the number 3 in this entry, so the refusal comes from its unlock type:
  // that 3 counts views, not stars.
  Skin(4).SelectSkin();
  EXPECT_FALSE(Skin(4).unlock);
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 1);
  EXPECT_EQ(Stars(), 5);
}

TEST_F(SkinShopTest, RewardedViewsCountDownToTheUnlock) {
  Open(0);
  // Nothing is stored yet, so the count starts from the entry's price: 3 becomes 2, then 1, then
  // 0, and the skin is unlocked and chosen at 0.
  Skin(4).SuccessWatchAd();
  EXPECT_EQ(PreferenceStore::GetInt("Remaining Price - Owl Skin 4"), 2);
  Skin(4).SuccessWatchAd();
  EXPECT_EQ(PreferenceStore::GetInt("Remaining Price - Owl Skin 4"), 1);
  EXPECT_FALSE(Skin(4).unlock);
  Skin(4).SuccessWatchAd();
  EXPECT_EQ(PreferenceStore::GetInt("Remaining Price - Owl Skin 4"), 0);
  EXPECT_TRUE(Skin(4).unlock);
  EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 4"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 4);

  Skin(5).SuccessWatchAd();  // price 0: the first view is enough
  // 0 - 1 gives -1, so the unlock has to accept zero or less; a test for exactly 0 would never be
  // met here.
  EXPECT_EQ(PreferenceStore::GetInt("Remaining Price - Owl Skin 5"), -1);
  EXPECT_TRUE(Skin(5).unlock);
  EXPECT_EQ(PreferenceStore::GetInt("Current Hat Skin Id"), 5);
}

TEST_F(SkinShopTest, AButtonOutsideTheCatalogueOffersNothing) {
  Open(10);
  // The catalogue ends at id 5, so 6 is the first id past it. The extra object is appended to the
  // scene's top-level list and must keep its two-space indent. It names no itemType, and the log
  // line below shows that it counts as a Hat.
  Load(std::string(kShop) + R"(  - name: Extra
    components:
      - UnlockSkinButton: { skinId: 6, btnFree: /Extra/Free, btnUnlockStatus: /Extra/Status }
    children: [ { name: Free }, { name: Status } ]
)");
  Step(2);
  EXPECT_FALSE(Find("/Extra/Free")->activeSelf());
  EXPECT_FALSE(Find("/Extra/Status")->activeSelf());
  auto& extra = *Find("/Extra")->GetComponent<UnlockSkinButton>();
  extra.SelectSkin();
  extra.SuccessWatchAd();
  // 10 stars were at hand, so an unchanged total means that nothing was charged.
  EXPECT_EQ(Stars(), 10);
  EXPECT_FALSE(PreferenceStore::HasKey("Hat Skin Id 6"));
  EXPECT_TRUE(Log::Contains("no Hat skin 6"));
}

TEST_F(SkinShopTest, AStoredMarkOrChoiceOfOneKindLeavesTheOtherAlone) {
  // Id 2 is also a hat in this shop, so a mark or choice read without its kind would make hat 2
  // owned or chosen.
  PreferenceStore::SetInt("Hand Skin Id 2", 1);
  PreferenceStore::SetInt("Current Hand Skin Id", 2);
  Open(0);
  EXPECT_FALSE(Skin(2).unlock);
  EXPECT_EQ(Status(0), "Used");
}

// A full disk: the skin cannot be marked owned, so no stars go and nothing changes; with room
// again the same tap buys it.
TEST_F(SkinShopTest, ASkinThatCannotBeKeptTakesNoStars) {
  TempFolder data;
  FaultyDisk disk;
  // The store is opened on a real folder so that its writes can fail, and before Open, which
  // already stores the star total.
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  Open(4);
  // Filled after the scene has loaded, so the 4 stars and the first skin's mark are already
  // written and the purchase is what fails.
  disk.SetFull(true);
  Skin(2).SelectSkin();
  EXPECT_EQ(Stars(), 4);
  EXPECT_FALSE(Skin(2).unlock);
  // The choice is checked besides the ownership, since a purchase sets both.
  EXPECT_NE(PlayerSkin::OfType(PlayerSkin::ItemType::Hat)->currentSkinId, 2);
  EXPECT_TRUE(Log::Contains("UnlockSkinButton: Hat skin 2 could not be kept; no stars were taken"));
  disk.SetFull(false);
  Skin(2).SelectSkin();
  EXPECT_EQ(Stars(), 0);
  EXPECT_TRUE(Skin(2).unlock);
  EXPECT_EQ(PreferenceStore::GetInt("Hat Skin Id 2"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
  // Closed while the temporary folder object is still alive; it is destroyed when the test body
  // ends.
  PreferenceStore::Close();
}

}  // namespace
}  // namespace tunas::test
