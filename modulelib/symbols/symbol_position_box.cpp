// The symbol position dialog.
#include "symbols/symbol_position_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attribute_dialogs.h"
#include "cp1250.h"
#include "base_state.h"
#include "dialog_tooltips.h"
#include "moduleentry/module_entry.h"
#include "measurement.h"
#include "paths.h"
#include "point_input.h"
#include "spin_buttons.h"
#include "symbols/symbol_place.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

// Id of a string in the host's base resources, which AngleUnitTextLoad reads, not in this module's
// own.
constexpr int32_t kAngleUnitString = 58;
// Tooltip text ids run in step with the rotation buttons: button i takes 4501 + i.
constexpr int32_t kTooltipFirst = 4501;
// Windows takes a combo box's height to include its dropped list, so this is far taller than the
// one row the closed box fills.
constexpr int32_t kListHeight = 192;
constexpr double kAngleStep = 0.5;

// One button of the rotation row. Its index in g_buttons is also its offset from
// kPositionRotationFirst and the value that rotationCode is compared with, so the table order, the
// control ids and the codes must stay in step.
struct RotationButton {
  const char* icon;
  const char* selectedIcon;
  // The angle as stored in SymbolPlace(), which has the opposite sign to the number shown: 270
  // here appears as 90.0 in the combo box.
  double angle;
  // Both icons are loaded when the buttons are first created and reused on later openings.
  // LoadIcon gives shared icons, so they are not destroyed.
  HICON normal;
  HICON selected;
  HWND window;
};
RotationButton g_buttons[kRotationButtons] = {
    {"Qvinjob", "QvinjobM", 0, nullptr, nullptr, nullptr},
    {"Qvinfel", "QvinfelM", 270, nullptr, nullptr, nullptr},
    {"Qvinbal", "QvinbalM", 180, nullptr, nullptr, nullptr},
    {"Qvinle", "QvinleM", 90, nullptr, nullptr, nullptr},
};
// Empty until AngleUnitTextLoad fills it; the angle texts then simply carry no unit.
char g_angleUnit[16];
bool g_angleUnitLoaded = false;
DlgToolTipSet g_tips;
// Set while SymbolExamplePaint runs, so that a nested call returns at once.
bool g_examplePainting = false;
// Top left corner in screen coordinates, kept between openings of the dialog. It means something
// only once g_dialogPositionKept is true.
POINT g_dialogPosition{0, 0};
bool g_dialogPositionKept = false;

// Before a change the block drawn at the point is taken off the page; after it the
// block is drawn with the new angle, mirror or symbol.
void Erase() { PasteRubberReDraw(4); }
void Redraw() { SymbolPasteDrawAtPoint(); }

// Stores the angle as given, without wrapping it, and brings the text, the icons and the drawn
// block into line. The caller must call Erase first, while the state still describes the block
// that is on the page.
void AngleStore(HWND dialog, double angle) {
  SymbolPlace().angle = angle;
  AngleTextShow(dialog, angle);
  RotationIconsDraw(dialog);
  Redraw();
}

void ControlMove(HWND dialog, int id, int x, int y, int w, int h) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, w, h, TRUE);
}

