// The choosers the list option dialogs share: the system font chooser over a list's
// 32-byte face name and point size, on the template 1543 of the module's resources; and
// the spreadsheet palette chooser "GetExcelColorBox" with the painter of its owner-drawn
// colour cells.
#include "docoutput/list_choosers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "win32_excel.h"
#include "win32_gdi.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr int kNoColourButton = 1000, kFirstColourButton = 1001, kColourButtons = 56, kGroup = 2000;

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int style = PS_SOLID) {
  HPEN pen = CreatePen(style, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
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

// The font chooser: the controls of what the lists do not keep (strikeout, underline,
// colour, style, effects) disabled, the size of the list selected, and the chooser at
// the top-left corner of its button, moved left or up to stay inside the screen.
constexpr int kFontTemplate = 1543, kFontButton = 1616, kFontSizes = 1138;
constexpr int kFontUnkept[] = {1040, 1041, 1139, 1091, 1137, 1089, 1072};

HWND& FontAnchor() {
  static HWND anchor = nullptr;
  return anchor;
}

UINT_PTR CALLBACK FontHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  for (int id : kFontUnkept) EnableWindow(GetDlgItem(dialog, id), FALSE);
  const char* size = ListChooserText();
  // The whole size text must match: a prefix match would show 48 for a size of 4.
  const LRESULT item = SendDlgItemMessageA(dialog, kFontSizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(size));
  if (item == CB_ERR)
    SetDlgItemTextA(dialog, kFontSizes, size);
  else
    SendDlgItemMessageA(dialog, kFontSizes, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  RECT anchor{}, frame{};
  if (FontAnchor() && GetWindowRect(FontAnchor(), &anchor) && GetWindowRect(dialog, &frame)) {
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = std::max(0, std::min<int>(anchor.left, GetSystemMetrics(SM_CXMAXIMIZED) - width));
    const int y = std::max(0, std::min<int>(anchor.top, GetSystemMetrics(SM_CYMAXIMIZED) - height));
    MoveWindow(dialog, x, y, width, height, TRUE);
  }
  return 1;
}

}  // namespace

char* ListChooserText() {
  static char text[32] = "";
  return text;
}

int ChooseFontDialog(HWND owner, char* faceName, int8_t* size) {
  std::snprintf(ListChooserText(), 32, "%i", static_cast<int>(static_cast<uint8_t>(*size)));
  LOGFONTA font{};
  font.lfHeight = 30;
  font.lfWidth = 20;
  font.lfWeight = 400;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%.31s", faceName);
  HWND button = owner ? GetDlgItem(owner, kFontButton) : nullptr;
  FontAnchor() = button ? button : owner;
  CHOOSEFONTA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.lpLogFont = &font;
  choose.iPointSize = static_cast<uint8_t>(*size) * 10;
  // The font record's height is not the list's size: the hook selects the size.
  choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_APPLY | CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT;
  choose.lpfnHook = FontHookProc;
  choose.hInstance = ModuleResourceInstance();
  choose.lpTemplateName = MAKEINTRESOURCEA(kFontTemplate);
  const BOOL chosen = ChooseFontA(&choose);
  FontAnchor() = nullptr;
  if (!chosen) return 0;
  std::memset(faceName, 0, 32);
  std::snprintf(faceName, 32, "%.31s", font.lfFaceName);
  const int points = choose.iPointSize / 10;
  *size = static_cast<int8_t>(points < 4 ? 4 : points > 255 ? 255 : points);
  return 1;
}

void ColourCellFrameDraw(HDC dc, const RECT& r, bool disabled, bool pressed) {
  if (disabled) {
    for (int i = 0; i < 2; ++i) {
      Line(dc, r.left + i, r.top + i, r.right - 1 - i, r.top + i, 0xa0a0a0);
      Line(dc, r.left + i, r.top + i, r.left + i, r.bottom - 1 - i, 0xa0a0a0);
    }
    return;
  }
  const COLORREF outerLight = pressed ? 0x646464 : 0xffffff, innerLight = pressed ? 0xa0a0a0 : 0xe3e3e3;
  const COLORREF outerShadow = pressed ? 0xe3e3e3 : 0x646464, innerShadow = pressed ? 0xe3e3e3 : 0xa0a0a0;
  Line(dc, r.left, r.top, r.right - 1, r.top, outerLight);
  Line(dc, r.left, r.top, r.left, r.bottom - 1, outerLight);
  Line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 1, innerLight);
  Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, innerLight);
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, outerShadow);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, outerShadow);
  Line(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, innerShadow);
  Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, innerShadow);
}

void ColourCellFaceDraw(HDC dc, const RECT& r, bool disabled, COLORREF colour, int lineInset) {
  RECT face{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  HBRUSH brush = CreateSolidBrush(disabled ? 0x7f7f7f : colour);
  FillRect(dc, &face, brush);
  DeleteObject(brush);
  if (!disabled) return;
  const int y = (r.top + r.bottom) / 2;
  Line(dc, r.left + lineInset, y, r.right - 1 - lineInset, y, 0x646464, PS_DOT);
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

}  // namespace docoutput
