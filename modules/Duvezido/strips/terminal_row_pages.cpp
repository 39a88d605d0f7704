// The terminal strip placement window's pages: each shows and edits the look of the
// selected strip part (the window's edited `TerminalRowDrawState`); a change that the
// drawing shows repaints the window's preview once it has been drawn. The attribute
// dialogs of the graphic base edit through the base's current line, text and fill.
#include "strips/terminal_row_pages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "base/duvezido_module_state.h"
#include "fill_dialogs.h"
#include "floating_menus.h"
#include "frame/module_shell.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_editor.h"
#include "strips/strip_placement_window.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_placing.h"
#include "strips/terminal_row_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kNotPlacedText = 495, kPropertiesText = 513, kPageWordText = 490;
constexpr int32_t kOwnTip = 366, kCommonTip = 367;
// Page n opens help topic 111 + n, so page 3 opens 114; a new page takes the next number in the
// same run.
constexpr int32_t kFirstHelpTopic = 111;
// The hide flag of the placement, a word of the project settings.
constexpr size_t kHideAt = 3536;

// The numbers are control ids within one page and repeat between pages: 32101 is the first mode on
// page 0, the caption on page 1 and the name switch on page 3. An id therefore has a meaning only
// together with the page whose procedure receives it. The placement mode is the id less
// kModeFirst, 0 to 6.
enum : int32_t {
  kModeFirst = 32101, kModeLast = 32107,
  kOwnState = 12009, kCommonState = 12010, kToCommon = 12014, kFromCommon = 12015,
  kCaption = 32101, kPlacedAt = 32105, kPlacedSize = 32106, kBuiltSize = 32107,
  kVertical = 16007, kTopDown = 16008, kStartAlong = 32101, kStartAcross = 32102, kEndAlong = 32103,
  kEndAcross = 32104,
  kArea = 2050, kNameFirst = 2051, kNameLast = 2061, kStartNear = 2071, kStartFar = 2091, kEndNear = 2111,
  kEndFar = 2131, kNameText = 16005, kLabelText = 16006,
  kNameSwitch = 32101, kStartSwitch = 32102, kStartRange = 32103, kEndSwitch = 32104, kEndRange = 32105,
  kHide = 16009, kDefaults = 32110,
};
// The across-form boxes of a label with the position codes they set.
struct AcrossBox {
  // `box` is the control id and `code` the value stored in startAcrossPosition or
  // endAcrossPosition.
  int32_t box, code;
};
// From left to right the near side has codes 2, 0, 1 and the far side 5, 3, 4. The middle boxes
// 2075 and 2095 also belong to the parallel grids, so LabelBoxChoose handles them apart and its
// codes 0 and 3 must agree with this table.
constexpr AcrossBox kStartAcrossBoxes[] = {{2154, 2}, {2075, 0}, {2156, 1}, {2164, 5}, {2095, 3}, {2166, 4}};
constexpr AcrossBox kEndAcrossBoxes[] = {{2174, 2}, {2115, 0}, {2176, 1}, {2184, 5}, {2135, 3}, {2186, 4}};

// A reference to the live edited state: the page handlers change it in place, and there is no
// separate step that applies a page's edits.
TerminalRowDrawState& Look() { return TerminalRows().edited; }
HWND Window() { return LayoutModule().stripWindow; }
int32_t Rail() { return terminalcatalogue::StripEditorPlaceData().rail; }
int32_t Part() { return TerminalRowSelectedPart(); }
// The index guard for Entry(): both the rail and the part must lie inside the table, and a part of
// -1 means none is selected.
bool PartSelected() { return Rail() >= 0 && Rail() < kTerminalRowRails && Part() >= 0 && Part() < terminalcatalogue::kStripPartsMost; }
// Does no range check of its own, so PartSelected() must have been true before the call.
TerminalRowPlacement& Entry() { return TerminalRows().entries[Rail()][Part()]; }

