// The grown-up check and what stands behind it: links open only after every round is answered
// right, a wrong answer or a direct call opens nothing, and wiping the store waits for a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "prompts/ClearKeepbooks.h"
#include "prompts/OpenUrl.h"
#include "prompts/OpenUrlLink.h"
#include "prompts/ParentGate.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

const char* kScene = R"(
objects:
  - name: Link
    components:
      - OpenUrlLink: { panelParentGate: /Gate, backdropParentGate: /Backdrop,
                       panelParentGuardWrongAnswer: /Wrong, parentGate: /Gate, urlLink: "https://old.example" }
      - OpenUrl: { parentGate: /Gate }
      - ClearKeepbooks: { parentGate: /Gate, panelCleared: /Cleared }
  - name: Gate
    active: false
    components: [ { ParentGate: { textQuestion: /Gate/Q, textAnswers: [ /Gate/A0, /Gate/A1, /Gate/A2, /Gate/A3 ] } } ]
    children:
      - { name: Q, components: [ { Text: {} } ] }
      - { name: A0, components: [ { Text: {} } ] }
      - { name: A1, components: [ { Text: {} } ] }
      - { name: A2, components: [ { Text: {} } ] }
      - { name: A3, components: [ { Text: {} } ] }
  - { name: Backdrop, active: false }
  - { name: Wrong, active: false }
  - { name: Cleared, active: false }
  - name: BtnOpen
    components: [ { Button: { onClick: [ { target: /Link, call: OpenUrlLink.OpenURL, arg: "https://maker.example/games" } ] } } ]
)";

class ParentGateTest : public EngineTest {
 protected:
  ParentGateTest() {
    Links::SetOpener([this](const std::string& url, std::string&) {
      opened.push_back(url);
      return true;
    });
    Load(kScene);
    Step();
    link = Find("/Link")->GetComponent<OpenUrlLink>();
    gate = Find("/Gate")->GetComponent<ParentGate>();
  }
  ~ParentGateTest() override { Links::SetOpener(nullptr); }

  int Shown(int i) { return std::stoi(gate->textAnswers[i]->text); }
  void AnswerRight() { gate->Answer(gate->correctIndex()); }
  void AnswerWrong() { gate->Answer((gate->correctIndex() + 1) % 4); }

  std::vector<std::string> opened;
  OpenUrlLink* link = nullptr;
  ParentGate* gate = nullptr;
};

TEST_F(ParentGateTest, TheQuestionIsASumWithOneRightAnswerAmongDifferentOnes) {
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(gate->Ask(nullptr, nullptr));
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(gate->textQuestion->text.c_str(), "%d + %d = ?", &a, &b), 2);
    EXPECT_GE(a, 2);
    EXPECT_LE(b, 9);
    std::vector<int> values;
    for (int i = 0; i < 4; ++i) values.push_back(Shown(i));
    EXPECT_EQ(values[gate->correctIndex()], a + b);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(std::unique(values.begin(), values.end()), values.end());
    EXPECT_GT(values.front(), 0);
    gate->Close();
  }
}

TEST_F(ParentGateTest, TheLinkOpensOnlyAfterEveryRoundIsRight) {
  Find("/BtnOpen")->GetComponent<Button>()->Press();
  EXPECT_TRUE(Find("/Gate")->activeSelf());
  EXPECT_EQ(link->urlLink, "https://maker.example/games");
  AnswerRight();
  EXPECT_TRUE(opened.empty());  // one of two rounds
  EXPECT_TRUE(Find("/Gate")->activeSelf());
  AnswerRight();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example/games"}));
  EXPECT_FALSE(Find("/Gate")->activeSelf());
  EXPECT_TRUE(Log::Contains("Links: open https://maker.example/games"));
  gate->Answer(0);  // a stray tap on a closed check
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ParentGateTest, AWrongAnswerNeverOpensTheLinkAndLocksTheCheck) {
  link->OpenURL("https://maker.example");
  AnswerRight();
  AnswerWrong();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Find("/Gate")->activeSelf());
  EXPECT_TRUE(Find("/Backdrop")->activeSelf());
  EXPECT_TRUE(Find("/Wrong")->activeSelf());
  link->OpenURL("https://maker.example");  // guessing again at once is refused
  EXPECT_FALSE(Find("/Gate")->activeSelf());
  RunFor(10.1);
  link->OpenURL("https://maker.example");
  EXPECT_TRUE(Find("/Gate")->activeSelf());
}

TEST_F(ParentGateTest, CallingTheRightAnswerDirectlyOpensNothing) {
  link->CorrectAnswerParentGate();
  link->OpenURL("https://maker.example");
  link->CorrectAnswerParentGate();  // the check is open but unanswered
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Find("/Gate")->activeSelf());
  link->WrongAnswerParentGate();
  EXPECT_TRUE(opened.empty());
}

TEST_F(ParentGateTest, WithoutACheckNothingOpensOrIsDeleted) {
  link->parentGate = Ref<ParentGate>();
  link->OpenURL("https://maker.example");
  auto* plain = Find("/Link")->GetComponent<OpenUrl>();
  plain->parentGate = Ref<ParentGate>();
  plain->OpenURL("https://maker.example");
  auto* clear = Find("/Link")->GetComponent<ClearKeepbooks>();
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
  plain->OpenURL("not a link");
  AnswerRight();
  AnswerRight();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example"}));  // Links refuses the second
}

TEST_F(ParentGateTest, WipingTheStoreWaitsForThePass) {
  PreferenceStore::SetInt("Star", 40);
  PreferenceStore::SetString("Hat Skin", "topi");
  auto* clear = Find("/Link")->GetComponent<ClearKeepbooks>();
  clear->ClearAll();
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);  // asked, not yet answered
  gate->Close();
  EXPECT_EQ(PreferenceStore::GetInt("Star"), 40);
  clear->ClearAll();
  AnswerRight();
  AnswerRight();
  EXPECT_FALSE(PreferenceStore::HasKey("Star"));
  EXPECT_FALSE(PreferenceStore::HasKey("Hat Skin"));
  EXPECT_TRUE(Find("/Cleared")->activeSelf());
}

TEST_F(ParentGateTest, ManyButtonsStillGetDifferentAnswers) {
  for (int i = 0; i < 16; ++i) gate->textAnswers.push_back(gate->textAnswers[i % 4]);
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(gate->Ask(nullptr, nullptr));  // the labels repeat, but drawing the values must end
    gate->Close();
  }
}

TEST_F(ParentGateTest, ACheckWithoutTextsRefusesToOpen) {
  gate->textAnswers.resize(1);
  EXPECT_FALSE(gate->Ask(nullptr, nullptr));
  EXPECT_FALSE(Find("/Gate")->activeSelf());
  EXPECT_FALSE(Log::Errors().empty());
}

}  // namespace
}  // namespace tunas::test
