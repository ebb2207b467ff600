/*
 * Start looks up the last opened page by name, first among the strip's cards and then page by
 * page, stopping at the first page that holds it. With nothing opened yet, or no card of that
 * name, the menu stays as the scene set it up.
 */
#include "colouring/BookMenuPages.h"

#include "colouring/PageIconButton.h"
#include "platform/colouring/SelectedPage.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/ScrollRect.h"

namespace tunas {

void BookMenuPages::Start() {
  const auto& opened = SelectedPage::Get();
  if (!opened) return;
  if (ScrollRect* s = strip.get())
    for (PageIconButton* card : s->gameObject()->GetComponentsInChildren<PageIconButton>(true))
      if (card->Page.name == opened->name) s->ScrollToShow(card->gameObject());
  for (const Ref<GameObject>& page : pages) {
    if (!page) continue;
    for (const PageIconButton* card : page->GetComponentsInChildren<PageIconButton>(true))
      if (card->Page.name == opened->name) return Show(page.get());
  }
}

void BookMenuPages::Show(GameObject* page) {
  // Without this check a null page would match none of the pages and hide them all.
  if (!page) return;
  for (const Ref<GameObject>& p : pages)
    if (p) p->SetActive(p.get() == page);
}

void BookMenuPages::Register(Registry& reg) {
  reg.component<BookMenuPages>("BookMenuPages")
      .field<&BookMenuPages::pages>("pages")
      .field<&BookMenuPages::strip>("strip")
      .op<&BookMenuPages::Show>("Show");
}

}  // namespace tunas