void ControlShow(HWND dialog, int id, bool show) {
  if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

// Sizes the dialog to the icon row, lays out its rows and puts it where it was last left,
// else beside the point.
void DialogLayout(HWND dialog) {
  const SymbolPlaceState& s = SymbolPlace();
  const int icon = GetSystemMetrics(SM_CXICON);
  const int row = GetSystemMetrics(SM_CYICON);
  const int frameX = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const bool singleLine = s.kind == kSymbolSingleLine;
  const int width = kRotationButtons * icon;
  // Counts the rows below the rotation icons; the icon row is the extra one in the height. A
  // single line symbol without the cover page button gives 3 + 2 = 5, so the dialog is 6 rows
  // high. A new row must be counted here as well as placed below.
  int rows = 3 + (s.coverPageMode ? 1 : 0) + (singleLine ? 2 : 0);
  const int dialogWidth = width + 2 * frameX;
  const int dialogHeight = (rows + 1) * row + 2 * frameY + caption;

  int y = row;
  const int half = row / 2;
  // With four icons of 32 pixels the width is 128: the combo box takes 0 to 80, the two
  // half-height spin buttons 80 to 96, and the measure button 96 to 128.
  ControlMove(dialog, kPositionMeasure, width - row, y, row, row);
  ControlMove(dialog, kPositionAngleDown, width - row - half, y, half, half);
  ControlMove(dialog, kPositionAngleUp, width - row - half, y + half, half, half);
  ControlMove(dialog, kPositionAngleCombo, 0, y, width - row - half, kListHeight);
  y += row;
  ControlMove(dialog, kPositionNewPoint, 0, y, width / 2, row);
  // The second button takes what is left of the width, so an odd width leaves no gap at the right
  // edge.
  ControlMove(dialog, kPositionOtherSymbol, width / 2, y, width - width / 2, row);
  y += row;
  const int lineItems[] = {kPositionLineSet, kPositionLineExample, kPositionLineAttrib, kPositionMirrorUpDown,
                           kPositionMirrorLeftRight};
  // The controls are shown or hidden explicitly for either kind of symbol, and y moves on only for
  // rows in use, so the rows below close up.
  for (int id : lineItems) ControlShow(dialog, id, singleLine);
  if (singleLine) {
    ControlMove(dialog, kPositionLineSet, 0, y, row, row);
    ControlMove(dialog, kPositionLineExample, row, y, width - 2 * row, row);
    ControlMove(dialog, kPositionLineAttrib, width - row, y, row, row);
    y += row;
    ControlMove(dialog, kPositionMirrorUpDown, 0, y, 2 * width / 3, row);
    ControlMove(dialog, kPositionMirrorLeftRight, 2 * width / 3, y, width - 2 * width / 3, row);
    y += row;
  }
  ControlShow(dialog, kPositionCoverPage, s.coverPageMode != 0);
  if (s.coverPageMode) {
    ControlMove(dialog, kPositionCoverPage, 0, y, width, row);
    y += row;
  }
  ControlMove(dialog, IDCANCEL, 0, y, width / 2, row);
  ControlMove(dialog, IDOK, width / 2, y, width - width / 2, row);
  (void)rows;

  // Right of and below the point when the dialog fits there, else left of and above it.
  int32_t upRight[2], downLeft[2];
  // The two corners of a box around the point, beside[] away from it on both axes. Drawing y grows
  // upwards and window y downwards, so the plus corner is the upper right one on screen.
  DrawingToWindowPoint(s.point[0] + s.beside[0], s.point[1] + s.beside[1], &upRight[0], &upRight[1]);
  DrawingToWindowPoint(s.point[0] - s.beside[0], s.point[1] - s.beside[1], &downLeft[0], &downLeft[1]);
  RECT client{0, 0, 0, 0};
  ApplDllVezMu* host = ModuleHost();
  HWND main = host ? host->MainWindowHandle : nullptr;
  if (main) GetClientRect(main, &client);
  int left = upRight[0];
  // With a client width of 1000, a dialog 134 wide and corners at 880 and 900, 900 + 134 does not
  // fit, so left becomes 880 - 134 = 746. The client edge is the lower limit.
  if (left + dialogWidth > client.right) left = std::max<int>(client.left, downLeft[0] - dialogWidth);
  int top = downLeft[1];
  if (top + dialogHeight > client.bottom) top = std::max<int>(client.top, upRight[1] - dialogHeight);
  POINT corner{left, top};
  if (main) ClientToScreen(main, &corner);
  // Where the designer last left the dialog, while it still lies wholly inside the main
  // window's client area.
  if (g_dialogPositionKept && main) {
    // The kept position is in screen coordinates, so the client rectangle is converted before the
    // two are compared.
    POINT from{client.left, client.top}, to{client.right, client.bottom};
    ClientToScreen(main, &from);
    ClientToScreen(main, &to);
    if (g_dialogPosition.x >= from.x && g_dialogPosition.y >= from.y && g_dialogPosition.x + dialogWidth <= to.x &&
        g_dialogPosition.y + dialogHeight <= to.y)
      corner = g_dialogPosition;
  }
  MoveWindow(dialog, corner.x, corner.y, dialogWidth, dialogHeight, TRUE);

  // Puts the mouse pointer on the middle of the likely next button: the cover page button in that
  // mode, otherwise OK. It has to follow MoveWindow, because the button's screen position depends
  // on it.
  RECT ok;
  if (HWND target = GetDlgItem(dialog, s.coverPageMode ? kPositionCoverPage : IDOK); target && GetWindowRect(target, &ok))
    SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
}

void TooltipsAdd(HWND dialog) {
  // Starts each opening with an empty set; WM_DESTROY frees the one filled here.
  std::memset(&g_tips, 0, sizeof g_tips);
  DlgToolTipSetInstance(ModuleResourceInstance());
  for (int i = 0; i < kRotationButtons; ++i) DlgToolTipAdd(&g_tips, dialog, kPositionRotationFirst + i, kTooltipFirst + i);
  DlgToolTipAdd(&g_tips, dialog, kPositionMeasure, 4505);
  DlgToolTipAdd(&g_tips, dialog, kPositionLineSet, 4506);
  DlgToolTipAdd(&g_tips, dialog, kPositionLineExample, 4507);
  // Shares its text with the example line, as a click on either opens the same line attribute
  // dialog.
  DlgToolTipAdd(&g_tips, dialog, kPositionLineAttrib, 4507);
  DlgToolTipAdd(&g_tips, dialog, kPositionMirrorUpDown, 4508);
  DlgToolTipAdd(&g_tips, dialog, kPositionMirrorLeftRight, 4509);
}

// The unit text has to be loaded before the angle text and the combo entries are made, since both
// append it. The redraw hook set here stays in place until WM_DESTROY clears it.
void InitDialog(HWND dialog) {
  SymbolPlaceState& s = SymbolPlace();
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = SymbolPositionRubber;
  POINT position{0, 0};
  PositionButtonsCreate(dialog, &position);
  DialogLayout(dialog);
  AngleUnitTextLoad();
  AngleTextShow(dialog, s.angle);
  AngleComboFill(GetDlgItem(dialog, kPositionAngleCombo));
  // When placeAttributes is set, this button calls it instead of opening the symbol picker, so its
  // caption changes to match the branch in Command.
  if (s.placeAttributes) SetDlgItemTextA(dialog, kPositionOtherSymbol, "Jellemzők..."_cp.c_str());
  RotationIconsDraw(dialog);
  if (s.kind == kSymbolSingleLine) {
    // The line choice starts from what the last OK saved, so changes made before a cancel are not
    // carried into the next opening.
    s.lineSet = s.lineSetSaved;
    s.line = SymbolLineAttrib(s.lineSaved);
    CheckDlgButton(dialog, kPositionLineSet, s.lineSet ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kPositionMirrorUpDown, (s.mirror & kMirrorUpDown) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kPositionMirrorLeftRight, (s.mirror & kMirrorLeftRight) ? BST_CHECKED : BST_UNCHECKED);
  }
  TooltipsAdd(dialog);
}

// Reads the symbol data afresh before building, so callers pass the whole mirror mask and not just
// the bit that changed. LineAttribChoose skips the read and therefore builds with 0.
void RebuildBlock(uint8_t mirror) {
  PlaceFieldSymbolDataRead();
  SymbolGroupBuildNow(mirror);
}

// Handles a pick from the list and typing in the edit field; other notifications are ignored.
// Erase comes after the checks for an unchanged angle, so the early returns leave the drawn block
// alone.
void AngleComboChanged(HWND dialog, int notification) {
  HWND combo = GetDlgItem(dialog, kPositionAngleCombo);
  char text[32] = {};
  if (notification == CBN_SELCHANGE) {
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index < 0) return;
    // The longest entry AngleComboFill can make is 21 characters, \"-180\" with a 15 character
    // unit and two spaces, so it fits the buffer.
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  } else if (notification == CBN_EDITCHANGE) {
    GetWindowTextA(combo, text, 30);
  } else {
    return;
  }
  // atof stops at the first character that is not part of a number, so the unit after it does no
  // harm. Empty text gives 0.
  const double number = std::atof(text);
  SymbolPlaceState& s = SymbolPlace();
  // Compares before wrapping, because the spin buttons can store an angle below 0. With -0.5
  // stored, a typed 0.5 is the same angle, although AngleFromNumber would turn it into 359.5 and
  // the next check would see a change.
  if (notification == CBN_EDITCHANGE && -number == s.angle) return;
  const double angle = AngleFromNumber(number);
  if (angle == s.angle) return;
  Erase();
  s.angle = angle;
  // The typed text stays as the user typed it; a chosen entry shows the stored angle.
  if (notification == CBN_SELCHANGE) AngleTextShow(dialog, angle);
  RotationIconsDraw(dialog);
  Redraw();
}