void Enable(HWND page, int32_t id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Check(HWND page, int32_t id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Only marks the preview control for repainting, and only after the preview has been drawn once;
// until then a change of the look stays in the edited state without a repaint.
void PreviewRepaint() {
  if (HWND window = Window(); window && TerminalRowPreviewDrawn()) InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
}

// Every command of a page ends a running placement's point input first.
void PlacementAbort() {
  if (TerminalRowPlacing()) DestroyRunningCommand();
}

void HelpShow(HWND page, int32_t topic) {
  HtmlHelpA(page, LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

enum class Kind { kLine, kText, kFill };

// Gives the flag itself, so that AttributeEdit can set it before its dialog and clear it
// afterwards.
bool& BusyOf(Kind kind) {
  TerminalRowDialogBusy& b = TerminalRowBusy();
  return kind == Kind::kLine ? b.line : kind == Kind::kText ? b.text : b.fill;
}

// One of the graphic base's attribute dialogs over the attribute, with the window, its
// OK and Cancel and the pressed button held meanwhile: true after OK.
bool AttributeEdit(HWND page, int32_t button, Kind kind, void* attribute) {
  bool& busy = BusyOf(kind);
  BaseState* base = ModuleBaseState();
  // A second dialog of the same kind would work on the same setting of the base, so the request is
  // refused with a beep while one is open. The same happens when there is no base state.
  if (busy || !base) {
    MessageBeep(0);
    return false;
  }
  busy = true;
  HWND window = Window();
  // Read before the buttons are disabled below: an OK that was already disabled must not become
  // enabled when the dialog closes.
  const bool okWas = window && IsWindowEnabled(GetDlgItem(window, IDOK));
  if (window) {
    EnableWindow(window, FALSE);
    EnableWindow(GetDlgItem(window, IDOK), FALSE);
    EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
  }
  Enable(page, button, false);
  int32_t taken = 0;
  switch (kind) {
    case Kind::kLine:
      std::memcpy(&base->LineAttribSetting, attribute, sizeof base->LineAttribSetting);
      if ((taken = SetLineAttrib(ModuleMainWindow()))) std::memcpy(attribute, &base->LineAttribSetting, sizeof base->LineAttribSetting);
      break;
    case Kind::kText:
      std::memcpy(&base->TextAttribSetting, attribute, sizeof base->TextAttribSetting);
      if ((taken = SetTextAttrib(ModuleMainWindow()))) std::memcpy(attribute, &base->TextAttribSetting, sizeof base->TextAttribSetting);
      break;
    case Kind::kFill:
      std::memcpy(&base->BrushAttribSetting, attribute, sizeof base->BrushAttribSetting);
      if ((taken = SetFilling(ModuleMainWindow()))) std::memcpy(attribute, &base->BrushAttribSetting, sizeof base->BrushAttribSetting);
      break;
  }
  // Cleared before the busy flags are looked at below; otherwise this dialog would count itself as
  // still open and Cancel would stay disabled.
  busy = false;
  if (window) EnableWindow(window, TRUE);
  Enable(page, button, true);
  const TerminalRowDialogBusy& b = TerminalRowBusy();
  // OK and Cancel come back only when no attribute dialog of another kind and no editor is still
  // open.
  if (window && !b.Attribute() && !b.editor) {
    EnableWindow(GetDlgItem(window, IDCANCEL), TRUE);
    if (okWas) EnableWindow(GetDlgItem(window, IDOK), TRUE);
  }
  // The callers need no repaint of their own after an edit, as an accepted one has marked the
  // preview here.
  if (taken) PreviewRepaint();
  return taken != 0;
}

// The text of the string resource, or the fallback when the resource is missing or empty. The
// fallback is converted from UTF-8 to code page 1250 because the texts go to the ANSI window
// functions. `size` counts the terminating zero, so 21 takes at most 20 characters, and it must
// not exceed the 64 bytes of the buffer.
std::string Loaded(int32_t id, const char* fallback, int size) {
  std::string text = cp1250::FromUtf8(fallback);
  char loaded[64] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, size) > 0) text = loaded;
  return text;
}

// `format` must take exactly two doubles; a result longer than 95 characters is cut off.
std::string Format(const char* format, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The flag lives in the strip table and in the project settings record, and both are written here
// so that they stay equal. It is not part of the look, so switching between the own and the common
// look does not alter it, and the preview is not repainted.
void HideToggle() {
  TerminalRowTable& t = TerminalRows();
  t.hide = t.hide ? 0 : 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + kHideAt, &t.hide, sizeof t.hide);
  CurrentProjectSettings().changed = 1;
}

// The page tooltips: the own and common template buttons of page 1.
ToolTipList& PartTips() {
  static ToolTipList tips{};
  return tips;
}

// True only for the tooltip's own timer message, which then needs no further handling. The other
// messages are merely observed and return false, so the page procedure still receives them.
bool TooltipMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolTipList* tips = &PartTips();
  switch (message) {
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return false;
      CallTimerToolTipWindow(tips, page);
      return true;
    case WM_SETCURSOR: CallToolTipWindow(tips, page, wParam, lParam); return false;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(tips, page); return false;
    case WM_DESTROY: DestroyToolTipWindow(tips, page); return false;
    default: return false;
  }
}

// A box's centre and rectangle in the client coordinates of the preview area.
RECT BoxInArea(HWND page, int32_t box) {
  // A missing control gives the empty rectangle at 0, 0, so the marks drawn from it collapse to
  // the corner of the area instead of failing.
  RECT r{};
  HWND control = GetDlgItem(page, box);
  if (!control) return r;
  GetWindowRect(control, &r);
  // The null source window stands for screen coordinates, which GetWindowRect gives; the count 2
  // converts both corners of the rectangle.
  MapWindowPoints(nullptr, GetDlgItem(page, kArea), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The pen has the brush's colour, so the bar has no visible outline. The two corners may come in
// either order, as they are sorted before drawing.
void BarFill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 2, colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Rectangle(dc, left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
            top < bottom ? bottom : top);
  // The old brush and pen go back into the device context first, because a GDI object must not be
  // deleted while it is selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The label marks of one label: across form bars from the area's edge to the across
// boxes' middle, parallel form rectangles between its corner boxes.
void LabelMarks(HWND page, HDC dc, const RECT& area, bool across, bool on, int32_t near, int32_t far,
                const int32_t acrossBoxes[4]) {
  const COLORREF colour = on ? RGB(0, 0, 176) : RGB(208, 211, 223);
  if (across) {
    const POINT a = Middle(BoxInArea(page, acrossBoxes[0])), b = Middle(BoxInArea(page, acrossBoxes[1]));
    BarFill(dc, a.x, area.top, b.x, a.y, colour);
    const POINT c = Middle(BoxInArea(page, acrossBoxes[2])), d = Middle(BoxInArea(page, acrossBoxes[3]));
    BarFill(dc, c.x, c.y, d.x, area.bottom, colour);
    return;
  }
  const POINT a = Middle(BoxInArea(page, near + 6)), b = Middle(BoxInArea(page, near + 2));
  BarFill(dc, a.x, a.y, b.x, b.y, colour);
  const POINT c = Middle(BoxInArea(page, far + 6)), d = Middle(BoxInArea(page, far + 2));
  BarFill(dc, c.x, c.y, d.x, d.y, colour);
}

// Paints from back to front: white ground, the row with its dotted centre line, the label marks
// and last the name bars, each over what is already there. Positions are taken from the box
// controls, so PreviewControlsLayout must have placed them first.
void AreaPaint(HWND page, HDC dc, const RECT& area) {
  const TerminalRowDrawState& s = Look();
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The row between the middles of the label sides.
  const POINT from = Middle(BoxInArea(page, 2075)), to = Middle(BoxInArea(page, 2135));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH)), oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, from.x, from.y, to.x, to.y);
  // A dotted pen must be 1 wide, as GDI draws wider ones solid.
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  // The returned pen is not kept, since oldPen already holds the one to restore.
  SelectObject(dc, dotted);
  const int middle = (from.y + to.y) / 2;
  MoveToEx(dc, from.x, middle, nullptr);
  LineTo(dc, to.x, middle);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(dotted);
  // The order LabelMarks expects: the near pair first, then the far pair, left before right.
  constexpr int32_t kStartBars[4] = {2154, 2156, 2164, 2166}, kEndBars[4] = {2174, 2176, 2184, 2186};
  LabelMarks(page, dc, area, s.startAcross != 0, s.startLabel != 0, kStartNear, kStartFar, kStartBars);
  LabelMarks(page, dc, area, s.endAcross != 0, s.endLabel != 0, kEndNear, kEndFar, kEndBars);
  // The name label: two bars along the middle and three across at the name boxes' row.
  const COLORREF name = s.railTextShown ? RGB(176, 0, 0) : RGB(214, 192, 200);
  const int cx = (area.left + area.right) / 2;
  // The upper bar spans the middles of boxes 2053 and 2055 and the lower one those of 2056 and
  // 2058, the outer boxes of the two columns of three.
  const int top1 = Middle(BoxInArea(page, 2053)).y + 1, bottom1 = Middle(BoxInArea(page, 2055)).y + 1;
  const int top2 = Middle(BoxInArea(page, 2056)).y + 1, bottom2 = Middle(BoxInArea(page, 2058)).y + 1;
  BarFill(dc, cx - 20, top1, cx + 20, bottom1, name);
  BarFill(dc, cx - 20, top2, cx + 20, bottom2, name);
  const RECT left = BoxInArea(page, 2051), right = BoxInArea(page, 2052);
  const int half = (bottom2 - top2) / 2, row = Middle(left).y + 1;
  // The area's left edge is 0 here, so half a box width is the middle of box 2060, which stands at
  // that edge; with boxes 12 wide the bar starts at 6. It runs to the middle of box 2051, and the
  // next bar does the same on the right between 2052 and 2061.
  BarFill(dc, (left.right - left.left) / 2, row - half, Middle(left).x + 1, row + half, name);
  BarFill(dc, Middle(right).x + 1, row - half, area.right - (right.right - right.left) / 2, row + half, name);
  BarFill(dc, cx - 20, row - half, cx + 20, row + half, name);
}

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// A box's colour: black for the position chosen, white otherwise; the enabling by its
// label's switch.
bool BoxChosen(int32_t box, bool* enabled) {
  const TerminalRowDrawState& s = Look();
  if (InRange(box, kNameFirst, kNameLast)) {
    *enabled = s.railTextShown != 0;
    // Name positions count from 2051: box 2059 stands for position 8.
    return s.railTextPosition == box - kNameFirst;
  }
  // Boxes 2154 to 2166 are the start label's across boxes; what is neither a name box nor a start
  // box is taken as belonging to the end label.
  const bool start = InRange(box, kStartNear, kStartNear + 8) || InRange(box, kStartFar, kStartFar + 8) ||
                     InRange(box, 2154, 2166);
  const bool across = start ? s.startAcross != 0 : s.endAcross != 0;
  *enabled = start ? s.startLabel != 0 : s.endLabel != 0;
  // In the across form only the six boxes of the table can be black; the remaining boxes of the
  // two grids stay unchosen whatever the parallel position is.
  if (across) {
    for (const AcrossBox& a : start ? kStartAcrossBoxes : kEndAcrossBoxes)
      if (a.box == box) return (start ? s.startAcrossPosition : s.endAcrossPosition) == a.code;
    return false;
  }
  const int32_t base = start ? kStartNear : kEndNear;
  // In the parallel form an across box is never a position, so it is ruled out before its id is
  // turned into a code.
  if (InRange(box, 2154, 2186)) return false;
  // The far ids begin 20 above the near ones, so one number covers both grids: 0 to 8 near and 20
  // to 28 far. Box 2095 of the start label gives 2095 - 2071 = 24, the centre of the far grid.
  return (start ? s.startParallel : s.endParallel) == box - base;
}

