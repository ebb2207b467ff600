#include "app/RegisterAll.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"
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
  DontDestroy::Register(reg);
  RectTransform::Register(reg);
  Canvas::Register(reg);
  CanvasScaler::Register(reg);
  GridLayoutGroup::Register(reg);
}

void InstallSystems(Engine& engine) {
  RenderPass::Install(engine);
}

}  // namespace tunas
