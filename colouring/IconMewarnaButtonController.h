// A page icon of the colouring book menu: its outline's icon always shows over the thumbnail.
#pragma once
#include "colouring/PageIconButton.h"

namespace tunas {

class Registry;

class IconMewarnaButtonController : public PageIconButton {
 public:
  static void Register(Registry& reg);

 protected:
  const char* bookScene() const override { return "buku mewarna"; }
  void ShowIcon(bool shown) override;
};

}  // namespace tunas
