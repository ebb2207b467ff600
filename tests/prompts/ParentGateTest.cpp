// The grown-up check and what stands behind it: a number in Malay words typed on a keypad, links
// that open only after every round is right, a lock that outlasts the page, a restart and a clock
// turned back, one wrong-answer look for every asker, and a reset that asks twice and takes the
// paintings with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "prompts/ClearKeepbooks.h"
#include "prompts/MalayNumber.h"
#include "prompts/OpenUrl.h"
#include "prompts/OpenUrlLink.h"
#include "prompts/ParentGate.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Three askers on /Link share one check. The check and its panels start inactive, so a panel seen
// active was opened during the test. The button's argument has to win over the urlLink written
// here.
const char* kScene = R"(
objects:
  - name: Link
    components:
      - OpenUrlLink: { panelParentGate: /Gate, backdropParentGate: /Backdrop,
                       panelParentGuardWrongAnswer: /Wrong, parentGate: /Gate, urlLink: "https://old.example" }
      - OpenUrl: { parentGate: /Gate }
      - ClearKeepbooks: { parentGate: /Gate, panelConfirm: /Confirm, panelCleared: /Cleared }
  - name: Gate
    active: false
    components: [ { ParentGate: { textQuestion: /Gate/Q, textEntry: /Gate/E, panelWrong: /Wrong, backdropWrong: /Backdrop } } ]
    children:
      - { name: Q, components: [ { Text: {} } ] }
      - { name: E, components: [ { Text: {} } ] }
  - { name: Backdrop, active: false }
  - { name: Wrong, active: false }
  - { name: Confirm, active: false }
  - { name: Cleared, active: false }
  - name: BtnOpen
    components: [ { Button: { onClick: [ { target: /Link, call: OpenUrlLink.OpenURL, arg: "https://maker.example/games" } ] } } ]
)";

// Covers the irregular forms as well as the rule: ten, eleven, one hundred and one thousand take a
// se- form in place of satu, the teens end in belas, and a negative number falls back to digits.
TEST(MalayNumberTest, WritesNumbersAsAGrownUpReadsThem) {
  const std::pair<int, const char*> cases[] = {
      {0, "kosong"},          {7, "tujuh"},
      {10, "sepuluh"},        {11, "sebelas"},
      {15, "lima belas"},     {20, "dua puluh"},
      {47, "empat puluh tujuh"}, {99, "sembilan puluh sembilan"},
      {100, "seratus"},       {115, "seratus lima belas"},
      {340, "tiga ratus empat puluh"}, {1000, "seribu"},
      {2019, "dua ribu sembilan belas"}, {-3, "-3"},
  };
  for (auto [n, words] : cases) EXPECT_EQ(MalayNumber::Words(n), words) << n;
}

// Loads the page above for each test and records in opened the links that would open, so no
// browser starts. link, gate and clear point into the loaded page and are looked up again on every
// LoadPage.
class ParentGateTest : public EngineTest {
 protected:
  ParentGateTest() {
    Links::SetOpener([this](const std::string& url, std::string&) {
      opened.push_back(url);
      return true;
    });
    LoadPage();
  }
  // The opener captures this, so it must not stay in Links once the fixture is gone.
  ~ParentGateTest() override { Links::SetOpener(nullptr); }

  void LoadPage() {
    Load(kScene);
    Step();
    link = Find("/Link")->GetComponent<OpenUrlLink>();
    gate = Find("/Gate")->GetComponent<ParentGate>();
    clear = Find("/Link")->GetComponent<ClearKeepbooks>();
  }
  void Type(const std::string& digits) {
    for (char c : digits) gate->Digit(c - '0');
  }
  // The answer is read anew on each call. After a right round that is not the last, the gate holds
  // another number, so two calls in a row pass both rounds.
  void AnswerRight() {
    Type(gate->answer);
    gate->Submit();
  }
  // 21 is wrong for every question but 21 itself, where 22 is used, so the typed number is never
  // right by chance.
  void AnswerWrong() {
    Type(gate->answer == "21" ? "22" : "21");
    gate->Submit();
  }
  bool Shown(const char* path) { return Find(path)->activeSelf(); }

  std::vector<std::string> opened;
  OpenUrlLink* link = nullptr;
  ParentGate* gate = nullptr;
  ClearKeepbooks* clear = nullptr;
};

TEST_F(ParentGateTest, TheQuestionIsANewTwoDigitNumberInWords) {
  std::set<std::string> seen;
  std::string last;
  for (int round = 0; round < 200; ++round) {
    ASSERT_TRUE(gate->Ask(nullptr, nullptr));
    int n = std::stoi(gate->answer);
    EXPECT_GE(n, 21);
    EXPECT_LE(n, 99);
    // Without the round tens, 21 to 99 leaves 72 numbers (79 less the seven from 30 to 90). More
    // than 50 of them must turn up in the 200 draws.
    EXPECT_NE(n % 10, 0);
    EXPECT_EQ(gate->textQuestion->text, MalayNumber::Words(n));
    EXPECT_EQ(gate->textEntry->text, "_ _");
    EXPECT_NE(gate->answer, last);
    last = gate->answer;
    seen.insert(last);
    gate->Close();
  }
  EXPECT_GT(seen.size(), 50u);
}

