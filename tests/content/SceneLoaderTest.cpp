// Scene and template files: what a good file builds, and the exact error of a broken one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// A scene file gives a mood by its word, and RegisterDeck ties the words to these values. A value
// added here also needs a word there; an unregistered word fails the load, as 'angry' does in the
// table of broken files.
enum class Mood { calm, happy, sleepy };

// The innermost record: a Deck holds a list of entries and an entry holds a list of these, so
// reading the words file exercises lists of records nested in one another.
struct Syllable {
  std::string text;
  int beats = 0;
};

// Keys left out of the file keep the initial values here: the entry for "bola" has no syllables
// key and ends with an empty list. A key of the inner record is not accepted at this level, so
// 'beats' directly in an entry is an error.
struct Entry {
  std::string word;
  std::vector<Syllable> syllables;
  Mood mood = Mood::calm;
  Ref<GameObject> picture;
};

// Load keeps the path and never opens the file, so a test can tell which file a reference such as
// art:sky was resolved to by looking at the path alone.
struct Blob {
  std::string path;
  static std::shared_ptr<Blob> Load(const std::string& p) { return std::make_shared<Blob>(Blob{p}); }
};

// Gathers the kinds of value a file can set: lists of records, an enum, numbers, a colour, a
// vector, references to a component and to an object, an asset and an event. A new kind needs a
// member here and its line in RegisterDeck.
class Deck : public Component {
 public:
  std::vector<Entry> entries;
  Mood mood = Mood::calm;
  float speed = 0;
  Color32 tint;
  Vector3 offset;
  // The file names an object by path and the loader stores that object's Probe. An object without
  // one is an error, as the case with listener: /A shows.
  Ref<Probe> listener;
  Ref<GameObject> card;
  std::shared_ptr<Blob> art;
  std::vector<int> numbers;
  Event onPick;
};

// The registry is reached through one static Get, while the fixture is built anew for each test;
// the static flag lets the types be registered once however many tests run.
void RegisterDeck() {
  static bool done = false;
  if (done) return;
  done = true;
  Probe::Register();
  Registry& reg = Registry::Get();
  reg.enumeration<Mood>("Mood").value("calm", Mood::calm).value("happy", Mood::happy).value("sleepy", Mood::sleepy);
  reg.record<Syllable>("Syllable").field<&Syllable::text>("text").field<&Syllable::beats>("beats");
  reg.record<Entry>("Entry")
      .field<&Entry::word>("word")
      .field<&Entry::syllables>("syllables")
      .field<&Entry::mood>("mood")
      .field<&Entry::picture>("picture");
  // "art" is the word before the colon in a reference. art:sky therefore goes through Blob::Load,
  // while voice:ayam in the same field is refused as not being a Blob.
  reg.asset<Blob>("Blob", {"art"}, &Blob::Load);
  reg.component<Deck>("Deck")
      .field<&Deck::entries>("entries")
      .field<&Deck::mood>("mood")
      .field<&Deck::speed>("speed")
      .field<&Deck::tint>("tint")
      .field<&Deck::offset>("offset")
      .field<&Deck::listener>("listener")
      .field<&Deck::card>("card")
      .field<&Deck::art>("art")
      .field<&Deck::numbers>("numbers")
      .field<&Deck::onPick>("onPick");
}

