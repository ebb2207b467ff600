// Writes the game's version into the Text on its object when it starts ("versi 0.1.0"), for the
// parents' page: a grown-up reporting a fault can say which version they have.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class VersionText : public Component {
 public:
  static void Register(Registry& reg);

  std::string prefix = "versi ";

  void Start() override;
};

}  // namespace tunas
