// Lock covers: which show at start, buying with stars (the exact price is enough, a second buy costs
// nothing), unlocking by a rewarded view, and the items that cannot be sold.
#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "rewards/StarManager.h"
#include "rewards/UnlockedItem.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FaultyDisk.h"

namespace tunas::test {
namespace {

// The tests load lock covers, call BuyItem or UnlockItem on them, and read the outcome from the
// star total, the preference store, the cover's active flag, the log and the recorded sounds. The
// store ties these together: an item counts as owned when its name is a key holding "unlock", and
// StarManager takes its total from there too. So the store has to be filled before the scene
// loads, and a purchase has to show up both in the running objects and in the stored values.
const char* kScene = R"(
objects:
  - name: Scripts
    components: [ { PlayAudio: {} }, { StarManager: {} } ]
  - name: Price
    components: [ { Text: { text: "?" } } ]
  - name: Free
    components: [ { UnlockedItem: { name: Bola, unlockType: nothing } } ]
  - name: FreeStored
    components: [ { UnlockedItem: { name: Kereta, unlockType: nothing } } ]
  - name: Topi
    components:
      - UnlockedItem: { name: Topi, price: 5, textPrice: /Price, clipUnlock: sfx:unlock, clipNotSaved: voice:maaf_tidak_disimpan, unlockType: star }
  - name: Owned
    components: [ { UnlockedItem: { name: Kasut, price: 5, unlockType: star } } ]
  - name: Ads
    components: [ { UnlockedItem: { name: Baju, clipUnlock: sfx:unlock, unlockType: watchAds } } ]
  - name: AdsOwned
    components: [ { UnlockedItem: { name: Beg, unlockType: watchAds } } ]
)";

class UnlockedItemTest : public EngineTest {
 protected:
  // The silent backend is one shared object, so plays recorded by an earlier test could otherwise
  // be counted in the exact numbers expected here.
  UnlockedItemTest() { SilentAudio::Get().Clear(); }
  // Stored values come first because the manager reads its total on creation; the Step then lets
  // the covers start. Topi and Baju get no mark, so they begin locked.
  void Open(int stars) {
    PreferenceStore::SetInt("Total Star Collected", stars);
    PreferenceStore::SetString("Kereta", "unlock");
    PreferenceStore::SetString("Kasut", "unlock");
    PreferenceStore::SetString("Beg", "unlock");
    Load(kScene);
    Step();
  }
  UnlockedItem* Item(const std::string& path) { return Find(path)->GetComponent<UnlockedItem>(); }
  // The cover is the item's own object, so unlocking shows as that object turning inactive.
  bool Covered(const std::string& path) { return Find(path)->activeSelf(); }
  int Total() { return StarManager::Instance()->totalStar; }
  size_t UnlockSounds() { return SilentAudio::Get().PlaysOf("unlock").size(); }
};

TEST_F(UnlockedItemTest, OnlyLockedItemsThatCostSomethingKeepTheirCover) {
  Open(0);
  EXPECT_FALSE(Covered("/Free"));        // never locked, whatever the store holds
  EXPECT_FALSE(Covered("/FreeStored"));
  EXPECT_TRUE(Covered("/Topi"));
  EXPECT_FALSE(Covered("/Owned"));       // bought before
  EXPECT_TRUE(Covered("/Ads"));
  EXPECT_FALSE(Covered("/AdsOwned"));
  // The label starts as "?" in the scene, so "5" can only have come from the item's price.
  EXPECT_EQ(Find("/Price")->GetComponent<Text>()->text, "5");
  EXPECT_EQ(UnlockedItem::Instance(), Item("/AdsOwned"));  // the one created last
}

TEST_F(UnlockedItemTest, TheExactPriceBuysTheItemOnceAndLeavesNoStars) {
  Open(5);
  Item("/Topi")->BuyItem();
  EXPECT_EQ(Total(), 0);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
  EXPECT_EQ(PreferenceStore::GetString("Topi"), "unlock");
  EXPECT_FALSE(Covered("/Topi"));
  EXPECT_TRUE(Log::Contains("unlock Topi"));
  EXPECT_EQ(UnlockSounds(), 1u);

  // The total goes from 0 to 8, enough for another purchase at 5, so a second charge would show as
  // 3 instead of passing unnoticed for lack of stars.
  StarManager::Instance()->IncreaseStar(8);
  Item("/Topi")->BuyItem();  // called again on the owned item: no second charge
  Item("/Owned")->BuyItem();
  EXPECT_EQ(Total(), 8);
  EXPECT_EQ(UnlockSounds(), 1u);
}

TEST_F(UnlockedItemTest, TooFewStarsChangeNothing) {
  // One star short of the price of 5, the nearest total that must be refused.
  Open(4);
  Item("/Topi")->BuyItem();
  EXPECT_TRUE(Log::Contains("not enough star"));
  EXPECT_EQ(Total(), 4);
  EXPECT_FALSE(PreferenceStore::HasKey("Topi"));
  EXPECT_TRUE(Covered("/Topi"));
  EXPECT_EQ(UnlockSounds(), 0u);
}

TEST_F(UnlockedItemTest, ARewardedViewUnlocksAtOnceWhileBuyingSuchAnItemDoesNothing) {
  Open(10);
  Item("/Ads")->BuyItem();
  Item("/Free")->BuyItem();
  EXPECT_EQ(Total(), 10);
  EXPECT_FALSE(PreferenceStore::HasKey("Baju"));
  EXPECT_FALSE(PreferenceStore::HasKey("Bola"));

  Item("/Ads")->UnlockItem();
  EXPECT_EQ(PreferenceStore::GetString("Baju"), "unlock");
  EXPECT_TRUE(Log::Contains("unlock Baju"));
  EXPECT_EQ(UnlockSounds(), 1u);
  EXPECT_EQ(Total(), 10);
  Step();
  EXPECT_FALSE(Covered("/Ads"));  // the cover goes now, not at the next visit
}

TEST_F(UnlockedItemTest, ItemsThatCannotBeSoldSayWhyAndTakeNoStars) {
  Open(10);
  struct Case {
    // An empty name gives no key to store the purchase under, and a price of -3 would turn the
    // charge into a gift: 10 - (-3) = 13.
    std::string name;
    int price;
  } cases[] = {{"", 3}, {"Topi", -3}};
  for (const Case& c : cases) {
    // Cleared on each pass so that the error found below belongs to this case and not the one
    // before.
    Log::Clear();
    UnlockedItem* item = Item("/Topi");
    item->name = c.name;
    item->price = c.price;
    item->BuyItem();
    EXPECT_FALSE(Log::Errors().empty()) << "'" << c.name << "' at " << c.price;
    EXPECT_EQ(Total(), 10);
    EXPECT_TRUE(Covered("/Topi"));
  }
  EXPECT_FALSE(PreferenceStore::HasKey(""));
  EXPECT_FALSE(PreferenceStore::HasKey("Topi"));
  Item("/Topi")->UnlockItem();  // still unnamed: nothing stored under an empty key
  EXPECT_FALSE(PreferenceStore::HasKey(""));
}

TEST_F(UnlockedItemTest, WithoutAStarManagerNothingIsBought) {
  // With a price of 0 no shortage of stars can explain the refusal, which leaves the absent
  // manager as the reason.
  Load(R"(
objects:
  - name: Topi
    components: [ { UnlockedItem: { name: Topi, price: 0, unlockType: star } } ]
)");
  Step();
  Find("/Topi")->GetComponent<UnlockedItem>()->BuyItem();
  EXPECT_TRUE(Log::Contains("no StarManager"));
  EXPECT_FALSE(PreferenceStore::HasKey("Topi"));
  EXPECT_TRUE(Find("/Topi")->activeSelf());
}

// A full disk: the item cannot be kept, so it costs nothing, and the child hears why.
TEST_F(UnlockedItemTest, AnItemThatCannotBeKeptTakesNoStars) {
  TempFolder data;
  FaultyDisk disk;
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  Open(5);
  // The disk fills only after Open has stored the 5 stars and the owned marks, so the purchase is
  // the first write to fail.
  disk.SetFull(true);
  Item("/Topi")->BuyItem();
  EXPECT_EQ(Total(), 5);
  EXPECT_TRUE(Covered("/Topi"));
  EXPECT_TRUE(Log::Contains("UnlockedItem Topi: could not be kept; no stars were taken"));
  EXPECT_EQ(SilentAudio::Get().PlaysOf("maaf_tidak_disimpan").size(), 1u);
  disk.SetFull(false);
  // The failed attempt must leave the item buyable: the same call now takes 5 - 5 = 0.
  Item("/Topi")->BuyItem();
  EXPECT_EQ(Total(), 0);
  EXPECT_FALSE(Covered("/Topi"));
  // Reopening the folder shows that both the charge and the unlock reached the disk, not just the
  // running objects.
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 0);
  EXPECT_EQ(PreferenceStore::GetString("Topi"), "unlock");
  PreferenceStore::Close();
}

}  // namespace
}  // namespace tunas::test
