// Lays its active children out in a grid of equal cells, in child order: rows first from the
// start corner, the block aligned inside its rectangle. It lays out again every frame the canvas
// does, so a new cell size, a new child or a child switched off shows at once.
#pragma once
#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/world/Graphics.h"

namespace tunas {

class Registry;
class RectTransform;

class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  static void Register(Registry& reg);

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  TextAlign childAlignment = TextAlign::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  std::int32_t constraintCount = 2;
  // Space kept free inside the rectangle: left, right, top, bottom.
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

  void SetCellSize(Vector2 size) { cellSize = size; }
  // Places `cells` (its active children with a rectangle, in child order) in cells of its own
  // rectangle `own` (the layout pass calls it each frame).
  void Layout(const Rect& own, std::span<RectTransform* const> cells);
  // Columns and rows for n children in the current rectangle.
  void GridSize(int n, int& columns, int& rows) const;

 private:
  void GridSizeIn(float ownWidth, int n, int& columns, int& rows) const;
};

}  // namespace tunas
