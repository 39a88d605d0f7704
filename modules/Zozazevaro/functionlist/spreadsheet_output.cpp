// The spreadsheet form of the lists over the platform's workbook writer, and the palette
// chooser. The formats follow the list's spreadsheet settings at the moment a cell is
// formatted; equal formats are registered once by the writer.
#include "spreadsheet_output.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "function_list_layout_dialog.h"
#include "win32_gdi.h"

namespace {

constexpr int kNoColourButton = 1000, kFirstColourButton = 1001, kColourButtons = 56, kGroup = 2000;

struct Job {
  HXLSBOOK book = nullptr;
  int row = 0;
};
Job& J() {
  static Job job;
  return job;
}

const XlsTableSettings& X() { return FunctionListOpt().XlsTable; }

int FontOf(int weight) {
  WCHAR face[32] = {};
  const char* name = X().XLSFontName;
  for (int i = 0; i < 31 && i < static_cast<int>(sizeof X().XLSFontName) && name[i]; ++i)
    face[i] = cp1250::kToUnicode[static_cast<uint8_t>(name[i])];
  if (!face[0]) std::memcpy(face, u"Arial", sizeof u"Arial");
  const int size = X().XLSFontSize > 0 ? X().XLSFontSize : 10;
  return XlsFontAdd(J().book, face, size * 20, weight, XLS_COLOUR_AUTO_FONT);
}

XLSCELLFORMAT FormatBase(int weight, int32_t colour) {
  XLSCELLFORMAT f{};
  f.font = FontOf(weight);
  f.numberFormat = XlsNumberFormatAdd(J().book, "@");
  f.vertical = XLS_VALIGN_CENTER;
  f.patternColour = XLS_COLOUR_AUTO_PATTERN;
  f.patternBackColour = XLS_COLOUR_AUTO_BACKGROUND;
  if (colour >= 0) {
    f.fillPattern = XLS_FILL_SOLID;
    f.patternColour = colour + 8;
  }
  return f;
}

void FormatSet(XlsCell cell, const XLSCELLFORMAT& f) {
  const int index = XlsCellFormatAdd(J().book, &f);
  if (index >= 0) XlsCellFormatSet(J().book, 0, cell.row, cell.column, index);
}

// Whether setting column j (1..6) is listed.
bool ColumnListed(int j) {
  const FunctionListSettings& s = FunctionListOpt();
  return !(j == 2 && !s.IsPlaceName) && !(j == 4 && !s.IsSubDevice);
}

int32_t& Chosen() {
  static int32_t colour = -1;
  return colour;
}

void ColourButtonsLayout(HWND dialog) {
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, kNoColourButton), &r);
  const int h = r.bottom - r.top > 0 ? r.bottom - r.top : 16;
  const int x = 4 * fx, y = fy + caption;
  MoveWindow(GetDlgItem(dialog, kNoColourButton), x, y, 8 * h, h, TRUE);
  for (int k = 0; k < kColourButtons; ++k) {
    HWND b = GetDlgItem(dialog, kFirstColourButton + k);
    if (!b)
      b = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, h, h, dialog,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstColourButton + k)), nullptr, nullptr);
    MoveWindow(b, x + (k % 8) * h, y + (1 + k / 8) * h, h, h, TRUE);
  }
  const int groupBottom = y + 8 * h + fx;
  MoveWindow(GetDlgItem(dialog, kGroup), 2 * fx, fx, 4 * fx + 8 * h, groupBottom - fx, TRUE);
  const int groupRight = 2 * fx + 4 * fx + 8 * h;
  RECT ok{}, cancel{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
  const int okW = ok.right - ok.left, okH = ok.bottom - ok.top, cancelW = cancel.right - cancel.left;
  const int buttonsY = groupBottom + fy;
  MoveWindow(GetDlgItem(dialog, IDOK), groupRight - okW, buttonsY, okW, okH, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), groupRight - okW - fx - cancelW, buttonsY, cancelW, okH, TRUE);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  MoveWindow(dialog, frame.left, frame.top, groupRight + 2 * fx + 2 * fx, buttonsY + okH + fy + 2 * fy + caption,
             TRUE);
}

