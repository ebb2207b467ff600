// A page's icon in a book's menu: shows the child's earlier work on the page (its thumbnail) on the
// button's own image, the page's icon picture on child 0's image, and opens the page in the book's
// canvas scene when clicked.
#pragma once
#include <string>

#include "platform/colouring/PageConfig.h"
#include "platform/core/Component.h"

namespace tunas {

class VectorImage;

class PageIconButton : public Component {
 public:
  PageConfig Page;

  void Start() override;

 protected:
  // The canvas scene of this icon's book.
  virtual const char* bookScene() const = 0;
  // After the thumbnail: `shown` tells whether one was found.
  virtual void ShowIcon(bool shown) = 0;
  VectorImage* iconImage() const;  // child 0's image, nullptr without one

 private:
  void OnButtonClick();
};

}  // namespace tunas
