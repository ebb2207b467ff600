/*
 * Finds a picture or colour by the name kept in a profile. Lists are searched in order, so the
 * first of two equal names wins.
 */
#include "shell/ProfileLooks.h"

#include "platform/reflect/Registry.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

std::shared_ptr<VectorPicture> ProfileLooks::PictureOf(const std::string& name) const {
  for (const Picture& p : pictures)
    if (p.name == name) return p.sprite;
  // Callers must expect nullptr when no pictures are listed.
  return pictures.empty() ? nullptr : pictures.front().sprite;
}

Color32 ProfileLooks::ColourOf(const std::string& name) const {
  for (const Colour& c : colours)
    if (c.name == name) return c.color;
  // With no colours listed the result is a default Color32.
  return colours.empty() ? Color32{} : colours.front().color;
}

void ProfileLooks::Register(Registry& reg) {
  // Both element types are registered as records, since the component's fields are lists of them.
  reg.record<Picture>("ProfilePicture").field<&Picture::name>("name").field<&Picture::sprite>("sprite");
  reg.record<Colour>("ProfileColour").field<&Colour::name>("name").field<&Colour::color>("color");
  reg.component<ProfileLooks>("ProfileLooks")
      .field<&ProfileLooks::pictures>("pictures")
      .field<&ProfileLooks::colours>("colours");
}

}  // namespace tunas