void Repaint(HWND dialog, int32_t colour) {
  const int id = colour < 0 ? kNoColourButton : colour < kColourButtons ? kFirstColourButton + colour : 0;
  if (id) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void Select(HWND dialog, int32_t colour) {
  const int32_t before = Chosen();
  Chosen() = colour;
  Repaint(dialog, before);
  Repaint(dialog, colour);
}

INT_PTR CALLBACK ColourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ColourButtonsLayout(dialog);
      DialogPlaceRightOfAnchor(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      if (id == kNoColourButton) ExcelColorCellPaint(item, -1, Chosen());
      else if (id >= kFirstColourButton && id < kFirstColourButton + kColourButtons)
        ExcelColorCellPaint(item, id - kFirstColourButton, Chosen());
      else return FALSE;
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id == IDOK ? 1 : 0);
        return TRUE;
      }
      if (id == kNoColourButton) Select(dialog, -1);
      else if (id >= kFirstColourButton && id < kFirstColourButton + kColourButtons) Select(dialog, id - kFirstColourButton);
      else return FALSE;
      if (HIWORD(wParam) == BN_DOUBLECLICKED) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

int XlsColumnWidth(int32_t setting) { return static_cast<uint16_t>(static_cast<int16_t>(setting * 130.78)); }

void XlsHeaderWrite() {
  XlsWorkbookDiscard();
  J().book = XlsWorkbookNew(1);
  XlsSheetRename(J().book, 0, "Funkciólista"_cp);
  J().row = 0;
  int i = 0;
  for (int j = 1; j <= 6; ++j) {
    if (!ColumnListed(j)) continue;
    const FunctionListColumn& c = X().column[j - 1];
    XlsColumnWidthSet(J().book, 0, i, XlsColumnWidth(c.width));
    SetExcelCellFormats({0, i});
    char name[34];
    std::snprintf(name, sizeof name, "%.33s", c.name);
    XlsCellTextSet(J().book, 0, 0, i, name);
    ++i;
  }
  J().row = 1;
}

void XlsCellWrite(const char* text, int column, int alignment, int edges, int32_t colour) {
  if (!J().book) return;
  ExcelDataCellFormat({J().row, column}, alignment, edges, colour);
  XlsCellTextSet(J().book, 0, J().row, column, text ? text : "");
}

void XlsRowEnd() { ++J().row; }

void SetExcelCellFormats(XlsCell cell) {
  XLSCELLFORMAT f = FormatBase(700, X().XLSHeaderColor);
  f.horizontal = XLS_HALIGN_CENTER;
  if (X().XLSGrid) f.borderLeft = f.borderRight = f.borderTop = f.borderBottom = XLS_BORDER_MEDIUM;
  FormatSet(cell, f);
}

void ExcelDataCellFormat(XlsCell cell, int alignment, int edges, int32_t colour) {
  XLSCELLFORMAT f = FormatBase(400, colour);
  f.horizontal = alignment == 1 ? XLS_HALIGN_CENTER : XLS_HALIGN_JUSTIFY;
  if (X().XLSGrid) {
    f.borderLeft = (edges & 1) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
    f.borderRight = (edges & 2) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
    f.borderTop = f.borderBottom = XLS_BORDER_THIN;
  }
  FormatSet(cell, f);
}

bool XlsWorkbookFinish(const char* path) {
  if (!J().book) return false;
  const bool ok = XlsWorkbookSave(J().book, path) != 0;
  XlsWorkbookDiscard();
  return ok;
}

void XlsWorkbookDiscard() {
  if (J().book) XlsWorkbookClose(J().book);
  J().book = nullptr;
  J().row = 0;
}

int ShowExcelColorDialog(HWND owner, HINSTANCE instance, int32_t* colour) {
  if (!colour) return 0;
  Chosen() = *colour;
  if (DialogBoxParamA(instance, "GetExcelColorBox", owner, ColourDlgProc, 0) != 1) return 0;
  *colour = Chosen();
  return 1;
}

COLORREF ExcelPaletteColour(int32_t colour) {
  if (colour < 0 || colour >= kColourButtons) return 0xFFFFFF;
  const DWORD rgb = XlsPaletteColour(colour + 8);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void ExcelColorCellPaint(const DRAWITEMSTRUCT* item, int32_t colour, int32_t selected) {
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  ColourCellFaceDraw(dc, r, disabled, ExcelPaletteColour(colour), 4);
  ColourCellFrameDraw(dc, r, disabled, pressed || (!disabled && colour == selected));
  if (!disabled && !pressed && colour == selected) {
    HPEN pen = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ old = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (disabled || colour >= 0) return;
  const int faceWidth = (r.right - 2) - (r.left + 2);
  const bool wide = faceWidth > 51;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int y = (r.top + r.bottom - tm.tmHeight) / 2 + (wide ? 3 : 1);
  const char* text = wide ? "Nincs szín"_cp : "Nincs...";
  TextOutA(dc, r.left + 2 + 2, y, text, static_cast<int>(std::strlen(text)));
}
