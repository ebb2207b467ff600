/*
 * Shared behaviour of the book menus' page icons. Start hooks up the click, places the thumbnail
 * and then calls ShowIcon, where each subclass settles child 0's image; a click records the page
 * and loads the scene named by bookScene.
 */
#include "colouring/PageIconButton.h"

#include <memory>

#include "platform/colouring/SelectedPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/Picture.h"

namespace tunas {

void PageIconButton::Start() {
  auto* button = GetComponent<Button>();
  if (button) button->onClick.AddListener(*this, [this] { OnButtonClick(); });
  bool shown = false;
  if (auto thumb = Page.LoadThumbnail()) {
    // The button's target graphic, or the image on the button itself when it names none.
    auto* image = button && button->targetGraphic ? dynamic_cast<Image*>(button->targetGraphic.get())
                                                  : GetComponent<Image>();
    // A target graphic that is not an Image casts to nullptr, so shown stays false even though a
    // thumbnail was loaded.
    if (image) {
      image->sprite = thumb;
      shown = true;
    }
  }
  ShowIcon(shown);
}

VectorImage* PageIconButton::iconImage() const {
  auto& t = gameObject()->transform();
  if (t.childCount() == 0) return nullptr;
  return t.GetChild(0)->gameObject()->GetComponent<VectorImage>();
}

void PageIconButton::OnButtonClick() {
  // Stores a copy, so the selection does not depend on this component once the menu scene is gone.
  // It is set before the load is requested.
  SelectedPage::Set(std::make_shared<PageConfig>(Page));
  Analytics::LogEvent("SelectPicture", {{"PictureName", Page.name}});
  SceneManager::LoadScene(bookScene());
}

}  // namespace tunas