// The line attribute dialog works on the shared current attributes. They are saved in work,
// replaced by the symbol's line while the dialog is open, and put back on both ways out, so the
// user's own setting survives.
void LineAttribChoose(HWND dialog) {
  SymbolPlaceState& s = SymbolPlace();
  LineAttrib work{};
  GetLineAttrib(&work);
  const LineAttrib line = SymbolLineAttrib(s.line);
  PutLineAttrib(&line);
  if (SetLineAttrib(dialog) != 1) {
    PutLineAttrib(&work);
    return;
  }
  // Reached only once the choice is accepted; a cancelled dialog leaves the block on the page
  // untouched.
  Erase();
  LineAttrib chosen{};
  GetLineAttrib(&chosen);
  s.line = SymbolLineAttrib(chosen);
  PutLineAttrib(&work);
  // Choosing a line also switches its use on, which is why the check box is set below.
  s.lineSet = 1;
  // The paste buffer holds the mirrored block already.
  SymbolGroupBuildNow(0);
  Redraw();
  InvalidateRect(GetDlgItem(dialog, kPositionLineExample), nullptr, TRUE);
  CheckDlgButton(dialog, kPositionLineSet, BST_CHECKED);
}

// Cases that change the block follow one order: Erase, change the state, rebuild the block if its
// content changes, then Redraw. Erasing after the change would work from a state that no longer
// matches what is drawn.
void Command(HWND dialog, int id, int notification) {
  SymbolPlaceState& s = SymbolPlace();
  switch (id) {
    case IDOK:
      s.result = kSymbolDialogPlace;
      // OK is the only exit that saves the line choice for the next opening; the cover page and
      // new point exits set just a result.
      s.lineSetSaved = s.lineSet;
      s.lineSaved = s.line;
      EndDialog(dialog, 1);
      return;
    case IDCANCEL:
      // Leaves s.result as it was, so the caller has to tell a cancel by the dialog's return value
      // of 0.
      EndDialog(dialog, 0);
      return;
    case kPositionCoverPage:
      s.result = kSymbolDialogCoverPage;
      EndDialog(dialog, 1);
      return;
    case kPositionNewPoint:
      s.result = kSymbolDialogNewPoint;
      EndDialog(dialog, 1);
      return;
    case kPositionOtherSymbol:
      Erase();
      if (s.placeAttributes) {
        s.placeAttributes(dialog);
        // The callback may have changed the angle, so the text and icons are refreshed from the
        // state.
        AngleTextShow(dialog, s.angle);
        RotationIconsDraw(dialog);
      } else {
        PlaceSymbolSelectViaCatpicker(dialog, 0, 0, 0, 0, 1);
      }
      Redraw();
      return;
    case kPositionAngleCombo:
      AngleComboChanged(dialog, notification);
      return;
    case kPositionAngleDown:
    case kPositionAngleUp:
      Erase();
      // The stored angle and the shown number run in opposite directions: \"down\", the upper of
      // the two buttons, takes 350 to 349.5, and the text goes from 10.0 to 10.5.
      AngleStore(dialog, s.angle + (id == kPositionAngleDown ? -kAngleStep : kAngleStep));
      return;
    case kPositionMeasure: {
      double value = 0;
      // Asked before Erase, so that giving up the measurement leaves the block drawn.
      if (MeresBufferLekerdezes(dialog, 0, &value, kPositionMeasure) != 1) return;
      Erase();
      AngleStore(dialog, AngleFromNumber(value));
      return;
    }
    case kPositionLineExample:
    case kPositionLineAttrib:
      LineAttribChoose(dialog);
      return;
    case kPositionLineSet:
      Erase();
      // The state decides and the check box follows it. The example is repainted too, since its
      // background depends on lineSet.
      s.lineSet = s.lineSet ? 0 : 1;
      CheckDlgButton(dialog, kPositionLineSet, s.lineSet ? BST_CHECKED : BST_UNCHECKED);
      InvalidateRect(GetDlgItem(dialog, kPositionLineExample), nullptr, TRUE);
      RebuildBlock(s.mirror);
      Redraw();
      return;
    case kPositionMirrorUpDown:
    case kPositionMirrorLeftRight: {
      Erase();
      const uint8_t bit = id == kPositionMirrorUpDown ? kMirrorUpDown : kMirrorLeftRight;
      // Flips one direction and keeps the other, so both mirrors can be on together.
      s.mirror ^= bit;
      CheckDlgButton(dialog, id, (s.mirror & bit) ? BST_CHECKED : BST_UNCHECKED);
      RebuildBlock(s.mirror);
      Redraw();
      return;
    }
    default:
      // The rotation buttons have consecutive ids, so one range test serves the whole row.
      if (id >= kPositionRotationFirst && id < kPositionRotationFirst + kRotationButtons) {
        Erase();
        AngleStore(dialog, RotationButtonAngle(id));
      }
      return;
  }
}

