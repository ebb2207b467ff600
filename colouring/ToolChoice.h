// One choice of a canvas tool row (a colour, the crayon or the bucket, a line size): a click makes
// it the chosen one of its `group` in the scene, which shows it raised (scaled up) with its `mark`
// (a ring) on, and takes the mark off the group's other choices; every click answers with `clip`.
// What the choice does to the canvas stays with the element's own button bindings.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class Registry;

class ToolChoice : public Component {
 public:
  static void Register(Registry& reg);

  std::string group;
  bool chosen = false;
  Ref<GameObject> mark;
  std::shared_ptr<AudioClip> clip;
  float raisedScale = 1.12f;

  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  void Choose();

 private:
  void Show(bool on);
};

}  // namespace tunas
