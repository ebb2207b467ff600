/*
 * Start gives the image on this object a random picture and the colour of the image on source. The
 * two steps are independent: an empty list keeps the sprite, and a missing source or source image
 * keeps the colour.
 */
#include "quiz/ColourSample.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/VectorImage.h"

namespace tunas {

// At Start, a frame after the card was made and tinted.
void ColourSample::Start() {
  auto* image = GetComponent<VectorImage>();
  if (!image) return;
  if (!pictures.empty()) image->sprite = Random::Element(pictures);
  if (source)
    if (auto* tinted = source->GetComponent<VectorImage>()) image->color = tinted->color;
}

void ColourSample::Register(Registry& reg) {
  reg.component<ColourSample>("ColourSample")
      .field<&ColourSample::pictures>("pictures")
      .field<&ColourSample::source>("source");
}

}  // namespace tunas