void DrawItem(HWND dialog, int id, const DRAWITEMSTRUCT* item) {
  if (id == kPositionAngleDown || id == kPositionAngleUp) {
    CheckIncrementButton(item, id == kPositionAngleUp ? 1 : 2, dialog);
  } else if (id == kPositionLineExample) {
    SymbolExamplePaint(dialog, id);
  } else if (id >= kPositionRotationFirst && id < kPositionRotationFirst + kRotationButtons) {
    PositionButtonsDraw(dialog, id, item);
  }
}

}  // namespace

// Turns a number as the user sees it into a stored angle: the sign is reversed and the result
// brought into 0 to 360. 90 gives -90 and then 270; -90 gives 90. Both ends are possible, as -360
// stays at 360 while 360 becomes 0.
double AngleFromNumber(double number) {
  double angle = -number;
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  return angle;
}

// Gives 0 for an id outside the rotation row.
double RotationButtonAngle(int32_t controlId) {
  const int32_t i = controlId - kPositionRotationFirst;
  return i >= 0 && i < kRotationButtons ? g_buttons[i].angle : 0;
}

void AngleUnitTextLoad() {
  if (g_angleUnitLoaded) return;
  // Set before the load, so the string is asked for once and later openings reuse the buffer.
  g_angleUnitLoaded = true;
  ApplDllVezMu* host = ModuleHost();
  if (host) LoadStringA(host->BaseResourceInstance, kAngleUnitString, g_angleUnit, sizeof g_angleUnit);
}

