/*
 * Opens a link only if parentGate yields its pass.
 */
#include "prompts/OpenUrl.h"

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Links.h"
#include "prompts/ParentGate.h"

namespace tunas {

void OpenUrl::OpenURL(std::string url) {
  if (!parentGate) {
    Log::Error("OpenUrl: no grown-up check, link not opened");
    return;
  }
  // The callback holds its own copies of the gate reference and the link, not this, so it does not
  // depend on the button still existing.
  Ref<ParentGate> gate = parentGate;
  parentGate->Ask(
      [gate, url] {
        if (gate && gate->TakePass()) Links::Open(url);
      },
      nullptr);
}

void OpenUrl::Register(Registry& reg) {
  reg.component<OpenUrl>("OpenUrl")
      .field<&OpenUrl::parentGate>("parentGate")
      .op<&OpenUrl::OpenURL>("OpenURL");
}

}  // namespace tunas