// Decides which controls PaintTerminalRowPreview paints and which commands LabelPageProc treats as
// a position choice. The across boxes are listed one by one because their ids have gaps.
bool IsBox(int32_t id) {
  return InRange(id, kNameFirst, kNameLast) || InRange(id, kStartNear, kStartNear + 8) ||
         InRange(id, kStartFar, kStartFar + 8) || InRange(id, kEndNear, kEndNear + 8) || InRange(id, kEndFar, kEndFar + 8) ||
         id == 2154 || id == 2156 || id == 2164 || id == 2166 || id == 2174 || id == 2176 || id == 2184 || id == 2186;
}

void BoxPaint(HWND page, int32_t box) {
  bool enabled = true;
  const bool chosen = BoxChosen(box, &enabled);
  PreviewBoxPaint(page, box, chosen ? BLACK_BRUSH : WHITE_BRUSH, BLACK_PEN, enabled);
}

// Moves without repainting, since a layout moves many controls in a row; an id the page lacks is
// skipped.
void Move(HWND page, int32_t id, int x, int y, int w, int h) {
  if (HWND control = GetDlgItem(page, id)) MoveWindow(control, x, y, w, h, FALSE);
}

// A grid of nine boxes from `first`: rows from the top y0 - w, y0, y0 + w reversed
// as the codes run (first row the one nearest the row).
void GridPlace(HWND page, int32_t first, int x0, int rowFirst, int rowStep, int w, int h) {
  // Columns are two box widths apart, which leaves a gap one box wide between them for the across
  // boxes. With w = 10, x0 = 100 and a row step of -10, box 5 is in column 2 and row 1: x = 140, y
  // = rowFirst - 10.
  for (int i = 0; i < 9; ++i) Move(page, first + i, x0 + (i % 3) * 2 * w, rowFirst + (i / 3) * rowStep, w, h);
}

}  // namespace

