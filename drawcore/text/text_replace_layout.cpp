// The replace dialog sized by the user: the from and to rows and the typed replacement
// span the width, the sort group and the selected text keep under them, the buttons to
// the bottom, and the proposed replacements take the room left between.
#include <algorithm>

#include "text_search.h"

namespace drawtext {
namespace {

int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

// One row at a top: its buttons right of the field laid from the right bound leftwards,
// the field stretched from its left edge up to them; the row's height is the buttons'
// (a combo box's window also holds its drop-down list).
int32_t FieldRow(HWND dialog, int32_t top, int32_t fieldLeft, int32_t right, int32_t gap, int32_t field,
                 std::initializer_list<int32_t> after) {
  int32_t height = 0;
  int32_t x = right;
  for (auto id = std::rbegin(after); id != std::rend(after); ++id) {
    const RECT r = TextDlgChildRect(dialog, *id);
    x -= Width(r);
    TextDlgChildMove(dialog, *id, x, top, Width(r), Height(r));
    x -= gap;
    height = std::max(height, Height(r));
  }
  TextDlgChildMove(dialog, field, fieldLeft, top, x - fieldLeft, Height(TextDlgChildRect(dialog, field)));
  return height;
}

// A label centred on a row of the given height.
void Label(HWND dialog, int32_t id, int32_t left, int32_t top, int32_t rowHeight) {
  const RECT r = TextDlgChildRect(dialog, id);
  TextDlgChildMove(dialog, id, left, top + (rowHeight - Height(r)) / 2, Width(r), Height(r));
}

}  // namespace

void TextReplaceDlgLayout(HWND dialog, int32_t* placement, bool place) {
  if (place && !TextDlgPlace(dialog, placement, 348, 282)) return;
  const auto [m, gap, width] = TextDlgMeasure(dialog);
  const int32_t inner = width - 2 * m;

  // The from row ends at the show-all box on the right; the to row under it keeps the
  // same columns, its label after the arrow that points from the one text to the other.
  const RECT showAll = TextDlgChildRect(dialog, 16022);
  const int32_t rowsRight = width - m - Width(showAll) - gap * 2;
  const RECT fromLabel = TextDlgChildRect(dialog, 16012), arrow = TextDlgChildRect(dialog, 16007);
  const RECT toLabel = TextDlgChildRect(dialog, 16014);
  const int32_t labels = std::max(Width(fromLabel), Width(arrow) + gap + Width(toLabel));
  const int32_t fieldLeft = m + labels + gap;
  int32_t top = m;
  const int32_t fromHeight = FieldRow(dialog, top, fieldLeft, rowsRight, gap, 16001, {34101, 16002, 16003});
  Label(dialog, 16012, m, top, fromHeight);
  Label(dialog, 16022, width - m - Width(showAll), top, fromHeight);
  top += fromHeight + gap * 2;
  const int32_t toHeight = FieldRow(dialog, top, fieldLeft, rowsRight, gap, 16004, {34102, 16005, 16006});
  Label(dialog, 16007, m, top, toHeight);
  Label(dialog, 16014, m + Width(arrow) + gap, top, toHeight);
  top += toHeight + gap * 2;

  // The sort group, then the selected text with the state button at the right, then
  // the typed replacement with its keyboard and history buttons.
  TextDlgSortGroup(dialog, m, top, inner);
  top += TextDlgSortGroupHeight(dialog, inner) + gap * 2;
  const int32_t selectedHeight = FieldRow(dialog, top, m, width - m, gap, 16008, {16011});
  top += selectedHeight + gap * 2;
  const RECT typedLabel = TextDlgChildRect(dialog, 16013);
  const int32_t typedLeft = m + Width(typedLabel) + gap;
  const int32_t typedHeight = FieldRow(dialog, top, typedLeft, width - m, gap, 305, {16103, 16009, 16010});
  Label(dialog, 16013, m, top, typedHeight);
  top += typedHeight + gap * 2;

  // The list between them and the bottom row.
  const int32_t bottom = TextDlgBottomRow(dialog, m, gap);
  TextDlgChildMove(dialog, kTextList, m, top, inner, std::max(bottom - gap * 2 - top, 20));
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace drawtext
