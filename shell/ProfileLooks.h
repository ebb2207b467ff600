// The pictures and colours a child can pick for a profile, as the scene content lists them. A profile
// keeps the choices by name, so a name the list no longer has falls back to the first choice.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"

namespace tunas {

class Registry;
class VectorPicture;

class ProfileLooks : public Component {
 public:
  struct Picture {
    std::string name;
    std::shared_ptr<VectorPicture> sprite;
  };
  struct Colour {
    std::string name;
    Color32 color;
  };
  static void Register(Registry& reg);

  std::vector<Picture> pictures;
  std::vector<Colour> colours;

  std::shared_ptr<VectorPicture> PictureOf(const std::string& name) const;
  Color32 ColourOf(const std::string& name) const;
};

}  // namespace tunas
