/*
 * Makes matching items known to the reflection registry: first the two item kinds with their value
 * names, then the component with its clips, pair id, connected flag, kind and report label.
 */
#include "quiz/MatchingItem.h"

#include "platform/audio/AudioClip.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void MatchingItem::Register(Registry& reg) {
  reg.enumeration<ItemType>("MatchingItem.ItemType")
      .value("SOURCE", ItemType::SOURCE)
      .value("DESTINATION", ItemType::DESTINATION);
  reg.component<MatchingItem>("MatchingItem")
      .field<&MatchingItem::dragAudioClip>("dragAudioClip")
      .field<&MatchingItem::dropAudioClip>("dropAudioClip")
      .field<&MatchingItem::id>("id")
      .field<&MatchingItem::connected>("connected")
      .field<&MatchingItem::itemType>("itemType")
      .field<&MatchingItem::label>("label");
}

}  // namespace tunas