const char* AngleUnitText() { return g_angleUnit; }

// The reverse of AngleFromNumber: a stored 270 becomes -270, then 90, and is shown as 90.0 with
// the unit. It also accepts the slightly negative angles the spin buttons can leave: -0.5 is shown
// as 0.5.
void AngleTextShow(HWND dialog, double angle) {
  double v = -angle;
  while (v < 0) v += 360;
  while (v > 360) v -= 360;
  // A working angle of 0 is shown as 0, never as "-0.0".
  v += 0.0;
  char text[48];
  std::snprintf(text, sizeof text, "%.1f%s", v, g_angleUnit);
  SetDlgItemTextA(dialog, kPositionAngleCombo, text);
}

// Fills in 25 entries from 180 down to -180 in steps of 15. The two end entries lead to the same
// stored angle, 180. The list is cleared first, so a repeated call adds no duplicates.
void AngleComboFill(HWND combo) {
  if (combo == nullptr) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int n = 180; n >= -180; n -= 15) {
    char text[48];
    std::snprintf(text, sizeof text, "%3i %s ", n, g_angleUnit);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

// Maps a drawing point to a pixel in the main window, the scales being drawing units per pixel.
// With a view starting at (100, 0), scales of 0.5 and a window from (20, 0) with bottom 400, the
// point (110, 10) gives column 10 / 0.5 + 20 = 40 and row 400 - 1 - 20 = 379. Without a state, or
// with a zero scale, both results are 0.
void DrawingToWindowPoint(double x, double y, int32_t* column, int32_t* row) {
  BaseState* state = ModuleBaseState();
  if (state == nullptr) {
    *column = *row = 0;
    return;
  }
  double view[4], xScale, yScale;
  // Copied as bytes, so the reads do not depend on how the state structure aligns these values.
  std::memcpy(view, state->ViewRect, sizeof view);
  std::memcpy(&xScale, &state->XScale, sizeof xScale);
  std::memcpy(&yScale, &state->YScale, sizeof yScale);
  const std::array<int32_t, 4> window = WindowRectOf(*state);
  if (xScale == 0 || yScale == 0) {
    *column = *row = 0;
    return;
  }
  *column = static_cast<int32_t>((x - view[0]) / xScale + window[0]);
  *row = static_cast<int32_t>((window[3] - window[1]) - 1 - (y - view[1]) / yScale);
}

// Creates the rotation buttons side by side from position and moves position down one row for
// whatever comes next.
void PositionButtonsCreate(HWND dialog, POINT* position) {
  const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  for (int i = 0; i < kRotationButtons; ++i) {
    RotationButton& b = g_buttons[i];
    if (b.normal == nullptr) b.normal = LoadIconA(ModuleResourceInstance(), b.icon);
    if (b.selected == nullptr) b.selected = LoadIconA(ModuleResourceInstance(), b.selectedIcon);
    // For a child window the menu argument carries the control id, by which Command and DrawItem
    // later recognise the button.
    b.window = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, position->x + i * w, position->y,
                               w, h, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kPositionRotationFirst + i)),
                               nullptr, nullptr);
  }
  position->y += h;
}

