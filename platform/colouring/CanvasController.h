// The canvas of a book scene, on an interface Image: shows the selected page (or `page` when none
// is selected), paints strokes or fills with the LineConfig's tool where the child presses and
// drags, undoes, and keeps the work and its thumbnail after every change (written by a worker
// thread, atomically), so a kill loses at most the change being written and the menu's icon shows
// the page as it was left.
#pragma once
#include <memory>

#include "platform/colouring/LineConfig.h"
#include "platform/colouring/PageConfig.h"
#include "platform/colouring/PaintCanvas.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Image;
class Text;
class Registry;

class CanvasController : public Component {
 public:
  static constexpr int kPageWidth = 900;
  static constexpr int kPageHeight = 1200;
  static void Register(Registry& reg);

  Ref<tunas::LineConfig> LineConfig;
  PageConfig page;  // shown when no page was selected
  Ref<Text> guide;  // shows the page's letter to trace, if the scene has one

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  void SetPageConfig(const PageConfig& config);
  void Undo();
  // Paper everywhere but on the lines; Undo brings the painting back.
  void ClearPage();
  void SetColour(const std::string& hex);  // "#RRGGBB", from a swatch button

  const PaintCanvas* canvas() const { return canvas_.get(); }
  const PageConfig& current() const { return page_; }

 private:
  Vector2 ToPage(Vector2 screen) const;
  static std::unique_ptr<PaintCanvas> MakeCanvas(const PageConfig& config);
  void Keep();

  PageConfig page_;
  std::unique_ptr<PaintCanvas> canvas_;
  bool stroking_ = false;
};

}  // namespace tunas
