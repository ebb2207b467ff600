// A book menu's pages of cards, one shown at a time and chosen by its tabs, or one strip of cards
// that scrolls. Back from a book, the menu opens on the page holding the card last opened (the
// strip scrolled to show it), so a child who wrote "g" sees the small letters again rather than
// the first page.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;
class ScrollRect;

class BookMenuPages : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<Ref<GameObject>> pages;
  Ref<ScrollRect> strip;

  void Start() override;
  // Shows `page` and hides the others.
  void Show(GameObject* page);
};

}  // namespace tunas
