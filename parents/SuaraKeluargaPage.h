// "Suara keluarga", the grown-ups' page of the family's voices: every voice the child hears, in
// the groups the game has them in (letters, numbers, colours, words, syllables, praise, prompts),
// a tab each, a page of tiles at a time. A tile shows what is said and whether the family's voice
// or the built-in one says it; the chosen tile's voice can be heard as the game says it now,
// recorded anew, or given back its built-in voice.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GridLayoutGroup;
class Image;
class Registry;
class Text;
class VoiceRecorder;

class SuaraKeluargaPage : public Component {
 public:
  static void Register(Registry& reg);

  struct Item {
    std::string voice;  // the name of a voice: voice:NAME
    std::string label;  // what it says, as a grown-up reads it
  };
  struct Group {
    std::string title;
    std::int32_t columns = 9;  // tiles in a row; three rows make a page
    std::vector<Item> items;
  };
  static constexpr int kRows = 3;

  std::vector<Group> groups;
  std::vector<Ref<GameObject>> tabs;   // one a group, an Image each
  std::vector<Ref<GameObject>> slots;  // the tiles of a page: an Image, children "Label" and "Mark"
  Ref<GridLayoutGroup> grid;
  Ref<Text> textPage;
  Ref<Text> textSelected;
  Ref<Text> textVoice;  // whose voice the chosen one has
  Ref<GameObject> buttonPrevious;
  Ref<GameObject> buttonNext;
  Ref<GameObject> buttonReset;
  Ref<VoiceRecorder> recorder;
  Color32 colorBuiltIn{255, 255, 255, 255};
  Color32 colorFamily{200, 240, 210, 255};
  Color32 colorChosen{77, 150, 255, 255};
  Color32 colorTab{158, 197, 232, 255};
  Color32 colorTabChosen{43, 95, 138, 255};

  void Start() override;
  void ShowGroup(int group);
  void NextPage();
  void PreviousPage();
  void Select(int slot);  // a tile of the page shown
  void Play();            // the chosen voice, as the game says it now
  void Record();
  void ResetVoice();      // back to the built-in voice
  void Refresh();

  int group() const { return group_; }
  int page() const { return page_; }
  const Item* chosen() const;

 private:
  int PageSize() const;
  int Pages() const;
  void Show();

  std::int32_t group_ = 0;
  std::int32_t page_ = 0;
  std::int32_t chosen_ = -1;  // index into the group's items
};

}  // namespace tunas