// One set of flags shared by all pages, so a dialog opened from one page also holds back the same
// kind on another.
TerminalRowDialogBusy& TerminalRowBusy() {
  static TerminalRowDialogBusy busy;
  return busy;
}

// Page 0: the placement modes.
void PlaceModeButtonsEnable(HWND page) {
  // A null page is ignored, so callers may ask for a refresh when the page does not exist.
  if (!page) return;
  for (int32_t id = kModeFirst; id <= kModeLast; ++id) Enable(page, id, PlaceModeAvailable(id - kModeFirst) != 0);
}

INT_PTR CALLBACK PlaceModePageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(page, kModeFirst, kModeLast, kModeFirst + TerminalRows().placeMode);
      PlaceModeButtonsEnable(page);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      // Comes before the id is tested, so even a command the page does not handle ends the
      // placement.
      PlacementAbort();
      if (id < kModeFirst || id > kModeLast) return FALSE;
      TerminalRows().placeMode = id - kModeFirst;
      CheckRadioButton(page, kModeFirst, kModeLast, id);
      PlaceButtonEnable(Window());
      return TRUE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic); return TRUE;
    default: return FALSE;
  }
}

// Page 1: the selected part's information and own or common look.
void StripPartInfoShow(HWND page) {
  // Shows three cases: no part selected, a selected part that is not placed, and a placed one. It
  // only reads the state, so it can be called again after any change of the selection, the entry
  // or the last generation.
  if (!page) return;
  // Loaded once and kept for later calls. `properties` serves as a format string, so its resource
  // text must hold exactly one %s and no other conversion.
  static std::string notPlaced, properties;
  if (notPlaced.empty()) notPlaced = Loaded(kNotPlacedText, "Nincs elhelyezve!...", 21);
  if (properties.empty()) properties = Loaded(kPropertiesText, "Az '%s' tulajdonságai:....", 27);
  char caption[256];
  if (!PartSelected()) {
    for (int32_t id : {kOwnState, kCommonState, kToCommon, kFromCommon}) Enable(page, id, false);
    // Without a part the common look is shown as the current one, and the caption names the whole
    // strip, such as "-X1" for a strip called X1.
    CheckRadioButton(page, kOwnState, kCommonState, kCommonState);
    const std::string name = "-" + TerminalRowCurrent().stripName;
    std::snprintf(caption, sizeof caption, properties.c_str(), name.c_str());
    SetDlgItemTextA(page, kCaption, caption);
    SetDlgItemTextA(page, kPlacedAt, notPlaced.c_str());
    SetDlgItemTextA(page, kPlacedSize, " -");
    SetDlgItemTextA(page, kBuiltSize, " -");
    return;
  }
  const TerminalRowPlacement& e = Entry();
  Enable(page, kOwnState, true);
  Enable(page, kCommonState, true);
  CheckRadioButton(page, kOwnState, kCommonState, e.ownState ? kOwnState : kCommonState);
  // Copying between the two looks is offered only to a part with a look of its own.
  Enable(page, kToCommon, e.ownState != 0);
  Enable(page, kFromCommon, e.ownState != 0);
  std::snprintf(caption, sizeof caption, properties.c_str(), TerminalRowPartText().c_str());
  SetDlgItemTextA(page, kCaption, caption);
  // Page numbers start at 1; 0 or less means the part has no placement, and its position and
  // placed size are then not shown.
  if (e.page > 0) {
    char at[128];
    std::snprintf(at, sizeof at, " %i.%s, X=%7.1f, Y=%7.1f", static_cast<int>(e.page),
                  Loaded(kPageWordText, "lap...", 16).c_str(), e.x, e.y);
    SetDlgItemTextA(page, kPlacedAt, at);
    SetDlgItemTextA(page, kPlacedSize, Format(" [ %9.2f, %9.2f ]", e.length, e.height).c_str());
  } else {
    SetDlgItemTextA(page, kPlacedAt, notPlaced.c_str());
    SetDlgItemTextA(page, kPlacedSize, " -");
  }
  // The size from the last generation, shown whether or not the part is placed, so it can differ
  // from the placed size above it.
  const TerminalRowSource& built = TerminalRowCurrent();
  SetDlgItemTextA(page, kBuiltSize, Format(" [ %9.2f, %9.2f ]", built.length, built.height).c_str());
}