// Works out the rotation code again and only marks the buttons for repainting; PositionButtonsDraw
// then picks the icons by that code. It has to run after each change of the angle, or the
// highlighted button would be out of date.
void RotationIconsDraw(HWND dialog) {
  SymbolPlace().rotationCode = RotationCodeOf(SymbolPlace().angle);
  for (int i = 0; i < kRotationButtons; ++i)
    if (HWND button = GetDlgItem(dialog, kPositionRotationFirst + i)) InvalidateRect(button, nullptr, TRUE);
}

void PositionButtonsDraw(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item) {
  (void)dialog;
  const int32_t i = controlId - kPositionRotationFirst;
  if (item == nullptr || i < 0 || i >= kRotationButtons) return;
  const RotationButton& b = g_buttons[i];
  const bool current = SymbolPlace().rotationCode == i;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  // The whole face is filled first, since transparent parts of the icon would otherwise show the
  // previous image.
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  int shift = 0;
  if (item->itemState & ODS_SELECTED) {
    // Pressed: a grey inner edge along the left and top, the image sunk by two pixels.
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, r.left + 1, r.bottom - 1, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, r.right - 1, r.top + 1);
    // The old pen goes back before the delete, because GDI does not allow a pen to be deleted
    // while it is selected.
    SelectObject(dc, old);
    DeleteObject(pen);
    shift = 2;
  }
  HICON icon = current ? b.selected : b.normal;
  if (icon) DrawIconEx(dc, r.left + shift, r.top + shift, icon, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
}

