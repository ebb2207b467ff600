// A page icon of the writing book menu: a blank page never written on may show `tex2d` (the letter
// to trace) on child 0's image.
#pragma once
#include <memory>

#include "colouring/PageIconButton.h"

namespace tunas {

class Registry;
class VectorPicture;

class IconMenulisButtonController : public PageIconButton {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<VectorPicture> tex2d;
  bool flagShowTex2d = false;

 protected:
  const char* bookScene() const override { return "buku menulis"; }
  void ShowIcon(bool shown) override;
};

}  // namespace tunas