INT_PTR CALLBACK StripPartPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Tooltips see each message first; only their own timer ends the handling here.
  if (TooltipMessage(page, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      const ApplDllVezMu* host = ModuleHost();
      HINSTANCE base = host ? host->BaseResourceInstance : nullptr;
      SendDlgItemMessageA(page, kToCommon, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconA(base, "SaveSablonIco")));
      SendDlgItemMessageA(page, kFromCommon, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconA(base, "LoadSablonIco")));
      StripPartInfoShow(page);
      // The list is static and outlives the page, so it is emptied before the buttons are
      // registered; entries of an earlier page window would otherwise remain.
      PartTips() = ToolTipList{};
      SetToolTipWindow(&PartTips(), page, kToCommon, kOwnTip, 0);
      SetToolTipWindow(&PartTips(), page, kFromCommon, kCommonTip, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      PlacementAbort();
      // Must stand before Entry(), which would index the table with -1 when no part is selected.
      if (!PartSelected()) return FALSE;
      TerminalRowTable& t = TerminalRows();
      TerminalRowPlacement& e = Entry();
      switch (id) {
        case kOwnState:
          // A click on the look already in use must change nothing, as the switch below would
          // otherwise run again over the current edits.
          if (e.ownState) return TRUE;
          e.ownState = 1;
          TerminalRowStateSwitch(Rail(), Part());
          break;
        case kCommonState:
          if (!e.ownState) return TRUE;
          // The part's own look is kept in its entry, and the common one is not given
          // the part's edits.
          e.state = t.edited;
          // The order matters: the edits were saved into the entry above, and only then may the
          // edited state be overwritten with the common look. With the owner at -1 the edited
          // state no longer counts as this part's.
          e.ownState = 0;
          t.edited = t.common;
          t.ownerRail = t.ownerPart = -1;
          TerminalRowStateSwitch(Rail(), Part());
          break;
        case kToCommon:
          if (!e.ownState || !e.ownInitialised) return TRUE;
          t.edited = t.common;
          PreviewRepaint();
          break;
        case kFromCommon:
          if (!e.ownState || !e.ownInitialised) return TRUE;
          t.common = t.edited;
          break;
        default: return FALSE;
      }
      StripPartInfoShow(page);
      // The two copy commands are left out: kToCommon has already asked for a repaint, and
      // kFromCommon leaves the edited look as it was.
      if (id == kOwnState || id == kCommonState) PreviewRepaint();
      return TRUE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic + 1); return TRUE;
    default: return FALSE;
  }
}

// Page 2: orientation and label forms.
void OrientationPageShow(HWND page) {
  if (!page) return;
  const TerminalRowDrawState& s = Look();
  Check(page, kVertical, s.vertical != 0);
  // The direction matters only for a vertical strip. Its button is disabled otherwise, but the
  // stored value is kept and still shown, so it returns when the strip is made vertical again.
  Enable(page, kTopDown, s.vertical != 0);
  Check(page, kTopDown, s.topDown != 0);
  // The button's caption names the current direction, so it has to be rewritten after each toggle.
  SetDlgItemTextA(page, kTopDown, (s.topDown ? TerminalRows().topDownText : TerminalRows().bottomUpText).c_str());
  CheckRadioButton(page, kStartAlong, kStartAcross, s.startAcross ? kStartAcross : kStartAlong);
  CheckRadioButton(page, kEndAlong, kEndAcross, s.endAcross ? kEndAcross : kEndAlong);
}

INT_PTR CALLBACK OrientationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OrientationPageShow(page); return TRUE;
    case WM_COMMAND: {
      PlacementAbort();
      TerminalRowDrawState& s = Look();
      switch (LOWORD(wParam)) {
        case kVertical: s.vertical = s.vertical ? 0 : 1; break;
        case kTopDown: s.topDown = s.topDown ? 0 : 1; break;
        case kStartAlong: s.startAcross = 0; break;
        case kStartAcross: s.startAcross = 1; break;
        case kEndAlong: s.endAcross = 0; break;
        case kEndAcross: s.endAcross = 1; break;
        default: return FALSE;
      }
      // Shown again after every accepted command, because one change alters other controls:
      // toggling kVertical enables or disables kTopDown.
      OrientationPageShow(page);
      PreviewRepaint();
      return TRUE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic + 2); return TRUE;
    default: return FALSE;
  }
}

