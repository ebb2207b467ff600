/*
 * Each Update asks once for the platform and passes that platform's two lists to ActiveList, one
 * to activate and one to deactivate. Because this repeats every frame, a different state set
 * elsewhere on a listed object does not last.
 */
#include "prompts/UISetActiveAndroidIphoneFilter.h"

#include "platform/reflect/Registry.h"
#include "platform/services/PlatformInfo.h"
#include "prompts/ActiveList.h"

namespace tunas {

// Activating first, then deactivating: an object in both lists ends inactive.
void UISetActiveAndroidIphoneFilter::Update() {
  bool ios = PlatformInfo::IsIos();
  ActiveList::SetAll(ios ? goIOSSetTrue : goAndroidSetTrue, true);
  ActiveList::SetAll(ios ? goIOSSetFalse : goAndroidSetFalse, false);
}

void UISetActiveAndroidIphoneFilter::Register(Registry& reg) {
  using U = UISetActiveAndroidIphoneFilter;
  reg.component<U>("UISetActiveAndroidIphoneFilter")
      .field<&U::goIOSSetTrue>("goIOSSetTrue")
      .field<&U::goIOSSetFalse>("goIOSSetFalse")
      .field<&U::goAndroidSetTrue>("goAndroidSetTrue")
      .field<&U::goAndroidSetFalse>("goAndroidSetFalse");
}

}  // namespace tunas
