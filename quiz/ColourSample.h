// The colour quiz's question: the colour itself on a thing that is none of the answers (a splash,
// a balloon, a crayon, drawn at random), in the tint the quiz gave the question card (`source`),
// so the child matches the colour and not the picture.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;
class VectorPicture;

class ColourSample : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<std::shared_ptr<VectorPicture>> pictures;
  Ref<GameObject> source;  // carries the tinted image

  void Start() override;
};

}  // namespace tunas
