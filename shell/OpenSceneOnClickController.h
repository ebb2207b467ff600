// Opens a scene on a click of its element, leaving the colouring books without a selected page.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class OpenSceneOnClickController : public Component {
 public:
  static void Register(Registry& reg);

  std::string SceneName;

  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace tunas
