// One piece of the matching game: a source the child drags, or the destination it belongs on,
// paired by `id`. The controller (DragDropMatchingItem) reads and sets it; it does nothing itself.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class Registry;

class MatchingItem : public Component {
 public:
  enum class ItemType { SOURCE = 0, DESTINATION = 1 };

  static constexpr const char* kTag = "MatchingItem";
  static void Register(Registry& reg);

  std::shared_ptr<AudioClip> dragAudioClip;
  std::shared_ptr<AudioClip> dropAudioClip;
  int id = 0;
  bool connected = false;
  ItemType itemType = ItemType::SOURCE;
  // What it stands for in the grown-ups' report ("A"): a source the letter it carries, a
  // destination the letter its picture begins with. Empty: its moves are not kept.
  std::string label;
};

}  // namespace tunas
