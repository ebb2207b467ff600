/*
 * Edits the profiles in ProfileStore and redraws the page from them. selected_ is an index into
 * the store's list, and the editing methods work on the profile it points at. A change to a
 * profile is made on a copy and handed to Keep, which stores it, tells ProfileSession if that
 * child is the current one, and calls Refresh. Removal is a small state machine in removeStep_: 0
 * is idle, 1 is asked once, 2 is asked twice.
 */
#include "shell/ProfileEditor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/ProfileStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "shell/ProfileCard.h"
#include "shell/ProfileLooks.h"
#include "shell/ProfileSession.h"

namespace tunas {
namespace {
// Shows the mark at `chosen` and hides the others; -1 hides them all.
void Mark(const std::vector<Ref<GameObject>>& marks, int chosen) {
  for (size_t i = 0; i < marks.size(); ++i)
    if (GameObject* m = marks[i].get()) m->SetActive(static_cast<int>(i) == chosen);
}
}  // namespace

void ProfileEditor::Start() {
  if (looks) {
    // Stops at the shorter of the two lists, so surplus buttons keep the look they were laid out
    // with.
    for (size_t i = 0; i < choicePictures.size() && i < looks->pictures.size(); ++i)
      if (VectorImage* p = choicePictures[i].get()) p->sprite = looks->pictures[i].sprite;
    for (size_t i = 0; i < choiceColours.size() && i < looks->colours.size(); ++i)
      if (Graphic* c = choiceColours[i].get()) c->color = looks->colours[i].color;
  }
  const auto& all = ProfileStore::all();
  // Opens on the child who is playing now; with no current profile the selection stays at row 0.
  for (size_t i = 0; i < all.size(); ++i)
    if (ProfileStore::current() && all[i].id == ProfileStore::current()->id) selected_ = static_cast<int>(i);
  if (panelRemove) panelRemove->SetActive(false);
  Refresh();
}

// Returns a pointer into the store's own list, so callers copy what they need before they change
// the store. It is nullptr when the list is empty.
const Profile* ProfileEditor::Selected() const {
  const auto& all = ProfileStore::all();
  return selected_ >= 0 && selected_ < static_cast<int>(all.size()) ? &all[selected_] : nullptr;
}

std::string ProfileEditor::LimitText(int minutes) {
  return minutes == 0 ? "Tiada had masa" : std::to_string(minutes) + " minit sehari";
}

// Redraws the whole page from the store, so it is called after each successful change. The name
// field is overwritten too, and text typed but not saved is lost.
void ProfileEditor::Refresh() {
  const auto& all = ProfileStore::all();
  // The list may have shrunk: with the last of three removed, 2 becomes 1. An empty list gives -1,
  // and the method then returns once the rows are done.
  if (selected_ >= static_cast<int>(all.size())) selected_ = static_cast<int>(all.size()) - 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    ProfileCard* row = rows[i].get();
    if (!row) continue;
    bool used = i < all.size();
    row->gameObject()->SetActive(used);
    if (!used) continue;
    row->Show(all[i]);
    if (i < rowLimits.size() && rowLimits[i]) rowLimits[i]->SetText(LimitText(all[i].limitMinutes));
  }
  Mark(rowMarks, selected_);
  if (btnAdd) btnAdd->SetActive(static_cast<int>(all.size()) < ProfileStore::kMaxProfiles);
  const Profile* p = Selected();
  if (!p) return;
  if (nameField) nameField->SetText(p->name);
  int picture = -1, colour = -1, limit = -1;
  if (looks) {
    for (size_t i = 0; i < looks->pictures.size(); ++i)
      if (looks->pictures[i].name == p->picture) picture = static_cast<int>(i);
    for (size_t i = 0; i < looks->colours.size(); ++i)
      if (looks->colours[i].name == p->colour) colour = static_cast<int>(i);
  }
  for (size_t i = 0; i < limits.size(); ++i)
    if (limits[i] == p->limitMinutes) limit = static_cast<int>(i);
  // An unknown name marks the first choice, the same one ProfileLooks falls back to when it draws
  // the card.
  Mark(pictureMarks, picture < 0 ? 0 : picture);
  Mark(colourMarks, colour < 0 ? 0 : colour);
  // Limits have no such fallback: a stored 25 is not in the default list, so no button is marked.
  Mark(limitMarks, limit);
}

void ProfileEditor::Say(const std::string& message) {
  if (textMessage) textMessage->SetText(message);
}

void ProfileEditor::Select(int row) {
  if (row < 0 || row >= static_cast<int>(ProfileStore::all().size())) return;
  selected_ = row;
  // ConfirmRemove acts on whichever row is selected, so a question asked about one child must not
  // stay open for another.
  CancelRemove();
  Say("");
  Refresh();
}

// Returns false when the store refuses the change. The error is then shown and Refresh is skipped,
// which leaves the typed name in its field to be corrected.
bool ProfileEditor::Keep(const Profile& changed) {
  std::string error;
  if (!ProfileStore::Update(changed, error)) {
    Say(error);
    return false;
  }
  if (ProfileStore::current() && ProfileStore::current()->id == changed.id) ProfileSession::Refresh();
  Say("Disimpan.");
  Refresh();
  return true;
}