TEST_F(ParentGateTest, TheKeypadTypesErasesAndStopsAtTwoDigits) {
  gate->Ask(nullptr, nullptr);
  gate->Digit(4);
  EXPECT_EQ(gate->textEntry->text, "4 _");
  gate->Digit(7);
  gate->Digit(9);  // a third digit has no place
  EXPECT_EQ(gate->textEntry->text, "4 7");
  gate->Erase();
  EXPECT_EQ(gate->textEntry->text, "4 _");
  gate->Erase();
  gate->Erase();
  EXPECT_EQ(gate->textEntry->text, "_ _");
  // With nothing typed, nextDigit is the first digit of the answer again, so erasing moves it back
  // along with the entry.
  EXPECT_EQ(gate->nextDigit, gate->answer.substr(0, 1));
}

TEST_F(ParentGateTest, TheLinkOpensOnlyAfterEveryRoundIsRight) {
  Find("/BtnOpen")->GetComponent<Button>()->Press();
  EXPECT_TRUE(Shown("/Gate"));
  EXPECT_EQ(link->urlLink, "https://maker.example/games");
  std::string first = gate->answer;
  AnswerRight();
  EXPECT_TRUE(opened.empty());  // one of two rounds
  EXPECT_TRUE(Shown("/Gate"));
  EXPECT_NE(gate->answer, first);
  AnswerRight();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example/games"}));
  EXPECT_FALSE(Shown("/Gate"));
  gate->Digit(1);  // stray taps on a closed check
  gate->Submit();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(gate->locked());
}

TEST_F(ParentGateTest, AWrongAnswerOpensNothingAndShowsOneNoteForEveryAsker) {
  link->OpenURL("https://maker.example");
  AnswerRight();
  AnswerWrong();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Shown("/Gate"));
  EXPECT_TRUE(Shown("/Backdrop"));
  EXPECT_TRUE(Shown("/Wrong"));
  EXPECT_TRUE(gate->locked());
  // The reset's check looks the same: note and backdrop, whoever asked.
  Find("/Backdrop")->SetActive(false);
  Find("/Wrong")->SetActive(false);
  // The lock lasts 10 seconds; a tenth more puts the second asker just past it, since Ask refuses
  // before then.
  RunFor(10.1);
  clear->ClearAll();
  gate->Submit();  // OK with nothing typed is wrong too
  EXPECT_TRUE(Shown("/Backdrop"));
  EXPECT_TRUE(Shown("/Wrong"));
  EXPECT_FALSE(Shown("/Confirm"));
}

TEST_F(ParentGateTest, TheLockOutlastsThePageARestartAndAClockTurnedBack) {
  TempFolder data;
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  link->OpenURL("https://maker.example");
  AnswerWrong();
  RunFor(3);
  // Leaving the page and coming back: a new check finds the lock.
  LoadPage();
  EXPECT_FALSE(gate->Ask(nullptr, nullptr));
  EXPECT_FALSE(Shown("/Gate"));
  EXPECT_TRUE(Shown("/Wrong"));
  EXPECT_TRUE(Log::Contains("ParentGate: locked after a wrong answer"));
  // A restart a second later: a new engine, the store opened again from its file.
  std::int64_t restartAt = WallClock::NowMs() + 1000;
  PreferenceStore::Close();
  // restartAt was taken from the old engine's clock and is handed to the new one below, so wall
  // time runs on across the restart.
  engine = std::make_unique<Engine>();
  InstallSystems(*engine);
  WallClock::FollowGameTime(restartAt);
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  LoadPage();
  EXPECT_TRUE(gate->locked());
  // 3 seconds ran before the restart and the clock moved 1 more, so 10 - 3 - 1 leaves 6 seconds.
  // The 50 ms allow for the frames stepped on the way.
  EXPECT_NEAR(gate->lockRemainingMs(), 6000, 50);
  // The clock turned back an hour: still locked, for no more than a whole lock.
  WallClock::FollowGameTime(WallClock::NowMs() - 3'600'000);
  EXPECT_TRUE(gate->locked());
  EXPECT_LE(gate->lockRemainingMs(), 10'000);
  EXPECT_GE(gate->lockRemainingMs(), 6000);
  RunFor(9.9);
  EXPECT_TRUE(gate->locked());
  RunFor(0.2);
  EXPECT_TRUE(gate->Ask(nullptr, nullptr));
  PreferenceStore::Close();
}

TEST_F(ParentGateTest, CallingTheRightAnswerDirectlyOpensNothing) {
  // CorrectAnswerParentGate called by hand must not count as a pass. It is tried with no question
  // asked and then with one still unanswered, and both times nothing opens.
  link->CorrectAnswerParentGate();
  link->OpenURL("https://maker.example");
  link->CorrectAnswerParentGate();  // the check is open but unanswered
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Shown("/Gate"));
  link->WrongAnswerParentGate();
  EXPECT_TRUE(opened.empty());
}

