// The grown-ups' page of the children on this device (reached through the grown-up check): a row for
// each child; the chosen child's name, picture, colour and daily play limit; adding a child (up to
// six); and removing one, asked twice, which keeps the child's folder aside instead of deleting it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Graphic;
class InputField;
class ProfileCard;
class ProfileLooks;
class Registry;
class Text;
class VectorImage;
struct Profile;

class ProfileEditor : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ProfileLooks> looks;
  std::vector<Ref<ProfileCard>> rows;  // row i calls Select(i)
  std::vector<Ref<Text>> rowLimits;
  std::vector<Ref<GameObject>> rowMarks;  // shown on the chosen row
  Ref<InputField> nameField;
  std::vector<Ref<VectorImage>> choicePictures;  // filled from looks; button i calls ChoosePicture(i)
  std::vector<Ref<GameObject>> pictureMarks;
  std::vector<Ref<Graphic>> choiceColours;  // filled from looks; button i calls ChooseColour(i)
  std::vector<Ref<GameObject>> colourMarks;
  std::vector<int> limits{0, 15, 20, 30, 45, 60};  // button i calls SetLimit(i)
  std::vector<Ref<GameObject>> limitMarks;
  Ref<Text> textMessage;
  Ref<GameObject> btnAdd;
  Ref<GameObject> panelRemove;
  Ref<Text> textRemove;

  void Start() override;
  void Select(int row);
  void Add();
  void SaveName();
  void ChoosePicture(int index);
  void ChooseColour(int index);
  void SetLimit(int index);
  void AskRemove();
  void ConfirmRemove();
  void CancelRemove();

 private:
  const Profile* Selected() const;
  bool Keep(const Profile& changed);
  void Refresh();
  void Say(const std::string& message);
  static std::string LimitText(int minutes);

  int selected_ = 0;
  int removeStep_ = 0;
};

}  // namespace tunas