// Draws a sample of the symbol's line. The background is the work area's colour when the line
// setting is on and grey when it is off. The line stays black when there is no state or its colour
// index is outside 0 to 31.
void LineExamplePaint(HDC dc, const RECT* rect) {
  const SymbolPlaceState& s = SymbolPlace();
  BaseState* state = ModuleBaseState();
  COLORREF back = RGB(128, 128, 128);
  COLORREF colour = 0;
  if (state) {
    if (s.lineSet) std::memcpy(&back, &state->BackgroundColor, sizeof back);
    const LineAttrib line = SymbolLineAttrib(s.line);
    if (line.color >= 0 && line.color < 32) std::memcpy(&colour, &state->ColorsInUse[line.color], sizeof colour);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, rect, brush);
  DeleteObject(brush);
  // The example view is 0..100 by 0..5 units over the control.
  const double sx = (rect->right - rect->left) / 100.0, sy = (rect->bottom - rect->top) / 5.0;
  const int y = rect->bottom - static_cast<int>(2.5 * sy);
  HPEN pen = CreatePen(PS_SOLID, 2, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, rect->left + static_cast<int>(2 * sx), y, nullptr);
  LineTo(dc, rect->left + static_cast<int>(98 * sx), y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Paints through a device context of its own and not the one in the draw message, so it needs just
// the control id.
void SymbolExamplePaint(HWND dialog, int32_t controlId) {
  if (g_examplePainting) return;
  g_examplePainting = true;
  HWND control = GetDlgItem(dialog, controlId);
  if (control) {
    HDC dc = GetDC(control);
    RECT r;
    GetClientRect(control, &r);
    LineExamplePaint(dc, &r);
    ReleaseDC(control, dc);
  }
  g_examplePainting = false;
}

INT_PTR CALLBACK SymbolPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM:
      DrawItem(dialog, static_cast<int>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      // Both timers belong to the same dialog window, so the timer id decides which helper gets
      // the tick.
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      if (wParam == DLG_TOOLTIP_TIMER) DlgToolTipHide(&g_tips, dialog);
      return TRUE;
    case WM_SETCURSOR:
      DlgToolTipMouseMove(&g_tips, dialog, reinterpret_cast<HWND>(wParam), lParam);
      // FALSE lets Windows go on to set the cursor as usual; the message is used here just to
      // follow the mouse for the tooltips.
      return FALSE;
    case WM_MOUSEACTIVATE:
      DlgToolTipCancel(&g_tips, dialog);
      return FALSE;
    case WM_MOVE: {
      // The place the frame is given while it is made, before its controls, is not one
      // to keep.
      if (!GetWindow(dialog, GW_CHILD)) return FALSE;
      RECT r;
      // DialogLayout's own MoveWindow also arrives here, with the controls already present, so a
      // computed corner is recorded as well as one the user dragged to.
      GetWindowRect(dialog, &r);
      g_dialogPosition = {r.left, r.top};
      g_dialogPositionKept = true;
      return FALSE;
    }
    case WM_HELP: {
      char path[MAX_PATH] = {};
      // The topic follows the mode the dialog was opened in. If the path comes back empty, no help
      // window is opened.
      SetSystemHelpName(SymbolPlace().coverPageMode ? "CoverPage" : "Technical", path, sizeof path);
      if (path[0]) HtmlHelpA(dialog, path, HH_DISPLAY_TOPIC, 0);
      return TRUE;
    }
    // Undoes what the opening set up: the tooltips, the spin button timer and the host's redraw
    // hook, which must not outlive the dialog.
    case WM_DESTROY:
      DlgToolTipFree(&g_tips, dialog);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace modulelib
