// The fill choice ("BoxSetFill": the 32 drawing colours, 8 hatch styles and 112
// bitmap patterns as owner-drawn buttons made at run time) and the drawing colour
// choice ("ChooseColorBox"). Both work on a copy and write it back only on OK.
#include "fill_dialogs.h"

#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "dialog_place.h"
#include "highlight.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "toolbar_state.h"

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;

// A button's id is the first id of its group plus its index: 10000 to 10031 for colours, 20000 to
// 20007 for hatches, 30000 to 30111 for patterns. The groups must keep this order, since
// BoxSetFill tells a colour button by id < kHatchFirst, and the ids must fit the low word of
// WM_COMMAND's wParam.
constexpr int32_t kColorFirst = 10000;
constexpr int32_t kHatchFirst = 20000;
constexpr int32_t kPatternFirst = 30000;
constexpr int32_t kPatternCount = 112;
constexpr int32_t kFrame = 2401;
constexpr int32_t kBackground = 3112;
constexpr int32_t kArcFill = 3111;
constexpr int32_t kToolbarButton = 312;
constexpr COLORREF kGrey = 0x808080;

const int kHatchStyles[8] = {HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS, HS_FDIAGONAL,
                             HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL, HS_CROSS};

struct FillDialog {
  BrushAttrib brush;
  int16_t kindBeforeBackground;
  bool open;
};
FillDialog g_Fill{};

struct ColorDialog {
  uint8_t chosen;
  int32_t buttonId;
};
ColorDialog g_Color{};

void Shrink(RECT* r, int by) {
  r->left += by;
  r->top += by;
  r->right -= by;
  r->bottom -= by;
}

// An index outside 0 to 31 gives colour 0, the same fallback that SelectedButton uses, so the
// marked button and the painted colour agree.
COLORREF DrawingColor(int32_t index) {
  return index >= 0 && index < 32 ? State().ColorsInUse[index] : State().ColorsInUse[0];
}

bool IsDark(COLORREF c) { return GetRValue(c) < 50 && GetGValue(c) < 50 && GetBValue(c) < 50; }

// The id of the button that shows the brush, or 0 for the background kind.
int32_t SelectedButton(const BrushAttrib& b) {
  // Kind 1 with pattern 3 gives 20003; kind 0 with a colour of 40 gives 10000. No button of the
  // grid has the id 0, so the background kind marks none as selected.
  switch (b.kind) {
    case 0: return kColorFirst + (b.color >= 0 && b.color < 32 ? b.color : 0);
    case 1: return kHatchFirst + (b.pattern >= 0 && b.pattern < 8 ? b.pattern : 0);
    case 2: return kPatternFirst + (b.pattern >= 0 && b.pattern < kPatternCount ? b.pattern : 0);
    default: return 0;
  }
}

// r comes by value, so shrinking it leaves the caller's rectangle alone. FrameRect draws a border
// one unit wide and each round moves one pixel inward: width 2 covers the outer two pixels on
// every side.
void FrameDraw(HDC dc, RECT r, COLORREF color, int width) {
  HBRUSH brush = CreateSolidBrush(color);
  for (int i = 0; i < width; ++i) {
    FrameRect(dc, &r, brush);
    Shrink(&r, 1);
  }
  DeleteObject(brush);
}

