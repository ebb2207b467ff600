/*
 * Turns child order into cell positions. Layout gets columns and rows from GridSizeIn, aligns the
 * block they make inside the padded rectangle, then writes each child's anchors, size and
 * position. GridSize answers the same count for callers, using the current rectangle's width,
 * while Layout uses the width it is handed.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

void GridLayoutGroup::Register(Registry& reg) {
  reg.enumeration<Corner>("Corner")
      .value("UpperLeft", Corner::UpperLeft)
      .value("UpperRight", Corner::UpperRight)
      .value("LowerLeft", Corner::LowerLeft)
      .value("LowerRight", Corner::LowerRight);
  reg.enumeration<Constraint>("Constraint")
      .value("Flexible", Constraint::Flexible)
      .value("FixedColumnCount", Constraint::FixedColumnCount)
      .value("FixedRowCount", Constraint::FixedRowCount);
  reg.component<GridLayoutGroup>("GridLayoutGroup")
      .field<&GridLayoutGroup::cellSize>("cellSize")
      .field<&GridLayoutGroup::spacing>("spacing")
      .field<&GridLayoutGroup::startCorner>("startCorner")
      .field<&GridLayoutGroup::childAlignment>("childAlignment")
      .field<&GridLayoutGroup::constraint>("constraint")
      .field<&GridLayoutGroup::constraintCount>("constraintCount")
      .field<&GridLayoutGroup::paddingLeft>("paddingLeft")
      .field<&GridLayoutGroup::paddingRight>("paddingRight")
      .field<&GridLayoutGroup::paddingTop>("paddingTop")
      .field<&GridLayoutGroup::paddingBottom>("paddingBottom");
}

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) const {
  auto* rt = GetComponent<RectTransform>();
  GridSizeIn(rt ? rt->rect().w : 0, n, columns, rows);
}

void GridLayoutGroup::GridSizeIn(float ownWidth, int n, int& columns, int& rows) const {
  // A count below 1 acts as 1, which also keeps the divisions by it valid.
  int count = std::max(1, static_cast<int>(constraintCount));
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns.
    columns = std::max(1, (n + count - 1) / count);
  } else {
    float width = ownWidth - paddingLeft - paddingRight;
    float step = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added before dividing: width 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a float result just
    // under 3 from losing a column.
    columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 0.001f)) : 1;
    columns = std::max(1, columns);
  }
  rows = n == 0 ? 0 : (n + columns - 1) / columns;
  // Fixed rows count even when left empty: 4 children with 3 rows make 2 columns and fill 2 rows,
  // yet the block is 3 rows high.
  if (constraint == Constraint::FixedRowCount) rows = std::max(rows, count);
}

void GridLayoutGroup::Layout(const Rect& r, std::span<RectTransform* const> cells) {
  const int n = static_cast<int>(cells.size());
  int columns = 1, rows = 0;
  GridSizeIn(r.w, n, columns, rows);
  if (n == 0) return;
  // A single short row is aligned by the cells it really has, not by the full column count.
  int usedColumns = std::min(columns, n);

  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float innerW = r.w - paddingLeft - paddingRight, innerH = r.h - paddingTop - paddingBottom;
  // Relies on TextAlign running in threes, left to right and then top to bottom: value 5 gives fx
  // 1 and fy 0.5.
  int align = static_cast<int>(childAlignment);
  float fx = (align % 3) * 0.5f, fy = (align / 3) * 0.5f;  // 0 left/top, 0.5 centre, 1 right/bottom
  float left = paddingLeft + (innerW - blockW) * fx;
  float top = paddingTop + (innerH - blockH) * fy;

  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    RectTransform* item = cells[static_cast<std::size_t>(i)];
    int col = i % columns, row = i / columns;
    // Mirrored within the used columns, so a partly filled last row also starts at the right: with
    // 3 columns, child 3 goes to column 2.
    if (fromRight) col = usedColumns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    float x = left + col * (cellSize.x + spacing.x);  // from the top-left corner, y down
    float y = top + row * (cellSize.y + spacing.y);
    item->SetAnchors({0, 1}, {0, 1});
    item->SetSizeDelta(cellSize);
    // Anchored to the top-left corner with y up, hence the minus. The pivot's offset is added: x
    // 110, width 100 and pivot 0.5 give 160.
    item->PlaceAt({x + cellSize.x * item->pivot().x, -(y + cellSize.y * (1 - item->pivot().y))});
  }
}

}  // namespace tunas
