#include "app/RegisterAll.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/Font.h"
#include "platform/world/Picture.h"
#include "platform/world/RenderPass.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "platform/world/VectorPicture.h"
#include "shell/DontDestroy.h"

namespace tunas {

void RegisterAll(Registry& reg) {
  if (!reg.empty()) return;  // once per process
  VectorPicture::Register(reg);
  Picture::Register(reg);
  Font::Register(reg);
  Camera::Register(reg);
  SpriteRenderer::Register(reg);
  TextMesh::Register(reg);
  // Motion: tweens, keyframe animation, particles.
  Easing::Register(reg);
  Tween::Register(reg);
  AnimationClip::Register(reg);
  Animator::Register(reg);
  ParticleSystem::Register(reg);
  DontDestroy::Register(reg);
  RectTransform::Register(reg);
  Canvas::Register(reg);
  CanvasScaler::Register(reg);
  GridLayoutGroup::Register(reg);
}

void InstallSystems(Engine& engine) {
  RenderPass::Install(engine);
  Tweens::Install(engine);
  Animator::Install(engine);
  ParticleSystem::Install(engine);
}

}  // namespace tunas