// Three nested strokes along the left and top edges, white outermost, then light grey, then dark
// grey. The pen is selected out before DeleteObject, which fails on a pen still selected into a
// device context.
void SunkenEdge(HDC dc, const RECT& r) {
  const COLORREF colors[3] = {0xFFFFFF, 0xC4C4C4, 0x606060};
  for (int i = 0; i < 3; ++i) {
    HPEN pen = CreatePen(PS_SOLID, 1, colors[i]);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, r.left + i, r.bottom - 1 - i, nullptr);
    LineTo(dc, r.left + i, r.top + i);
    LineTo(dc, r.right - i, r.top + i);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// One colour button: the colour in a 2-pixel frame (black when selected), a white
// inner frame for a selected dark colour, a sunken edge while pressed.
void ColorButtonPaint(HDC dc, RECT r, int32_t index, bool selected, bool pressed) {
  const COLORREF color = DrawingColor(index);
  HBRUSH fill = CreateSolidBrush(color);
  FillRect(dc, &r, fill);
  DeleteObject(fill);
  FrameDraw(dc, r, selected ? 0x000000 : kGrey, 2);
  if (selected && IsDark(color)) {
    RECT inner = r;
    Shrink(&inner, 2);
    FrameDraw(dc, inner, 0xFFFFFF, 1);
  }
  if (pressed) SunkenEdge(dc, r);
}

// A hatch or pattern button: the drawing background inside the frame, the sample in
// the chosen colour when selected, grey otherwise.
void FillButtonPaint(HDC dc, RECT r, int32_t id, bool selected, bool pressed) {
  const BaseState& s = State();
  const bool dark = IsWorkColorLow() != 0;
  HBRUSH back = CreateSolidBrush(s.BackgroundColor);
  FillRect(dc, &r, back);
  DeleteObject(back);
  if (!dark) FrameDraw(dc, r, selected ? 0x000000 : kGrey, 2);
  RECT sample = r;
  Shrink(&sample, 2);
  const COLORREF ink = selected ? DrawingColor(g_Fill.brush.color) : kGrey;
  HBRUSH brush = nullptr;
  if (id >= kHatchFirst && id < kHatchFirst + 8) {
    brush = CreateHatchBrush(kHatchStyles[id - kHatchFirst], ink);
  } else {
    HBITMAP* patterns = Host()->PatternBitmaps;
    if (patterns && patterns[id - kPatternFirst]) brush = CreatePatternBrush(patterns[id - kPatternFirst]);
    // A monochrome pattern brush takes its two colours from the text and background colours of the
    // device context, so both are set before the brush paints. A pattern with no bitmap leaves
    // brush null; the sample is then skipped and the background stays empty.
    SetTextColor(dc, ink);
    SetBkColor(dc, s.BackgroundColor);
  }
  if (brush) {
    const int rop = SetROP2(dc, dark ? R2_MASKPENNOT : R2_MASKPEN);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    SetBkMode(dc, TRANSPARENT);
    // With the null pen Rectangle comes out one pixel smaller in width and height, which the added
    // 1 makes up for.
    Rectangle(dc, sample.left, sample.top, sample.right + 1, sample.bottom + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, rop);
    DeleteObject(brush);
  }
  if (pressed) SunkenEdge(dc, r);
}

// The buttons of the grid made and the dialog sized to them; returns the y below the
// grid where the frame lies.
int32_t ButtonsMake(HWND dialog, bool withFills) {
  RECT client{};
  GetClientRect(dialog, &client);
  // The 40 is two side margins of 6 and seven gaps of 4. A client width of 360 gives w = 40; the
  // last column starts at 6 + 7 * 44 = 314 and ends at 354, leaving the right margin of 6.
  const int32_t w = (client.right - client.left - 40) / 8;
  auto make = [&](int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
    // For a child window the menu argument carries the control id; it comes back as wParam in
    // WM_DRAWITEM and as its low word in WM_COMMAND.
    CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_NOTIFY, x, y, width, height, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  };
  int32_t y = 4;
  for (int32_t i = 0; i < 32; ++i) {
    make(kColorFirst + i, 6 + (i % 8) * (w + 4), y + (i / 8) * (w / 2 + 4), w, w / 2);
  }
  y += 4 * (w / 2 + 4);
  MoveWindow(GetDlgItem(dialog, kFrame), 6, y, 8 * w + 28, 2, TRUE);
  y += 6;
  if (withFills) {
    for (int32_t i = 0; i < 8; ++i) make(kHatchFirst + i, 6 + i * (w + 4), y, w, w);
    y += w + 4;
    for (int32_t i = 0; i < kPatternCount; ++i)
      make(kPatternFirst + i, 6 + (i % 8) * (w + 4), y + (i / 8) * (w + 4), w, w);
    // 112 patterns in rows of 8 make 14 rows; a change of kPatternCount must change this number
    // too. With w = 40 the hatches start at 106, the patterns at 150, and 766 is returned.
    y += 14 * (w + 4);
  }
  return y;
}

// The controls under the grid moved below it and the dialog made to fit.
void LayOutBelow(HWND dialog, int32_t y, bool withChecks) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t right = client.right - 6;
  if (withChecks) {
    MoveWindow(GetDlgItem(dialog, kBackground), 6, y + 2, 140, 16, TRUE);
    MoveWindow(GetDlgItem(dialog, kArcFill), 150, y + 2, right - 150, 16, TRUE);
    y += 22;
  }
  MoveWindow(GetDlgItem(dialog, IDCANCEL), 6, y + 2, 75, 23, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), right - 75, y + 2, 75, 23, TRUE);
  y += 31;
  RECT window{};
  GetWindowRect(dialog, &window);
  // Caption and borders: y is a client height, but MoveWindow takes the size of the whole window.
  const int32_t frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
  const int32_t height = y + frameHeight;
  int32_t left = window.left, top = window.top;
  MoveDialogBoxToPoint(&left, &top, window.right - window.left, height);
  MoveWindow(dialog, left, top, window.right - window.left, height, TRUE);
}

