/*
 * Each frame the presence of one key picks a pair of lists, one to activate and one to deactivate,
 * and the other pair is left untouched. An object that should change back when the key comes or
 * goes must therefore be listed in both branches.
 */
#include "prompts/HasKeepbooks.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "prompts/ActiveList.h"

namespace tunas {

// Activating first, then deactivating: an object in both lists of a branch ends inactive.
void HasKeepbooks::Update() {
  // Existence alone counts: a key that holds 0 still takes this branch.
  if (PreferenceStore::HasKey(keepbookName)) {
    ActiveList::SetAll(haveKeepbookNameSetActiveTrue, true);
    ActiveList::SetAll(haveKeepbookNameSetActiveFalse, false);
  } else {
    ActiveList::SetAll(noKeepbookNameSetActiveTrue, true);
    ActiveList::SetAll(noKeepbookNameSetActiveFalse, false);
  }
}

void HasKeepbooks::Register(Registry& reg) {
  using H = HasKeepbooks;
  reg.component<H>("HasKeepbooks")
      .field<&H::keepbookName>("keepbookName")
      .field<&H::haveKeepbookNameSetActiveTrue>("haveKeepbookNameSetActiveTrue")
      .field<&H::haveKeepbookNameSetActiveFalse>("haveKeepbookNameSetActiveFalse")
      .field<&H::noKeepbookNameSetActiveTrue>("noKeepbookNameSetActiveTrue")
      .field<&H::noKeepbookNameSetActiveFalse>("noKeepbookNameSetActiveFalse");
}

}  // namespace tunas
