// A button that turns the canvas to another page of the book.
#pragma once
#include "platform/colouring/CanvasController.h"
#include "platform/colouring/PageConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class SetActivePageconfig : public Component {
 public:
  static void Register(Registry& reg);

  Ref<CanvasController> canvasController;
  PageConfig pageConfig;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tunas