void ProfileEditor::Add() {
  const auto& all = ProfileStore::all();
  std::string name, error;
  // CheckName returns an error text, empty when the name is fine. With two children the first try
  // is "Anak 3", then "Anak 4" and so on; the empty name forces the first pass.
  for (int n = static_cast<int>(all.size()) + 1; name.empty() || !ProfileStore::CheckName(name).empty(); ++n)
    name = "Anak " + std::to_string(n);
  // The child count picks the picture, so the third child gets the third one. Past the end of the
  // list no picture name is given.
  std::string picture = looks && looks->pictures.size() > all.size() ? looks->pictures[all.size()].name : "";
  // Colours wrap around instead: with four colours and five children, 5 % 4 = 1 picks the second.
  std::string colour = looks && !looks->colours.empty() ? looks->colours[all.size() % looks->colours.size()].name : "";
  int id = ProfileStore::Add(name, picture, colour, error);
  // An id of 0 means that the store did not add the profile.
  if (id == 0) {
    Say(error);
    return;
  }
  selected_ = static_cast<int>(ProfileStore::all().size()) - 1;
  Say("Profil baru ditambah. Tulis nama anak, kemudian tekan Simpan.");
  Refresh();
  // Comes after Refresh, which has just put the new name into the field.
  if (nameField) nameField->ActivateInputField();
}

void ProfileEditor::SaveName() {
  const Profile* p = Selected();
  if (!p || !nameField) return;
  // A copy, so the store's own entry stays as it was unless Update accepts the change.
  Profile changed = *p;
  changed.name = nameField->text;
  if (!Keep(changed)) nameField->ActivateInputField();
}

void ProfileEditor::ChoosePicture(int index) {
  const Profile* p = Selected();
  if (!p || !looks || index < 0 || index >= static_cast<int>(looks->pictures.size())) return;
  Profile changed = *p;
  changed.picture = looks->pictures[index].name;
  Keep(changed);
}

void ProfileEditor::ChooseColour(int index) {
  const Profile* p = Selected();
  if (!p || !looks || index < 0 || index >= static_cast<int>(looks->colours.size())) return;
  Profile changed = *p;
  changed.colour = looks->colours[index].name;
  Keep(changed);
}

void ProfileEditor::SetLimit(int index) {
  const Profile* p = Selected();
  if (!p || index < 0 || index >= static_cast<int>(limits.size())) return;
  Profile changed = *p;
  // The argument is a button index, not minutes: with the default list, SetLimit(3) stores 30.
  changed.limitMinutes = limits[index];
  Keep(changed);
}

void ProfileEditor::AskRemove() {
  const Profile* p = Selected();
  if (!p) return;
  if (ProfileStore::all().size() <= 1) {
    Say("Profil terakhir tidak boleh dibuang.");
    return;
  }
  removeStep_ = 1;
  if (textRemove)
    textRemove->SetText("Buang profil " + p->name + "? Bintang dan lukisannya disimpan di tepi, tidak dipadam.");
  if (panelRemove) panelRemove->SetActive(true);
}

// Needs two presses after AskRemove: the first only changes the question and moves to step 2, the
// second removes. Without an open question it does nothing.
void ProfileEditor::ConfirmRemove() {
  const Profile* p = Selected();
  if (!p || removeStep_ == 0) return;
  if (removeStep_ == 1) {
    removeStep_ = 2;
    if (textRemove) textRemove->SetText("Pasti? Tekan Ya sekali lagi untuk membuang " + p->name + ".");
    return;
  }
  // Name and id are copied because p points into the list that Remove is about to change.
  std::string name = p->name, error;
  int id = p->id;
  // Closes the question before the attempt, so a failed removal must be asked for afresh.
  CancelRemove();
  if (!ProfileStore::Remove(id, error)) {
    Say(error);
    return;
  }
  ProfileSession::Refresh();
  Say("Profil " + name + " dibuang.");
  Refresh();
}

void ProfileEditor::CancelRemove() {
  removeStep_ = 0;
  if (panelRemove) panelRemove->SetActive(false);
}

void ProfileEditor::Register(Registry& reg) {
  reg.component<ProfileEditor>("ProfileEditor")
      .field<&ProfileEditor::looks>("looks")
      .field<&ProfileEditor::rows>("rows")
      .field<&ProfileEditor::rowLimits>("rowLimits")
      .field<&ProfileEditor::rowMarks>("rowMarks")
      .field<&ProfileEditor::nameField>("nameField")
      .field<&ProfileEditor::choicePictures>("choicePictures")
      .field<&ProfileEditor::pictureMarks>("pictureMarks")
      .field<&ProfileEditor::choiceColours>("choiceColours")
      .field<&ProfileEditor::colourMarks>("colourMarks")
      .field<&ProfileEditor::limits>("limits")
      .field<&ProfileEditor::limitMarks>("limitMarks")
      .field<&ProfileEditor::textMessage>("textMessage")
      .field<&ProfileEditor::btnAdd>("btnAdd")
      .field<&ProfileEditor::panelRemove>("panelRemove")
      .field<&ProfileEditor::textRemove>("textRemove")
      .op<&ProfileEditor::Select>("Select")
      .op<&ProfileEditor::Add>("Add")
      .op<&ProfileEditor::SaveName>("SaveName")
      .op<&ProfileEditor::ChoosePicture>("ChoosePicture")
      .op<&ProfileEditor::ChooseColour>("ChooseColour")
      .op<&ProfileEditor::SetLimit>("SetLimit")
      .op<&ProfileEditor::AskRemove>("AskRemove")
      .op<&ProfileEditor::ConfirmRemove>("ConfirmRemove")
      .op<&ProfileEditor::CancelRemove>("CancelRemove");
}

}  // namespace tunas