void Repaint(HWND dialog, int32_t id) {
  // The 0 that SelectedButton gives for the background kind must stop here: GetDlgItem gives null
  // when no control has the id, and InvalidateRect with a null window redraws all windows on the
  // desktop.
  if (id > 0) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void FillChoose(HWND dialog, int32_t id) {
  // Taken before the brush changes, since the button that loses the selection must be redrawn as
  // well as the one that gains it.
  const int32_t before = SelectedButton(g_Fill.brush);
  BrushAttrib& b = g_Fill.brush;
  if (id >= kColorFirst && id < kColorFirst + 32) {
    b.kind = 0;
    b.color = id - kColorFirst;
    b.pattern = 8;
    // The hatch and pattern samples show the new colour.
    for (int32_t i = 0; i < 8; ++i) Repaint(dialog, kHatchFirst + i);
    for (int32_t i = 0; i < kPatternCount; ++i) Repaint(dialog, kPatternFirst + i);
  } else if (id >= kHatchFirst && id < kHatchFirst + 8) {
    // The colour stays as it was: button 10005 followed by 20002 leaves kind 1, colour 5, pattern
    // 2.
    b.kind = 1;
    b.pattern = id - kHatchFirst;
  } else {
    // This branch takes whatever is left, so the caller must have passed the id through
    // IsFillButton.
    b.kind = 2;
    b.pattern = id - kPatternFirst;
  }
  Repaint(dialog, before);
  Repaint(dialog, SelectedButton(b));
  CheckDlgButton(dialog, kBackground, BST_UNCHECKED);
}

void BackgroundToggle(HWND dialog) {
  BrushAttrib& b = g_Fill.brush;
  // Switching to kind 3 leaves colour and pattern untouched, so switching back restores the former
  // button: kind 1 with pattern 3 becomes kind 3, and the next toggle selects 20003 again.
  if (b.kind == 3) {
    b.kind = g_Fill.kindBeforeBackground;
    Repaint(dialog, SelectedButton(b));
  } else {
    const int32_t before = SelectedButton(b);
    g_Fill.kindBeforeBackground = static_cast<int16_t>(b.kind);
    b.kind = 3;
    Repaint(dialog, before);
  }
  CheckDlgButton(dialog, kBackground, b.kind == 3 ? BST_CHECKED : BST_UNCHECKED);
}

bool IsFillButton(int32_t id) {
  return (id >= kColorFirst && id < kColorFirst + 32) || (id >= kHatchFirst && id < kHatchFirst + 8) ||
         (id >= kPatternFirst && id < kPatternFirst + kPatternCount);
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK BoxSetFill(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_Fill.brush = State().BrushAttribSetting;
      // If the dialog opens on the background kind there is no earlier kind to return to, and
      // unchecking the box then goes to kind 0, a plain colour.
      g_Fill.kindBeforeBackground = 0;
      LayOutBelow(dialog, ButtonsMake(dialog, true), true);
      CheckDlgButton(dialog, kBackground, g_Fill.brush.kind == 3 ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kArcFill, g_Fill.brush.arcFillMode == 1 ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    }
    case WM_PAINT:
      CheckDlgButton(dialog, kBackground, g_Fill.brush.kind == 3 ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kArcFill, g_Fill.brush.arcFillMode == 1 ? BST_CHECKED : BST_UNCHECKED);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(wParam);
      if (!item || !IsFillButton(id)) return FALSE;
      const bool selected = id == SelectedButton(g_Fill.brush);
      const bool pressed = (item->itemState & ODS_SELECTED) != 0;
      if (id < kHatchFirst) ColorButtonPaint(item->hDC, item->rcItem, id - kColorFirst, selected, pressed);
      else FillButtonPaint(item->hDC, item->rcItem, id, selected, pressed);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (IsFillButton(id)) {
        FillChoose(dialog, id);
        // The choice is already in g_Fill.brush here, so a double click picks and confirms in one
        // go.
        if (code == BN_DOUBLECLICKED) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      switch (id) {
        case kBackground: BackgroundToggle(dialog); return TRUE;
        case kArcFill: g_Fill.brush.arcFillMode = g_Fill.brush.arcFillMode == 1 ? 0 : 1; return TRUE;
        case IDOK:
          // The dialog changes the setting here and nowhere else; cancelling just drops the
          // working copy.
          State().BrushAttribSetting = g_Fill.brush;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    case WM_HELP: drawbase::HelpTopicShow("ReveRozara", 204); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t SetFilling(HWND owner) {
  // The modal dialog runs its own message loop, so this function can be reached again before
  // DialogBoxParamA returns. A second dialog would overwrite the one working copy in g_Fill.
  if (g_Fill.open) {
    BoxMessage(121);
    return 0;
  }
  g_Fill.open = true;
  PressedToolBar(kToolbarButton);
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetFill", owner, BoxSetFill, 0);
  EnabledToolBarExact(kToolbarButton);
  g_Fill.open = false;
  return result == 1 ? 1 : 0;
}

TARVO_EXPORT INT_PTR CALLBACK ChooseColorBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      LayOutBelow(dialog, ButtonsMake(dialog, false), false);
      if (g_Color.buttonId > 0) DialogBoxGombMellette(dialog, 0, 4);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(wParam);
      if (!item || id < kColorFirst || id >= kColorFirst + 32) return FALSE;
      ColorButtonPaint(item->hDC, item->rcItem, id - kColorFirst, id - kColorFirst == g_Color.chosen,
                       (item->itemState & ODS_SELECTED) != 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= kColorFirst && id < kColorFirst + 32) {
        Repaint(dialog, kColorFirst + g_Color.chosen);
        g_Color.chosen = static_cast<uint8_t>(id - kColorFirst);
        Repaint(dialog, id);
        if (HIWORD(wParam) == BN_DOUBLECLICKED) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      // Nothing is written back here: ChooseFromDrawingColor reads g_Color.chosen after the dialog
      // has ended.
      if (id == IDOK) EndDialog(dialog, 1);
      if (id == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    }
    case WM_HELP: return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t ChooseFromDrawingColor(HWND dialog, int32_t buttonId, uint8_t* colour) {
  if (!colour) return 0;
  g_Color.chosen = *colour < 32 ? *colour : 0;
  g_Color.buttonId = buttonId;
  // This comes before the dialog runs, because its WM_INITDIALOG calls DialogBoxGombMellette when
  // buttonId is above 0.
  if (buttonId > 0 && dialog) SetGombMellette(GetDlgItem(dialog, buttonId));
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "ChooseColorBox", dialog, ChooseColorBox, 0);
  // A result of 1 means that *colour really changed. OK on the same colour returns 0; an incoming
  // 40 starts at 0, so OK at once writes 0 and returns 1.
  if (result != 1 || g_Color.chosen == *colour) return 0;
  *colour = g_Color.chosen;
  return 1;
}

TARVO_EXPORT int32_t ColorExamplePaint(HWND dialog, int32_t buttonId, int32_t selectedIndex, int32_t showSelection) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (!button) return 0;
  const int32_t index = buttonId - kColorFirst;
  if (index < 0 || index >= 32) return 0;
  RECT r{};
  GetClientRect(button, &r);
  HDC dc = GetDC(button);
  if (!dc) return 0;
  // This paints outside WM_DRAWITEM, with no item state at hand, so the button is asked whether it
  // is pressed.
  const bool pressed = (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  ColorButtonPaint(dc, r, index, showSelection == 1 && selectedIndex == index, pressed);
  ReleaseDC(button, dc);
  return 1;
}
