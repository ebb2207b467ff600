/*
 * Start puts prefix and version into the Text on the same object; an empty version gives empty
 * text, so the prefix never stands alone.
 */
#include "prompts/VersionText.h"

#include "platform/reflect/Registry.h"
#include "platform/services/PlatformInfo.h"
#include "platform/ui/Text.h"

namespace tunas {

void VersionText::Start() {
  Text* text = GetComponent<Text>();
  if (!text) return;
  const std::string& version = PlatformInfo::version();
  text->SetText(version.empty() ? "" : prefix + version);
}

void VersionText::Register(Registry& reg) {
  reg.component<VersionText>("VersionText").field<&VersionText::prefix>("prefix");
}

}  // namespace tunas
