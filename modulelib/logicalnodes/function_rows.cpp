// The owner-drawn rows of the function-type lists.
#include "logicalnodes/function_rows.h"

#include <cstring>
#include <string>

#include "attribute_rows.h"
#include "frame/frame_tools.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr COLORREF kSelected = 0xFF0000, kSelectedCurrent = 0x7F0000;
constexpr COLORREF kSelectedPlaced = 0xFF7F00, kSelectedPlacedCurrent = 0x7F4000;
constexpr COLORREF kFocused = 0x7F7F7F, kPlacedRow = 0xE8E8E8, kPlaceholder = 0xC0C0C0, kRowLine = 0xC0C0C0;
constexpr int32_t kPictureWidth = 17, kPictureBand = 12;

void Fill(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Text(HDC dc, const std::string& text, RECT r, UINT format) {
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// The description on one line when it fits, else word-wrapped; centred vertically.
void Description(HDC dc, const std::string& text, RECT cell) {
  RECT measure = cell;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_SINGLELINE | DT_CALCRECT);
  if (measure.right - measure.left <= cell.right - cell.left) {
    Text(dc, text, cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return;
  }
  RECT wrapped = cell;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &wrapped, DT_WORDBREAK | DT_CALCRECT);
  const int height = wrapped.bottom - wrapped.top;
  RECT r = cell;
  r.top = cell.top + ((cell.bottom - cell.top) - height) / 2;
  Text(dc, text, r, DT_WORDBREAK | DT_LEFT);
}

void Picture(HDC dc, RECT cell, int32_t index) {
  const int middle = (cell.top + cell.bottom) / 2;
  const int left = cell.left + ((cell.right - cell.left) - kPictureWidth) / 2 - 2;
  DrawTextPozitionBMP(dc, left, middle - kPictureBand / 2, left + kPictureWidth, middle + kPictureBand / 2, 0,
                      kPictureWidth, index, 0, 0, 0, 0);
}

}  // namespace

bool FunctionPlaced(const FunctionTypeEntry& entry) {
  for (int k = 0; k < 12; ++k)
    if (entry.slots[k] > 0) return true;
  return false;
}

FunctionRowColours FunctionRowColoursOf(bool selected, bool current, bool focused, bool deviceMode, bool placed,
                                        COLORREF window) {
  if (selected) {
    const bool placedHere = deviceMode && placed;
    const COLORREF back = placedHere ? (current ? kSelectedPlacedCurrent : kSelectedPlaced)
                                     : (current ? kSelectedCurrent : kSelected);
    return {back, RGB(255, 255, 255)};
  }
  if (focused) return {kFocused, RGB(0, 0, 0)};
  return {deviceMode && placed ? kPlacedRow : window, RGB(0, 0, 0)};
}

void DrawFunctionTypeRow(const DRAWITEMSTRUCT* item, HWND list, const FunctionListState& state,
                         const FunctionTypeEntry* entries, int32_t count, bool deviceMode) {
  if (!item) return;
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  SetBkMode(dc, TRANSPARENT);
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (index == kFunctionPlaceholderRow) {
    Fill(dc, row, kPlaceholder);
    SetTextColor(dc, RGB(255, 0, 0));
    char text[260] = "";
    LVITEMA lv{};
    lv.iSubItem = 0;
    lv.pszText = text;
    lv.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, item->itemID, reinterpret_cast<LPARAM>(&lv));
    Text(dc, text, row, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    EdgeLineDraw(dc, kRowLine, row.left, row.bottom - 1, row.right, row.bottom - 1);
    return;
  }
  if (!entries || index < 0 || index >= count) return;
  const FunctionTypeEntry& e = entries[index];
  const bool placed = FunctionPlaced(e);
  const FunctionRowColours colours =
      FunctionRowColoursOf(item->itemState & ODS_SELECTED, static_cast<int32_t>(item->itemID) == state.currentRow,
                           item->itemState & ODS_FOCUS, deviceMode, placed, GetSysColor(COLOR_WINDOW));
  Fill(dc, row, colours.background);
  SetTextColor(dc, colours.text);

  RECT cell = row;
  cell.right = cell.left + state.widths[0];
  // The ANSI text above its code, a line between them; or the code alone.
  RECT frame = {cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  SelectObject(dc, oldBrush);
  const std::string code = Bounded(e.ANSICode, sizeof e.ANSICode), text = Bounded(e.ANSIText, sizeof e.ANSIText);
  if (!text.empty()) {
    const int middle = (frame.top + frame.bottom) / 2;
    Text(dc, text, RECT{frame.left, frame.top, frame.right, middle}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EdgeLineDraw(dc, colours.text, frame.left, middle, frame.right, middle);
    Text(dc, code, RECT{frame.left, middle, frame.right, frame.bottom}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  } else {
    Text(dc, code, frame, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  cell.left = cell.right;
  cell.right = cell.left + state.widths[1];
  Text(dc, Bounded(e.IEClNode, sizeof e.IEClNode), cell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  cell.left = cell.right;
  cell.right = cell.left + state.widths[2];
  Description(dc, Bounded(e.Text, sizeof e.Text), cell);
  if (deviceMode) {
    // Both picture cells take the width of the fourth column.
    cell.left = cell.right;
    cell.right = cell.left + state.widths[3];
    Picture(dc, cell, placed ? 3 : 2);
    cell.left = cell.right;
    cell.right = cell.left + state.widths[3];
    Picture(dc, cell, e.hidden == 0 ? 1 : 0);
  }
  EdgeLineDraw(dc, kRowLine, row.left, row.bottom - 1, row.right, row.bottom - 1);
}

}  // namespace logicalnodes
