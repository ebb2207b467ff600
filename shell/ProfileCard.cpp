/*
 * Fills a card's picture, colour and name from a profile. A card with showCurrent does so by
 * itself at Start; any other stays as laid out until its owner, such as ProfileEditor, calls Show.
 */
#include "shell/ProfileCard.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/ProfileStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "shell/ProfileLooks.h"

namespace tunas {

void ProfileCard::Start() {
  if (!showCurrent) return;
  if (const Profile* p = ProfileStore::current())
    Show(*p);
  else
    gameObject()->SetActive(false);
}

// Each part is set on its own, so a card without looks still gets its name.
void ProfileCard::Show(const Profile& profile) {
  if (looks && picture) picture->sprite = looks->PictureOf(profile.picture);
  if (looks && backing) backing->color = looks->ColourOf(profile.colour);
  if (label) label->SetText(profile.name);
}

void ProfileCard::Register(Registry& reg) {
  reg.component<ProfileCard>("ProfileCard")
      .field<&ProfileCard::looks>("looks")
      .field<&ProfileCard::picture>("picture")
      .field<&ProfileCard::backing>("backing")
      .field<&ProfileCard::label>("label")
      .field<&ProfileCard::showCurrent>("showCurrent");
}

}  // namespace tunas
