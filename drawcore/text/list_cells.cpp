// The cells of the text services' owner-drawn lists: a cell filled in a colour, a text
// drawn in a cell in its own font, shortened to fit.
#include <cstring>

#include "list_control.h"
#include "selection_lists.h"
#include "text.h"
#include "text_internal.h"

namespace drawtext {

void ListCellFill(HDC dc, const RECT& cell, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &cell, brush);
  DeleteObject(brush);
}

void ListCellText(HDC dc, RECT cell, HFONT font, const char* text, COLORREF colour, UINT align) {
  char shown[TRANSLATE_TEXT_SIZE + 4] = {};
  CopyText(shown, sizeof shown, text);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  cell.left += 2;
  cell.right -= 2;
  DrawTextEllipsis(dc, shown, static_cast<int32_t>(std::strlen(shown)), sizeof shown, &cell,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
  if (old) SelectObject(dc, old);
}

}  // namespace drawtext