// Page 3: labels, their positions and text attributes.
void LabelPageShow(HWND page) {
  if (!page) return;
  // startLabel and endLabel have three values: 0 off, 1 on and 2 on with a range.
  const TerminalRowDrawState& s = Look();
  Check(page, kNameSwitch, s.railTextShown != 0);
  Enable(page, kNameText, s.railTextShown != 0);
  Check(page, kStartSwitch, s.startLabel != 0);
  // A range can be chosen only while the opposite label is off. With startLabel 2 and endLabel 0
  // the start range box is enabled and checked; LabelSwitch keeps the state within this rule.
  Enable(page, kStartRange, s.startLabel != 0 && s.endLabel == 0);
  Check(page, kStartRange, s.startLabel == 2);
  Check(page, kEndSwitch, s.endLabel != 0);
  Enable(page, kEndRange, s.endLabel != 0 && s.startLabel == 0);
  Check(page, kEndRange, s.endLabel == 2);
  // Start and end labels share one text attribute, so either of them is enough to enable the
  // button.
  Enable(page, kLabelText, s.startLabel != 0 || s.endLabel != 0);
}

// Turns a clicked box into the position code of its label. False means the click was refused and
// nothing was changed: the label is off, or the box does not belong to the label's present form.
bool LabelBoxChoose(int32_t box) {
  TerminalRowDrawState& s = Look();
  if (InRange(box, kNameFirst, kNameLast)) {
    if (!s.railTextShown) return false;
    s.railTextPosition = static_cast<uint8_t>(box - kNameFirst);
    return true;
  }
  for (const bool start : {true, false}) {
    const int32_t near = start ? kStartNear : kEndNear, far = start ? kStartFar : kEndFar;
    const bool on = (start ? s.startLabel : s.endLabel) != 0, across = (start ? s.startAcross : s.endAcross) != 0;
    // References into the look, so the assignments below store the position directly.
    uint8_t& parallel = start ? s.startParallel : s.endParallel;
    uint8_t& acrossPosition = start ? s.startAcrossPosition : s.endAcrossPosition;
    const bool grid = InRange(box, near, near + 8) || InRange(box, far, far + 8);
    const bool middle = box == near + 4 || box == far + 4;
    // The centre boxes are valid in both forms and must be tested before the grid, which refuses
    // the across form. Box 2095 gives code 3 when the start label is across and 2095 - 2071 = 24
    // when it is parallel.
    if (middle) {
      if (!on) return false;
      if (across) acrossPosition = box == near + 4 ? 0 : 3;
      else parallel = static_cast<uint8_t>(box - near);
      return true;
    }
    if (grid) {
      if (!on || across) return false;
      parallel = static_cast<uint8_t>(box - near);
      return true;
    }
    // A box that is not in the start label's table falls through to the second round, which tries
    // the end label.
    for (const AcrossBox& a : start ? kStartAcrossBoxes : kEndAcrossBoxes) {
      if (a.box != box) continue;
      if (!on || !across) return false;
      acrossPosition = static_cast<uint8_t>(a.code);
      return true;
    }
  }
  return false;
}

// Keeps the rule that a range exists only while the other label is off. Switching a label off also
// drops its range: 2 becomes 0, and the next click gives 1.
void LabelSwitch(int32_t button) {
  TerminalRowDrawState& s = Look();
  switch (button) {
    case kNameSwitch: s.railTextShown = s.railTextShown ? 0 : 1; break;
    case kStartSwitch:
      s.startLabel = s.startLabel ? 0 : 1;
      // Both labels on: neither shows a range.
      if (s.startLabel && s.endLabel == 2) s.endLabel = 1;
      break;
    case kStartRange:
      // Changes between 1 and 2 and does nothing while the label is off, so the range button
      // cannot switch a label on.
      if (s.startLabel) s.startLabel = s.startLabel == 2 ? 1 : 2;
      break;
    case kEndSwitch:
      s.endLabel = s.endLabel ? 0 : 1;
      // The same rule from the other side: a start range falls back to a plain start label when
      // the end label is switched on.
      if (s.endLabel && s.startLabel == 2) s.startLabel = 1;
      break;
    case kEndRange:
      if (s.endLabel) s.endLabel = s.endLabel == 2 ? 1 : 2;
      break;
    default: break;
  }
}

// `brush` and `pen` are stock object numbers, not handles, and stock objects need no deletion. The
// box is drawn straight into the control's own device context.
void PreviewBoxPaint(HWND page, int32_t control, int32_t brush, int32_t pen, bool enabled) {
  HWND window = GetDlgItem(page, control);
  if (!window) return;
  // A disabled box stays readable in grey: white turns light grey and black turns grey, so the
  // chosen position can still be told apart. Other brushes, and boxes with another pen, keep their
  // colour.
  if (!enabled && pen == BLACK_PEN) brush = brush == WHITE_BRUSH ? LTGRAY_BRUSH : brush == BLACK_BRUSH ? GRAY_BRUSH : brush;
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(brush)), oldPen = SelectObject(dc, GetStockObject(pen));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  ReleaseDC(window, dc);
}

void PaintTerminalRowPreview(HWND page) {
  HWND area = GetDlgItem(page, kArea);
  if (!area) return;
  RECT r{};
  GetClientRect(area, &r);
  HDC dc = GetDC(area);
  // The area must be painted before the boxes, since its ground and bars cover the places where
  // they stand.
  AreaPaint(page, dc, r);
  ReleaseDC(area, dc);
  // The boxes over the area, every one in the colour of its choice.
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsBox(GetDlgCtrlID(child))) BoxPaint(page, GetDlgCtrlID(child));
}