// A content folder of its own: scenes include its files and name its art and templates.
class SceneLoaderTest : public EngineTest {
 protected:
  // The journal is static and would carry entries over from an earlier test, so it is emptied
  // here.
  SceneLoaderTest() {
    RegisterDeck();
    Probe::journal().clear();
    // The test's name is part of the folder's name, so two tests of this fixture running at the
    // same time do not write into each other's files.
    dir = fs::temp_directory_path() / ("tunas-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folders must exist before Write is called: an ofstream does not create missing folders,
    // and Write does not check that the file opened.
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "art");
    fs::create_directories(dir / "templates");
    Write("art/sky.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    // Tests count on exactly two entries here, the first with two syllables and the second with
    // none given.
    Write("data/words.yaml", "- { word: ayam, syllables: [ { text: a, beats: 1 }, { text: yam, beats: 1 } ], mood: happy }\n"
                             "- { word: bola, mood: sleepy }\n");
    // The Probe refers to the template's own child by a path that starts at the template's root.
    // That inner reference is the one a copy must have remapped.
    Write("templates/card.yaml", "name: Card\ncomponents: { Probe: { label: card, other: Card/Face } }\nchildren: [ { name: Face } ]\n");
    // Its Deck names the template it belongs to. The components stand on the second line, which is
    // why the expected error says templates/loop.yaml:2.
    Write("templates/loop.yaml", "name: Loop\ncomponents: { Deck: { card: template:loop } }\n");
    AssetLibrary::Configure(dir.string(), (dir / "assets").string());
  }
  ~SceneLoaderTest() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line reads it. Writing an existing name replaces its content, which the test of files
  // parsed ahead uses.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;
};

// Board refers to Ear, which comes later in the file, and Ear refers back to Board, so neither
// order of building alone could satisfy both. Ear is also inactive and must still be found by its
// path.
TEST_F(SceneLoaderTest, BuildsRecordsArraysEnumsReferencesAssetsAndIncludes) {
  Load(R"(
objects:
  - name: Canvas
    children:
      - name: Board
        position: [1, 2]
        rotation: [0, 0, 45]
        scale: [2, 3]
        components:
          Deck:
            entries: { include: data/words.yaml }
            mood: sleepy
            speed: 2.5
            tint: "#ff8000"
            offset: [1, 2, 3]
            listener: /Canvas/Ear
            card: template:card
            art: art:sky
            numbers: [3, 1, 2]
      - name: Ear
        tag: Listener
        active: false
        components: [ { Probe: { label: ear, other: /Canvas/Board } } ]
)");
  GameObject* board = Find("/Canvas/Board");
  ASSERT_NE(board, nullptr);
  auto* deck = board->GetComponent<Deck>();
  ASSERT_EQ(deck->entries.size(), 2u);
  EXPECT_EQ(deck->entries[0].word, "ayam");
  ASSERT_EQ(deck->entries[0].syllables.size(), 2u);
  EXPECT_EQ(deck->entries[0].syllables[1].text, "yam");
  EXPECT_EQ(deck->entries[0].mood, Mood::happy);
  EXPECT_EQ(deck->entries[1].mood, Mood::sleepy);
  EXPECT_TRUE(deck->entries[1].syllables.empty());
  EXPECT_EQ(deck->mood, Mood::sleepy);
  EXPECT_FLOAT_EQ(deck->speed, 2.5f);
  // The digits are read in pairs: ff is 255, 80 is 128 and 00 is 0. With no fourth pair, alpha is
  // 255.
  EXPECT_EQ(deck->tint, (Color32{255, 128, 0, 255}));
  EXPECT_EQ(deck->offset, Vector3(1, 2, 3));
  EXPECT_THAT(deck->numbers, ElementsAre(3, 1, 2));
  ASSERT_TRUE(deck->art);
  EXPECT_EQ(fs::path(deck->art->path).filename(), "sky.svg");
  GameObject* ear = Find("/Canvas/Ear");
  EXPECT_EQ(deck->listener.get(), ear->GetComponent<Probe>());
  EXPECT_EQ(ear->tag, "Listener");
  EXPECT_FALSE(ear->activeSelf());
  EXPECT_EQ(ear->GetComponent<Probe>()->other.get(), board);
  // Transform values: 2-element vectors leave z alone.
  EXPECT_EQ(board->transform().localPosition, Vector3(1, 2, 0));
  EXPECT_EQ(board->transform().localScale, Vector3(2, 3, 1));
  EXPECT_NEAR(board->transform().localEulerAngles().z, 45, 1e-3);
  // A template reference is the stored template; copying it remaps its inner references.
  ASSERT_TRUE(deck->card);
  GameObject* copy = Object::Instantiate(deck->card.get(), board->transform().position(), Quaternion::identity(), &board->transform());
  // Compared with the Face under the copy itself: a reference that was not remapped would still
  // point at the stored template's Face.
  EXPECT_EQ(copy->GetComponent<Probe>()->other.get(), copy->transform().Find("Face")->gameObject());
}

// A content folder named from the working folder: templates and includes are found in it once,
// not under the folder's name twice.
TEST_F(SceneLoaderTest, AContentFolderRelativeToTheWorkingFolderFindsItsTemplatesAndIncludes) {
  // The working folder belongs to the whole process. It must stay changed until Load has resolved
  // the relative paths, and is then put back so that later tests do not start in the temporary
  // folder.
  const fs::path saved = fs::current_path();
  fs::current_path(dir.parent_path());
  AssetLibrary::Configure(dir.filename().string(), "assets");
  Load(R"(
objects:
  - name: Board
    components: { Deck: { entries: { include: data/words.yaml }, card: template:card } }
)");
  fs::current_path(saved);
  auto* deck = Find("/Board")->GetComponent<Deck>();
  EXPECT_EQ(deck->entries.size(), 2u);
  EXPECT_TRUE(deck->card) << "template:card from a relative content folder";
}

// The way an argument is written picks the form of Take: 7 goes to the int form, 2.5 to the float
// form, and "7" in quotes to the text form, as do plain words.
TEST_F(SceneLoaderTest, BindingsCallOperationsWithIntFloatTextAndObjectArguments) {
  Load(R"(
objects:
  - name: Button
    components:
      Probe:
        label: button
        onPing:
          - { target: /Target, call: Probe.Take, arg: 7 }
          - { target: /Target, call: Probe.Take, arg: 2.5 }
          - { target: /Target, call: Probe.Take, arg: "7" }
          - { target: /Target, call: Probe.Take, arg: hello there }
          - { target: /Target, call: Probe.TakeBool, arg: true }
          - { target: /Target, call: Probe.TakeObject, arg: /Button }
          - { target: /Target, call: Probe.Ticks, arg: 1 }
  - name: Target
    components: { Probe: { label: target } }
)");
  // ElementsAre matches the whole journal, so anything written while the scene loaded must be
  // cleared before the ping.
  Probe::journal().clear();
  Find("/Button")->GetComponent<Probe>()->Ping();
  EXPECT_THAT(Probe::journal(), ElementsAre("button.Ping", "target.int 7", "target.float 2.500000", "target.text 7",
                                            "target.text hello there", "target.bool true", "target.object Button",
                                            "target.tick 0"));
}

TEST_F(SceneLoaderTest, ABrokenFileNamesItsFileLineAndBadWord) {
  struct Case {
    const char* yaml;
    // A missing include is reported under its own file name alone, while an error inside a
    // template follows the place that named it: "<inline>:3: templates/loop.yaml:2: ...".
    const char* error;
  } cases[] = {
      {"objects: [ { name: A,\n  components: { Probe: {} }", "<inline>:2: end of map flow not found"},
      {"objects:\n  - name: A\n    components: { Nope: {} }", "<inline>:3: unknown component 'Nope'"},
      {"objects:\n  - name: A\n    components: { Probe: { lable: x } }", "<inline>:3: unknown field 'lable' of Probe"},
      {"objects:\n  - name: A\n    components: { Deck: { mood: angry } }", "<inline>:3: unknown enum member 'angry' of Mood"},
      {"objects:\n  - name: A\n    components: { Deck: { speed: fast } }", "<inline>:3: expected a number, found 'fast'"},
      {"objects:\n  - name: A\n    components: { Deck: { numbers: 3 } }", "<inline>:3: expected a list"},
      {"objects:\n  - name: A\n    components:\n      Deck:\n        entries: [ { word: x, beats: 2 } ]",
       "<inline>:5: unknown field 'beats' of Entry"},
      {"objects:\n  - name: A\n    components: { Probe: { other: /Missing } }", "<inline>:3: no object at path '/Missing'"},
      {"objects:\n  - name: A\n    components: { Deck: { listener: /A } }",
       "<inline>:3: object '/A' has no component of the field's type"},
      {"objects:\n  - name: A\n    components: { Deck: { art: art:cloud } }", "<inline>:3: unknown asset 'art:cloud'"},
      {"objects:\n  - name: A\n    components: { Deck: { art: voice:ayam } }", "<inline>:3: 'voice:ayam' is not a reference to a Blob"},
      {"objects:\n  - name: A\n    components: { Deck: { card: template:nothing } }", "<inline>:3: unknown asset 'template:nothing'"},
      {"objects:\n  - name: A\n    components: { Deck: { card: template:loop } }", "<inline>:3: templates/loop.yaml:2: template 'loop' contains itself"},
      {"objects:\n  - name: A\n    components:\n      Probe:\n        onPing: [ { target: /A, call: Probe.Pong } ]",
       "<inline>:5: unknown operation 'Pong' of Probe"},
      {"objects:\n  - name: A\n    components:\n      Probe:\n        onPing: [ { target: /A, call: Probe.Ping, arg: 3 } ]",
       "<inline>:5: no form of Probe.Ping takes this argument"},
      {"objects:\n  - name: A\n    components:\n      Probe:\n        onPing: [ { target: /A, call: Probe.TakeBool, arg: maybe } ]",
       "<inline>:5: expected true or false, found 'maybe'"},
      {"objects:\n  - name: A\n    colour: red", "<inline>:3: unknown key 'colour' of an object"},
      {"objects:\n  - name: A\n    children: { include: data/none.yaml }", "data/none.yaml:1: file not found"},
      {"things: []", "<inline>:1: unknown key 'things' of a scene"},
      // Numbers that are not numbers, or absurd ones, would crash the physics or stall the drawing.
      {"objects:\n  - name: A\n    position: [0, .inf]", "<inline>:3: expected a number between -1000000 and 1000000, found '.inf'"},
      {"objects:\n  - name: A\n    scale: [.nan, 1]", "<inline>:3: expected a number between -1000000 and 1000000, found '.nan'"},
      {"objects:\n  - name: A\n    components: { Deck: { speed: -1e9 } }", "<inline>:3: expected a number between -1000000 and 1000000, found '-1e9'"},
      {"objects:\n  - name: A\n    components: { Tween: { id: x, to: [1, -.INF, 0] } }",
       "<inline>:3: expected a number between -1000000 and 1000000, found '-.INF'"},
      {"objects:\n  - name: A\n    components:\n      Probe:\n        onPing: [ { target: /A, call: Probe.Take, arg: .NaN } ]",
       "<inline>:5: expected a number argument between -1000000 and 1000000, found '.NaN'"},
  };
  for (auto& c : cases) {
    std::string error = LoadError(c.yaml);
    // Only the start is compared, cut to the expected length, so a message may go on after the
    // expected words. A shorter or empty one does not match.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.yaml;
  }
}

TEST_F(SceneLoaderTest, ABuildListNamesScenesInOrder) {
  Write("build.yaml", "scenes:\n  - { name: first, file: scenes/a.yaml }\n  - { name: second, file: scenes/b.yaml }\n");
  fs::create_directories(dir / "scenes");
  Write("scenes/a.yaml", "objects: [ { name: InA } ]\n");
  // This is well-formed YAML, so the failure comes from building the scene and not from parsing
  // it.
  Write("scenes/b.yaml", "objects: [ { name: InB, components: { Nope: {} } } ]\n");
  std::string error;
  ASSERT_TRUE(SceneLoader::Install(*engine, error)) << error;
  ASSERT_EQ(engine->buildList().size(), 2u);
  EXPECT_TRUE(engine->LoadNow("first"));
  EXPECT_NE(Find("/InA"), nullptr);
  EXPECT_FALSE(engine->LoadNow("second"));
  // A scene that fails to load leaves the current one in place. LoadNow only returns false; the
  // reason goes to the log.
  EXPECT_NE(Find("/InA"), nullptr);
  EXPECT_TRUE(Log::Contains("scenes/b.yaml:1: unknown component 'Nope'"));
}

// The first scene's files (its includes and templates too) parsed while the window opens load as
// they would have: each parsed copy serves one load only, and a file that does not parse is
// still reported by line.
TEST_F(SceneLoaderTest, FilesParsedAheadServeOneLoadAndLeaveTheirErrorsToIt) {
  Write("build.yaml", "scenes:\n  - { name: first, file: scenes/a.yaml }\n  - { name: broken, file: scenes/b.yaml }\n");
  fs::create_directories(dir / "scenes");
  Write("scenes/a.yaml",
        "objects:\n  - name: Board\n    components: { Deck: { entries: { include: data/words.yaml }, card: template:card } }\n");
  Write("scenes/b.yaml", "objects: [ { name: A,\n  components: {} }\n");
  // Called before Install and given no engine, so the name has to be enough to find the scene's
  // files.
  SceneLoader::ParseAhead("first");
  std::string error;
  ASSERT_TRUE(SceneLoader::Install(*engine, error)) << error;
  ASSERT_EQ(engine->buildList().size(), 2u);
  ASSERT_TRUE(engine->LoadNow("first"));
  EXPECT_EQ(Find("/Board")->GetComponent<Deck>()->entries.size(), 2u);
  EXPECT_TRUE(Find("/Board")->GetComponent<Deck>()->card) << "template:card, parsed ahead with the scene";

  // The first load has used up the parsed copy, so this one must see the new file: one entry,
  // where a copy still in use would give two.
  Write("data/words.yaml", "- { word: itik }\n");
  ASSERT_TRUE(engine->LoadNow("first"));
  EXPECT_EQ(Find("/Board")->GetComponent<Deck>()->entries.size(), 1u) << "read again, not the copy parsed ahead";

  SceneLoader::ParseAhead("broken");
  EXPECT_FALSE(engine->LoadNow("broken"));
  EXPECT_TRUE(Log::Contains("scenes/b.yaml:3: end of sequence flow not found")) << Log::Lines().back();
  // A name that is not in the build list is no error here, and the next load works as usual, even
  // after the failed one above.
  SceneLoader::ParseAhead("no such scene");
  EXPECT_TRUE(engine->LoadNow("first"));
}

}  // namespace
}  // namespace tunas::test
