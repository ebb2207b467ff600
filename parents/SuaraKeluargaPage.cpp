/*
 * Draws the voices page from three numbers, group_, page_ and chosen_, and acts on the chosen
 * voice. ShowGroup, NextPage, PreviousPage and Select change those numbers and then call Show,
 * which redraws tabs, tiles, texts and buttons from them. Play, Record and ResetVoice start from
 * chosen() and do nothing when it is null. chosen_ counts within the whole group, not the page, so
 * code that turns the page has to move it too. Whether a voice is the family's is asked of
 * FamilyVoices at each redraw and not stored here.
 */
#include "parents/SuaraKeluargaPage.h"

#include <algorithm>

#include "audio/FamilyVoices.h"
#include "audio/TempAudio.h"
#include "parents/VoiceRecorder.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tunas {

void SuaraKeluargaPage::Start() { ShowGroup(0); }

// Three rows of the group's columns, but no more than there are slots: 9 columns give 27, or 24 if
// the page has 24 slots.
int SuaraKeluargaPage::PageSize() const {
  if (groups.empty()) return 1;
  int columns = std::max(1, groups[static_cast<size_t>(group_)].columns);
  return std::clamp(columns * kRows, 1, static_cast<int>(slots.size()));
}

// Rounds up so that a part-filled page counts: 28 items at 27 a page give (28 + 26) / 27 = 2. An
// empty group still has one page.
int SuaraKeluargaPage::Pages() const {
  if (groups.empty()) return 1;
  int n = static_cast<int>(groups[static_cast<size_t>(group_)].items.size());
  return std::max(1, (n + PageSize() - 1) / PageSize());
}

// Null when there are no groups, nothing is chosen (-1) or the index lies past the group's end.
// The pointer goes into groups, so it must not be kept across a change of them.
const SuaraKeluargaPage::Item* SuaraKeluargaPage::chosen() const {
  if (groups.empty() || chosen_ < 0) return nullptr;
  const auto& items = groups[static_cast<size_t>(group_)].items;
  return chosen_ < static_cast<int>(items.size()) ? &items[static_cast<size_t>(chosen_)] : nullptr;
}

void SuaraKeluargaPage::ShowGroup(int group) {
  if (groups.empty()) return;
  group_ = std::clamp(group, 0, static_cast<int>(groups.size()) - 1);
  page_ = 0;
  chosen_ = groups[static_cast<size_t>(group_)].items.empty() ? -1 : 0;
  Show();
}

void SuaraKeluargaPage::NextPage() {
  if (page_ + 1 >= Pages()) return;
  ++page_;
  // The choice moves to the first tile of the new page, index 27 for the second page of 27;
  // otherwise the chosen tile would be out of sight.
  chosen_ = page_ * PageSize();
  Show();
}

void SuaraKeluargaPage::PreviousPage() {
  if (page_ == 0) return;
  --page_;
  chosen_ = page_ * PageSize();
  Show();
}

// Turns a tile position into an index in the group: slot 2 on the second page of 27 is 27 + 2 =
// 29. A slot beyond the last item is ignored and the old choice stays.
void SuaraKeluargaPage::Select(int slot) {
  if (groups.empty() || slot < 0 || slot >= PageSize()) return;
  int index = page_ * PageSize() + slot;
  if (index >= static_cast<int>(groups[static_cast<size_t>(group_)].items.size())) return;
  chosen_ = index;
  Show();
}

void SuaraKeluargaPage::Play() {
  const Item* item = chosen();
  if (!item) return;
  auto file = AssetLibrary::Resolve("voice", item->voice);
  // A voice that cannot be resolved and one that cannot be loaded both end as a null clip, which
  // is logged and plays nothing.
  std::shared_ptr<AudioClip> clip = file ? AudioClip::Load(*file) : nullptr;
  if (!clip) {
    Log::Error("SuaraKeluargaPage: no voice for " + item->voice);
    return;
  }
  TempAudio::Play(clip, transform().position(), false, 1.f);
}

void SuaraKeluargaPage::Record() {
  const Item* item = chosen();
  if (item && recorder) recorder->Record(item->voice, item->label);
}

void SuaraKeluargaPage::ResetVoice() {
  const Item* item = chosen();
  if (!item) return;
  std::string error;
  if (!FamilyVoices::Reset(item->voice, error)) Log::Error("SuaraKeluargaPage: " + error);
  // Redrawn after a failure too, so the mark and the reset button show what FamilyVoices reports
  // now.
  Show();
}

void SuaraKeluargaPage::Refresh() { Show(); }