// Places the boxes relative to the size of the area, so the arrangement follows whatever size the
// dialog gives it. Without the area or the first name box nothing is moved.
void PreviewControlsLayout(HWND page) {
  HWND area = GetDlgItem(page, kArea), first = GetDlgItem(page, kNameFirst);
  if (!area || !first) return;
  RECT a{}, b{};
  GetWindowRect(area, &a);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&a), 2);
  GetWindowRect(first, &b);
  // The first name box sets the size for all; only its width and height are used, so its rectangle
  // can stay in screen coordinates.
  const int w = b.right - b.left, h = b.bottom - b.top;
  const int W = a.right - a.left, H = a.bottom - a.top;
  // The upper left corner of a box centred in the area. With an area of 410 by 204 and boxes of 12
  // by 12, xc is a.left + 199, y0 is a.top + 96, dx is 172 and dy is 61, so box 2051 stands at
  // a.left + 27 and box 2052 at a.left + 371.
  const int xc = a.left + W / 2 - w / 2, y0 = a.top + H / 2 - h / 2;
  const int dx = static_cast<int>(0.42 * W), dy = static_cast<int>(0.3 * H);
  Move(page, 2051, xc - dx, y0, w, h);
  Move(page, 2052, xc + dx, y0, w, h);
  Move(page, 2059, xc, y0, w, h);
  Move(page, 2060, a.left, y0, w, h);
  Move(page, 2061, a.right - w, y0, w, h);
  for (int i = 0; i < 3; ++i) {
    // Three boxes one below the other, with the middle one dy above or below the centre.
    Move(page, 2053 + i, xc, y0 - dy - w + i * w, w, h);
    Move(page, 2056 + i, xc, y0 + dy - w + i * w, w, h);
  }
  for (const bool start : {true, false}) {
    // A grid is five box widths wide, so starting two widths to the left puts its middle column in
    // line with name box 2051 or 2052.
    const int x0 = start ? xc - dx - 2 * w : xc + dx - 2 * w;
    const int32_t near = start ? kStartNear : kEndNear, far = start ? kStartFar : kEndFar;
    // Near side: rows y0 - dy + w, y0 - dy, y0 - dy - w; far side mirrored.
    GridPlace(page, near, x0, y0 - dy + w, -w, w, h);
    // This grid is also numbered upwards: codes 20 to 22 are its lowest row and 26 to 28 the one
    // nearest the strip's middle.
    GridPlace(page, far, x0, y0 + dy + w, -w, w, h);
    const int32_t across = start ? 2154 : 2174;
    // The across boxes fill the gaps beside the centre box of each grid, so the near row reads
    // 2154, 2075, 2156 from left to right for the start label.
    Move(page, across, x0 + w, y0 - dy, w, h);
    Move(page, across + 2, x0 + 3 * w, y0 - dy, w, h);
    Move(page, across + 10, x0 + w, y0 + dy, w, h);
    Move(page, across + 12, x0 + 3 * w, y0 + dy, w, h);
  }
  // The boxes lie over the area: the area goes to the bottom of the page's order.
  SetWindowPos(area, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

INT_PTR CALLBACK LabelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PreviewControlsLayout(page);
      LabelPageShow(page);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Validates the page, without which Windows would keep sending WM_PAINT; the drawing itself
      // then goes to the child controls' own device contexts.
      BeginPaint(page, &ps);
      EndPaint(page, &ps);
      PaintTerminalRowPreview(page);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(item->CtlID);
      // The area is drawn into the context Windows supplies, whereas a box is painted through its
      // own window by BoxPaint.
      if (id == kArea) {
        AreaPaint(page, item->hDC, item->rcItem);
        return TRUE;
      }
      if (!IsBox(id)) return FALSE;
      BoxPaint(page, id);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      PlacementAbort();
      TerminalRowDrawState& s = Look();
      if (IsBox(id)) {
        // A refused click leaves the look as it was, so neither the page nor the preview is
        // repainted.
        if (!LabelBoxChoose(id)) return TRUE;
        InvalidateRect(page, nullptr, TRUE);
        PreviewRepaint();
        return TRUE;
      }
      switch (id) {
        case kNameText: if (s.railTextShown) AttributeEdit(page, id, Kind::kText, &s.railText); return TRUE;
        case kLabelText:
          if (s.startLabel || s.endLabel) AttributeEdit(page, id, Kind::kText, &s.labelText);
          return TRUE;
        case kNameSwitch:
        case kStartSwitch:
        case kStartRange:
        case kEndSwitch:
        case kEndRange: LabelSwitch(id); break;
        default: return FALSE;
      }
      LabelPageShow(page);
      // The page itself is repainted as well, because the switches change the colours of the boxes
      // and marks, which LabelPageShow does not draw.
      InvalidateRect(page, nullptr, TRUE);
      PreviewRepaint();
      return TRUE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic + 3); return TRUE;
    default: return FALSE;
  }
}