TEST_F(ParentGateTest, WithoutACheckNothingOpensOrIsDeleted) {
  // Each asker in turn loses its check. A missing check has to mean refusal and not a free pass,
  // for links and for the reset alike.
  link->parentGate = Ref<ParentGate>();
  link->OpenURL("https://maker.example");
  auto* plain = Find("/Link")->GetComponent<OpenUrl>();
  plain->parentGate = Ref<ParentGate>();
  plain->OpenURL("https://maker.example");
  clear->parentGate = Ref<ParentGate>();
  PreferenceStore::SetInt("Star", 5);
  clear->ClearAll();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 5);
  EXPECT_TRUE(Log::Contains("OpenUrlLink: no grown-up check, link not opened"));
}

TEST_F(ParentGateTest, ThePlainLinkGoesThroughTheCheckToo) {
  auto* plain = Find("/Link")->GetComponent<OpenUrl>();
  plain->OpenURL("https://a.example");
  AnswerRight();
  AnswerRight();
  // This text gets through the check in two right rounds like any other; the refusal comes
  // afterwards, before the opener is reached.
  plain->OpenURL("not a link");
  AnswerRight();
  AnswerRight();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example"}));  // Links refuses the second
}

TEST_F(ParentGateTest, TheResetAsksTwiceAndTakesThePaintingsWithIt) {
  TempFolder data;
  ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
  std::filesystem::create_directories(data.path() / "mewarna");
  // One file of each kind the reset must find: a painting, its _work file and a damaged one set
  // aside. The log line below counts these three.
  for (const char* f : {"mewarna/ikan.png", "mewarna/ikan_work.png", "mewarna/rumah_work.png.damaged-20260101-000000"})
    std::ofstream(data / f) << "png";
  PreferenceStore::SetInt("Star", 40);
  PreferenceStore::SetString("Hat Skin", "topi");
  clear->ClearAll();
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);  // asked, not yet answered
  gate->Close();
  clear->ClearAll();
  AnswerRight();
  AnswerRight();
  EXPECT_TRUE(Shown("/Confirm"));
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);  // passed, not yet confirmed
  // Cancel ends the pass as well as hiding the panel: from here the reset needs both rounds again.
  clear->Cancel();
  EXPECT_FALSE(Shown("/Confirm"));
  clear->Confirm();  // a yes without the question opens nothing
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);
  clear->ClearAll();
  AnswerRight();
  AnswerRight();
  clear->Confirm();
  EXPECT_FALSE(PreferenceStore::HasKey("Star"));
  EXPECT_FALSE(PreferenceStore::HasKey("Hat Skin"));
  EXPECT_TRUE(Shown("/Cleared"));
  EXPECT_FALSE(std::filesystem::exists(data / "mewarna/ikan.png"));
  EXPECT_FALSE(std::filesystem::exists(data / "mewarna/ikan_work.png"));
  EXPECT_FALSE(std::filesystem::exists(data / "mewarna/rumah_work.png.damaged-20260101-000000"));
  EXPECT_TRUE(std::filesystem::exists(data / PreferenceStore::kFileName));
  EXPECT_TRUE(Log::Contains("every stored preference deleted, and 3 painting files"));
  PreferenceStore::Close();
}

TEST_F(ParentGateTest, LeavingThePageWithdrawsTheQuestion) {
  PreferenceStore::SetInt("Star", 40);
  clear->ClearAll();
  AnswerRight();
  AnswerRight();
  // Both rounds are passed and only the yes is outstanding. Switching the object off must drop
  // that pass, and switching it on again must not bring it back, even with the panel visible.
  Find("/Link")->SetActive(false);
  Find("/Link")->SetActive(true);
  Find("/Confirm")->SetActive(true);  // shown again by some other way
  clear->Confirm();
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);
}

TEST_F(ParentGateTest, ACheckWithoutTextsRefusesToOpen) {
  // A check that cannot show what is typed must not open: Ask returns false, the gate stays hidden
  // and an error is logged.
  gate->textEntry = Ref<Text>();
  EXPECT_FALSE(gate->Ask(nullptr, nullptr));
  EXPECT_FALSE(Shown("/Gate"));
  EXPECT_FALSE(Log::Errors().empty());
}

}  // namespace
}  // namespace tunas::test
