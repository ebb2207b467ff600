// One child's card: the picked picture on the picked colour, with the name under it. With
// `showCurrent` it shows the child playing now (home's badge) and hides itself when the device keeps
// no profiles.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Graphic;
class ProfileLooks;
class Registry;
class Text;
class VectorImage;
struct Profile;

class ProfileCard : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ProfileLooks> looks;
  Ref<VectorImage> picture;
  Ref<Graphic> backing;  // optional; tinted with the child's colour
  Ref<Text> label;     // optional
  bool showCurrent = false;

  void Start() override;
  void Show(const Profile& profile);
};

}  // namespace tunas