// Page 4: lines and fills of the terminals, separators, end plates, end brackets and
// empty parts.
namespace {

// Ties a check box and its fill button to the switch and the fill attribute through member
// pointers, so one loop serves the five kinds of part. A further kind needs only another row in
// the table.
struct FillPair {
  int32_t check, button;
  uint8_t TerminalRowDrawState::* on;
  BrushAttrib TerminalRowDrawState::* fill;
};
constexpr FillPair kFills[] = {
    {32101, 32102, &TerminalRowDrawState::terminalFilled, &TerminalRowDrawState::terminalFill},
    {32103, 32104, &TerminalRowDrawState::separatorFilled, &TerminalRowDrawState::separatorFill},
    {32105, 32106, &TerminalRowDrawState::endPlateFilled, &TerminalRowDrawState::endPlateFill},
    {32107, 32108, &TerminalRowDrawState::endBracketFilled, &TerminalRowDrawState::endBracketFill},
    {32109, 32110, &TerminalRowDrawState::emptyFilled, &TerminalRowDrawState::emptyFill},
};
struct LineButton {
  int32_t button;
  LineAttrib TerminalRowDrawState::* line;
};
constexpr LineButton kLines[] = {
    {16001, &TerminalRowDrawState::terminalLine},  {16021, &TerminalRowDrawState::separatorLine},
    {16022, &TerminalRowDrawState::endPlateLine},  {16020, &TerminalRowDrawState::endBracketLine},
    {16023, &TerminalRowDrawState::emptyLine},
};

}  // namespace

void FillPageShow(HWND page) {
  if (!page) return;
  const TerminalRowDrawState& s = Look();
  for (const FillPair& f : kFills) {
    Check(page, f.check, s.*f.on != 0);
    Enable(page, f.button, s.*f.on != 0);
  }
  // Comes from the strip table and not from the look; page 5 shows the same flag.
  Check(page, kHide, TerminalRows().hide != 0);
}

INT_PTR CALLBACK LinesFillsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: FillPageShow(page); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      PlacementAbort();
      TerminalRowDrawState& s = Look();
      if (id == kHide) {
        HideToggle();
        return TRUE;
      }
      for (const LineButton& l : kLines)
        if (l.button == id) {
          // The line attributes have no switch, so their dialogs open at any time, while a fill
          // can be edited only when it is switched on.
          AttributeEdit(page, id, Kind::kLine, &(s.*l.line));
          return TRUE;
        }
      for (const FillPair& f : kFills) {
        if (f.check == id) {
          s.*f.on = s.*f.on ? 0 : 1;
          FillPageShow(page);
          PreviewRepaint();
          return TRUE;
        }
        if (f.button == id) {
          if (s.*f.on) AttributeEdit(page, id, Kind::kFill, &(s.*f.fill));
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic + 4); return TRUE;
    default: return FALSE;
  }
}

// Page 5: the devices, the rail line and the outer frame.
void DevicePageShow(HWND page) {
  if (!page) return;
  const TerminalRowDrawState& s = Look();
  Check(page, kHide, TerminalRows().hide != 0);
  // The device outline's line can be edited only while symbols are off. The designation switch
  // needs symbols, and the designation text needs both symbols and designations.
  Enable(page, 16002, s.deviceSymbols == 0);
  Check(page, 32101, s.deviceFilled != 0);
  Enable(page, 32102, s.deviceFilled != 0);
  Check(page, 32103, s.deviceSymbols != 0);
  Enable(page, 32104, s.deviceSymbols != 0);
  Check(page, 32104, s.deviceDesignations != 0);
  Enable(page, 32105, s.deviceSymbols != 0 && s.deviceDesignations != 0);
}

INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: DevicePageShow(page); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      PlacementAbort();
      TerminalRowDrawState& s = Look();
      switch (id) {
        case 16002: AttributeEdit(page, id, Kind::kLine, &s.deviceLine); return TRUE;
        case 16003: AttributeEdit(page, id, Kind::kLine, &s.frameLine); return TRUE;
        case 16004: AttributeEdit(page, id, Kind::kLine, &s.railLine); return TRUE;
        case kHide: HideToggle(); return TRUE;
        case 32101: s.deviceFilled = s.deviceFilled ? 0 : 1; break;
        case 32102:
          if (s.deviceFilled) AttributeEdit(page, id, Kind::kFill, &s.deviceFill);
          return TRUE;
        case 32103: s.deviceSymbols = s.deviceSymbols ? 0 : 1; break;
        case 32104: s.deviceDesignations = s.deviceDesignations ? 0 : 1; break;
        case 32105:
          // Tests the same condition that enables the button, so the command does nothing if it
          // arrives in another state.
          if (s.deviceSymbols && s.deviceDesignations) AttributeEdit(page, id, Kind::kText, &s.deviceText);
          return TRUE;
        case kDefaults: {
          ProjectSettingsRecord& record = CurrentProjectSettings();
          // The function receives the whole project settings record and not just the strip's look.
          // The edited look is read from the record afterwards; in the reverse order it would take
          // the former settings.
          ProjectSettingsDefaults(record);
          record.changed = 1;
          TerminalRowStateFromSettings(s);
          break;
        }
        default: return FALSE;
      }
      DevicePageShow(page);
      PreviewRepaint();
      return TRUE;
    }
    case WM_HELP: HelpShow(page, kFirstHelpTopic + 5); return TRUE;
    default: return FALSE;
  }
}