void SuaraKeluargaPage::Show() {
  if (groups.empty()) return;
  const Group& g = groups[static_cast<size_t>(group_)];
  page_ = std::clamp(page_, 0, Pages() - 1);
  const int size = PageSize();
  for (size_t t = 0; t < tabs.size(); ++t)
    if (Image* image = GameObject::ComponentOf<Image>(tabs[t].get()))
      image->color = static_cast<int>(t) == group_ ? colorTabChosen : colorTab;
  if (grid) {
    auto* rect = grid->GetComponent<RectTransform>();
    float width = rect ? rect->size().x : 1040.f, height = rect ? rect->size().y : 340.f;
    // When there are fewer slots than columns, the grid narrows to the slots, so the cells still
    // fill the width.
    int columns = std::max(1, std::min(g.columns, size));
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // The gaps are taken off before dividing. With 1040 by 340, a spacing of 10 and 9 columns, a
    // cell is (1040 - 80) / 9 = 106.7 wide and (340 - 20) / 3 = 106.7 high.
    grid->SetCellSize({(width - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                       (height - grid->spacing.y * (kRows - 1)) / kRows});
  }
  // Goes through all the slots, not just a page's worth, so that tiles left over from a fuller
  // page or group are hidden.
  for (size_t s = 0; s < slots.size(); ++s) {
    GameObject* slot = slots[s].get();
    if (!slot) continue;
    const int index = page_ * size + static_cast<int>(s);
    const bool used = static_cast<int>(s) < size && index < static_cast<int>(g.items.size());
    slot->SetActive(used);
    if (!used) continue;
    const Item& item = g.items[static_cast<size_t>(index)];
    const bool family = FamilyVoices::Has(item.voice);
    // The chosen colour wins over the family colour, so on a chosen tile only the "keluarga" mark
    // tells whose voice it is.
    if (Image* image = slot->GetComponent<Image>())
      image->color = index == chosen_ ? colorChosen : family ? colorFamily : colorBuiltIn;
    Text::SetTextOf(GameObject::ChildOf(slot, "Label"), item.label);
    Text::SetTextOf(GameObject::ChildOf(slot, "Mark"), family ? "keluarga" : "");
    if (Text* label = GameObject::ComponentOf<Text>(GameObject::ChildOf(slot, "Label")))
      label->color = index == chosen_ ? Color32{255, 255, 255, 255} : Color32{43, 95, 138, 255};
    if (Text* mark = GameObject::ComponentOf<Text>(GameObject::ChildOf(slot, "Mark")))
      mark->color = index == chosen_ ? Color32{255, 255, 255, 255} : Color32{46, 125, 70, 255};
  }
  if (textPage) textPage->text = "Halaman " + std::to_string(page_ + 1) + " / " + std::to_string(Pages());
  if (buttonPrevious) buttonPrevious->SetActive(page_ > 0);
  if (buttonNext) buttonNext->SetActive(page_ + 1 < Pages());
  const Item* item = chosen();
  const bool family = item && FamilyVoices::Has(item->voice);
  if (textSelected) textSelected->text = item ? g.title + ": " + item->label : "";
  if (textVoice) textVoice->text = !item ? "" : family ? "Suara keluarga" : "Suara asal (suara permainan)";
  if (buttonReset) buttonReset->SetActive(family);
}

// The private group_, page_ and chosen_ are registered as well, under names without the
// underscore.
void SuaraKeluargaPage::Register(Registry& reg) {
  using P = SuaraKeluargaPage;
  reg.record<Item>("SuaraKeluargaPage.Item").field<&Item::voice>("voice").field<&Item::label>("label");
  reg.record<Group>("SuaraKeluargaPage.Group")
      .field<&Group::title>("title")
      .field<&Group::columns>("columns")
      .field<&Group::items>("items");
  reg.component<P>("SuaraKeluargaPage")
      .field<&P::groups>("groups")
      .field<&P::tabs>("tabs")
      .field<&P::slots>("slots")
      .field<&P::grid>("grid")
      .field<&P::textPage>("textPage")
      .field<&P::textSelected>("textSelected")
      .field<&P::textVoice>("textVoice")
      .field<&P::buttonPrevious>("buttonPrevious")
      .field<&P::buttonNext>("buttonNext")
      .field<&P::buttonReset>("buttonReset")
      .field<&P::recorder>("recorder")
      .field<&P::colorBuiltIn>("colorBuiltIn")
      .field<&P::colorFamily>("colorFamily")
      .field<&P::colorChosen>("colorChosen")
      .field<&P::colorTab>("colorTab")
      .field<&P::colorTabChosen>("colorTabChosen")
      .field<&P::group_>("group")
      .field<&P::page_>("page")
      .field<&P::chosen_>("chosen")
      .op<&P::ShowGroup>("ShowGroup")
      .op<&P::NextPage>("NextPage")
      .op<&P::PreviousPage>("PreviousPage")
      .op<&P::Select>("Select")
      .op<&P::Play>("Play")
      .op<&P::Record>("Record")
      .op<&P::ResetVoice>("ResetVoice")
      .op<&P::Refresh>("Refresh");
}

}  // namespace tunas
