// The two dialogs that choose a built-in point symbol: "SetsimbolAttribBox" (kind,
// number, line attribute and sizes) and "SetsimbolBox" (kind and number). Both show
// the 36 symbols of the chosen kind on owner-drawn buttons; resting the mouse on one
// opens the enlarged preview "ExampleWnd". The dialogs edit a working copy that OK
// writes into the symbol attribute in use.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base_utils.h"
#include "../render/hover_preview.h"
#include "../database/line_geometry.h"
#include "message_box.h"
#include "../render/render_state.h"
#include "spin_buttons.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "../base/base.h"
#include "attribute_dialogs.h"

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;
using drawrender::HoverControlId;
using drawrender::HoverPreviewBackground;
using drawrender::HoverPreviewClass;
using drawrender::HoverPreviewClassReady;
using drawrender::HoverPreviewClose;
using drawrender::HoverPreviewCreate;
using drawrender::HoverPreviewEnd;
using drawrender::HoverPreviewMessage;

enum : int {
  kLineButton = 2100,
  kKindField = 2201,
  kKindUp = 2202,
  kKindDown = 2203,
  kNumberField = 2204,
  kNumberUp = 2205,
  kNumberDown = 2206,
  kSizeXField = 2207,
  kSizeXUp = 2208,
  kSizeXDown = 2209,
  kSizeYField = 2210,
  kSizeYUp = 2211,
  kSizeYDown = 2212,
  kHelpButton = 2082,
  // The id of a symbol button is 10000 plus its symbol number, so number 1 has 10001 and number 36
  // has 10036. Drawing, hovering and clicking all convert with kFirstSymbolButton - 1.
  kFirstSymbolButton = 10001,
  kLastSymbolButton = 10036,
};
// Runs on the same dialog window as INCREMENT_BUTTON_TIMER, so the two ids have to differ for
// WM_TIMER to tell them apart.
constexpr UINT_PTR kHoverTimer = 10000;
constexpr double kSizeMin = 0.01, kSizeMax = 1000, kSizeStep = 0.5;
constexpr COLORREF kFrameGrey = 0x808080;
constexpr char kPreviewClass[] = "ExampleWnd";

// The dialog's working copy and its hover state.
struct SymbolDialog {
  HWND dialog = nullptr;
  bool withSizes = false;
  // Counts from 0 to 5 here, while the field shows 1 to 6; number runs from 1 to 36 in both
  // places.
  int32_t kind = 0;
  int32_t number = 1;
  LineAttrib line{};
  double sizeX = 1, sizeY = 1;
  int32_t buttonSize = 0;
  int32_t hover = 0;           // number of the symbol button under the mouse, 0 none
  HWND preview = nullptr;
  // Kept apart from hover, which can change or be cleared while the preview still has to paint its
  // own symbol.
  int32_t previewNumber = 0;
  RECT hoverButton{};          // screen rectangle of the button the preview belongs to
  bool filling = false;        // the dialog writes its own fields
};
// One record serves both dialogs and the preview's window procedure. WorkingCopyFrom has to fill
// it before the dialog is created, since DialogInit resets only the window and hover members.
SymbolDialog g_Dlg;
bool g_AttribBoxOpen = false;

// --- Fields ---

void Show(HWND dialog, int id, const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(dialog, id, text);
}
void ShowInt(HWND dialog, int id, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%2i", value);
  SetDlgItemTextA(dialog, id, text);
}

// A whole number and nothing else but blanks around it.
bool FieldInt(HWND dialog, int id, int32_t* out) {
  char text[32] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // An empty field leaves end at the start of the text, and a number too large for long sets
  // errno; both are refused. "12 " is accepted and "12a" is not.
  if (end == text || errno) return false;
  while (*end == ' ') ++end;
  if (*end) return false;
  *out = static_cast<int32_t>(std::clamp<long>(value, -100000, 100000));
  return true;
}

double FieldSize(HWND dialog, int id) {
  char text[32] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

bool SizeValid(double v) { return v >= kSizeMin && v <= kSizeMax; }

void SpinEnable(HWND dialog, int id, bool enabled) {
  if (HWND button = GetDlgItem(dialog, id)) EnableWindow(button, enabled);
}

void SpinsUpdate(HWND dialog) {
  // A spin button is disabled when its value has reached the limit, so this has to follow each
  // change of the working copy.
  const SymbolDialog& g = g_Dlg;
  SpinEnable(dialog, kKindUp, g.kind < 5);
  SpinEnable(dialog, kKindDown, g.kind > 0);
  SpinEnable(dialog, kNumberUp, g.number < 36);
  SpinEnable(dialog, kNumberDown, g.number > 1);
  if (!g.withSizes) return;
  SpinEnable(dialog, kSizeXUp, g.sizeX < kSizeMax);
  SpinEnable(dialog, kSizeXDown, g.sizeX > kSizeMin);
  SpinEnable(dialog, kSizeYUp, g.sizeY < kSizeMax);
  SpinEnable(dialog, kSizeYDown, g.sizeY > kSizeMin);
}

void SymbolButtonRepaint(HWND dialog, int32_t number) {
  if (HWND button = GetDlgItem(dialog, kFirstSymbolButton - 1 + number)) InvalidateRect(button, nullptr, TRUE);
}
void SymbolButtonsRepaint(HWND dialog) {
  for (int32_t n = 1; n <= 36; ++n) SymbolButtonRepaint(dialog, n);
}

void FieldsShow(HWND dialog) {
  const SymbolDialog& g = g_Dlg;
  // Setting a field's text raises EN_CHANGE at once. Without the flag FieldChanged would read the
  // rounded text back, and a size of 1.234 would become 1.23 just by being shown.
  g_Dlg.filling = true;
  ShowInt(dialog, kKindField, g.kind + 1);
  ShowInt(dialog, kNumberField, g.number);
  if (g.withSizes) {
    Show(dialog, kSizeXField, "%9.2f", g.sizeX);
    Show(dialog, kSizeYField, "%9.2f", g.sizeY);
  }
  g_Dlg.filling = false;
  SpinsUpdate(dialog);
}

double& SizeOfField(int id) { return id == kSizeXField ? g_Dlg.sizeX : g_Dlg.sizeY; }

// While typing only valid values are taken.
void FieldChanged(HWND dialog, int id) {
  SymbolDialog& g = g_Dlg;
  if (g.filling) return;
  int32_t value = 0;
  if (id == kKindField) {
    if (!FieldInt(dialog, id, &value) || value < 1 || value > 6) return;
    // Another kind changes the picture on all 36 buttons, so all are repainted, but only when the
    // kind really differs.
    if (value - 1 != g.kind) {
      g.kind = value - 1;
      SymbolButtonsRepaint(dialog);
    }
  } else if (id == kNumberField) {
    if (!FieldInt(dialog, id, &value) || value < 1 || value > 36) return;
    if (value != g.number) {
      // A new number only moves the frame, so two buttons are enough. InvalidateRect merely marks
      // the old one; by the time it is painted, g.number already holds the new value.
      SymbolButtonRepaint(dialog, g.number);
      g.number = value;
      SymbolButtonRepaint(dialog, g.number);
    }
  } else {
    const double size = FieldSize(dialog, id);
    // An invalid size leaves the last valid one in the working copy: while 1500 is typed, 1, 15
    // and 150 are taken and 150 stays until the field is left.
    if (!SizeValid(size)) return;
    SizeOfField(id) = size;
  }
  SpinsUpdate(dialog);
}

// Leaving a field with an invalid value puts a valid one back, with a beep.
void FieldLeft(HWND dialog, int id) {
  SymbolDialog& g = g_Dlg;
  int32_t value = 0;
  if (id == kKindField || id == kNumberField) {
    const int32_t low = 1, high = id == kKindField ? 6 : 36;
    if (FieldInt(dialog, id, &value) && value >= low && value <= high) return;
    MessageBeep(MB_OK);
    // Kind and number fall back to the last valid value, which FieldChanged has kept.
    ShowInt(dialog, id, id == kKindField ? g.kind + 1 : g.number);
    return;
  }
  const double size = FieldSize(dialog, id);
  if (SizeValid(size)) return;
  MessageBeep(MB_OK);
  // A size goes to the nearer limit: 1500 becomes 1000.00 and 0 becomes 0.01. The filling flag is
  // not set, so the EN_CHANGE of this write carries the limit into the working copy.
  Show(dialog, id, "%8.2f", size > kSizeMax ? kSizeMax : kSizeMin);
}

// The spin buttons rewrite their field, which takes the new value.
void SpinStep(HWND dialog, int id) {
  const SymbolDialog& g = g_Dlg;
  switch (id) {
    // The field counts from 1, hence the offsets: kind 2 is shown as 3, one step up writes 4 and
    // one step down writes 2. The working copy changes only through the EN_CHANGE that follows.
    case kKindUp: if (g.kind < 5) ShowInt(dialog, kKindField, g.kind + 2); return;
    case kKindDown: if (g.kind > 0) ShowInt(dialog, kKindField, g.kind); return;
    case kNumberUp: if (g.number < 36) ShowInt(dialog, kNumberField, g.number + 1); return;
    case kNumberDown: if (g.number > 1) ShowInt(dialog, kNumberField, g.number - 1); return;
  }
  if (!g.withSizes) return;
  const int field = id == kSizeXUp || id == kSizeXDown ? kSizeXField : kSizeYField;
  const bool up = id == kSizeXUp || id == kSizeYUp;
  const double size = SizeOfField(field);
  // Clamping lets the last step be shorter: 0.30 goes down to 0.01, and 999.80 goes up to 1000.00.
  Show(dialog, field, "%9.2f", std::clamp(size + (up ? kSizeStep : -kSizeStep), kSizeMin, kSizeMax));
}

void HelpShow(int32_t topic) { drawbase::HelpTopicShow("ReveRozara", topic); }

// --- The symbol buttons ---

void SymbolPaint(HDC dc, const RECT& r, int32_t number, double size) {
  // SymbolDrawDC gets no position as an argument; the centre of the rectangle is put into this
  // shared origin first and has to be set anew before each symbol.
  drawgeo::g_SymbolPixelOrigin = drawgeo::SymbolPixelOrigin{(r.left + r.right) / 2, 0, (r.top + r.bottom) / 2, 0};
  const SymbolDialog& g = g_Dlg;
  // Both sizes are passed by address, so local copies are used and the sizes in the working copy
  // stay out of the drawing.
  double sx = size, sy = size;
  SymbolDrawDC(dc, g.kind, number, g.line.lineType, g.line.color, g.line.width, &sx, &sy);
}

// Background, a 4-pixel frame (in colour 0 around the chosen number) and the symbol.
void SymbolButtonDraw(const DRAWITEMSTRUCT* item) {
  // Pressing or releasing a button does not change its picture, so that redraw is skipped.
  if (item->itemAction == ODA_SELECT) return;
  const BaseState& s = State();
  const int32_t number = static_cast<int32_t>(item->CtlID) - (kFirstSymbolButton - 1);
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  HBRUSH frame = CreateSolidBrush(number == g_Dlg.number ? s.ColorsInUse[0] : kFrameGrey);
  HBRUSH back = CreateSolidBrush(s.BackgroundColor);
  FillRect(dc, &r, frame);
  const RECT inside{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  FillRect(dc, &inside, back);
  // Both brushes are created for each draw and have to be deleted each time, or GDI objects would
  // pile up with every repaint.
  DeleteObject(frame);
  DeleteObject(back);
  SymbolPaint(dc, r, number, g_Dlg.buttonSize - 6);
}

void SymbolButtonsCreate(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  // The 26 pixels are two margins of 8 and five gaps of 2. A client height of 266 gives buttons of
  // 40; the last row starts at 218 and ends at 258, leaving the lower margin of 8.
  const int32_t b = std::max<int32_t>(8, (client.bottom - 26) / 6);
  g_Dlg.buttonSize = b;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  for (int32_t n = 1; n <= 36; ++n) {
    // Rows are filled from left to right: number 8 lands in row 1, column 1, both counted from 0.
    const int32_t row = (n - 1) / 6, column = (n - 1) % 6;
    CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 8 + column * (b + 2),
                    8 + row * (b + 2), b, b, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstSymbolButton - 1 + n)), instance, nullptr);
  }
}

// --- The hover preview ---

void PreviewClose() { HoverPreviewClose(&g_Dlg.preview); }

void HoverEnd(HWND dialog) { HoverPreviewEnd(dialog, kHoverTimer, &g_Dlg.preview, &g_Dlg.hover); }

LRESULT CALLBACK ExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SymbolDialog& g = g_Dlg;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT c{};
      GetClientRect(window, &c);
      HoverPreviewBackground(dc, c, State().BackgroundColor);
      SymbolPaint(dc, c, g.previewNumber, c.right - 10);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Clicking the preview chooses its symbol by writing the number field, the same way as
      // clicking the button; FieldChanged does the rest.
      if (g.dialog) ShowInt(g.dialog, kNumberField, g.previewNumber);
      return 0;
  }
  // Messages not handled above go to the shared hover code, which gets the addresses of preview
  // and hover so that it can change them. What it does not take goes to DefWindowProcA.
  if (HoverPreviewMessage(window, message, wParam, g.dialog, g.hoverButton, &g.preview, &g.hover)) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

HoverPreviewClass g_PreviewClass{kPreviewClass, ExampleWndProc, LTGRAY_BRUSH};

void PreviewOpen(HWND dialog) {
  // A Windows timer repeats until it is killed, and one expiry is enough to open the preview.
  KillTimer(dialog, kHoverTimer);
  SymbolDialog& g = g_Dlg;
  HWND button = g.hover ? GetDlgItem(dialog, kFirstSymbolButton - 1 + g.hover) : nullptr;
  if (!button || !HoverPreviewClassReady(g_PreviewClass, dialog)) return;
  PreviewClose();
  GetWindowRect(button, &g.hoverButton);
  // A button 40 pixels wide gives 66 after truncation, so 132 is passed on as the preview's size.
  const int a = static_cast<int>(1.66 * (g.hoverButton.right - g.hoverButton.left));
  // Set before the window is created, because a window created visible may be painted right away
  // and takes its symbol from here.
  g.previewNumber = g.hover;
  g.preview = HoverPreviewCreate(g_PreviewClass, dialog, g.hoverButton, 2 * a, WS_POPUP | WS_VISIBLE);
}

// WM_SETCURSOR: the mouse moving over a symbol button arms the preview timer.
void HoverTrack(HWND dialog, HWND under, LPARAM lParam) {
  const int id = HoverControlId(dialog, under, lParam);
  if (id < 0) return;
  if (id < kFirstSymbolButton || id > kLastSymbolButton) {
    HoverEnd(dialog);
    return;
  }
  const int32_t number = id - (kFirstSymbolButton - 1);
  // WM_SETCURSOR comes with each mouse movement. Without this test the timer would start again
  // every time and the preview would open only after the mouse had stopped.
  if (number == g_Dlg.hover) return;
  PreviewClose();
  g_Dlg.hover = number;
  // A negative delay is raised to 0, as the cast to UINT would turn it into a very long wait.
  SetTimer(dialog, kHoverTimer, static_cast<UINT>(std::max<int32_t>(0, Host()->ToolWindowDelay)), nullptr);
}

// --- The dialog procedure of both dialogs ---

void DialogInit(HWND dialog, bool withSizes) {
  g_Dlg.dialog = dialog;
  g_Dlg.withSizes = withSizes;
  g_Dlg.hover = 0;
  g_Dlg.preview = nullptr;
  SymbolButtonsCreate(dialog);
  FieldsShow(dialog);
}

void DialogEnd(HWND dialog, INT_PTR result) {
  // The timer and the preview are ended before the dialog closes, whichever way it ends.
  HoverEnd(dialog);
  if (result == IDOK) {
    SymbolAttrib& a = State().SymbolAttribSetting;
    const SymbolDialog& g = g_Dlg;
    // The whole attribute is replaced. In the dialog without sizes, the line attribute and sizes
    // are those WorkingCopyFrom put in.
    a = SymbolAttrib{g.kind, g.number, g.line.lineType, g.line.color, g.line.width, g.sizeX, g.sizeY};
  }
  EndDialog(dialog, result == IDOK ? 1 : 0);
}

void LineAttribChoose(HWND dialog) {
  // SetLineAttrib works on LineAttribSetting, which AttribDialogRun has loaded with the symbol's
  // line. Only a result of 1 is taken over.
  if (SetLineAttrib(dialog) != 1) return;
  g_Dlg.line = State().LineAttribSetting;
  SymbolButtonsRepaint(dialog);
}

void Command(HWND dialog, int id, int code, bool withSizes) {
  switch (id) {
    case IDOK: DialogEnd(dialog, IDOK); return;
    case IDCANCEL: DialogEnd(dialog, IDCANCEL); return;
    case kHelpButton: HelpShow(withSizes ? 206 : 333); return;
    case kKindField:
    case kNumberField:
    case kSizeXField:
    case kSizeYField:
      if (!withSizes && (id == kSizeXField || id == kSizeYField)) return;
      if (code == EN_CHANGE) FieldChanged(dialog, id);
      else if (code == EN_KILLFOCUS) FieldLeft(dialog, id);
      return;
    case kKindUp: case kKindDown: case kNumberUp: case kNumberDown:
    case kSizeXUp: case kSizeXDown: case kSizeYUp: case kSizeYDown:
      SpinStep(dialog, id);
      return;
    case kLineButton:
      if (withSizes) LineAttribChoose(dialog);
      return;
  }
  if (id < kFirstSymbolButton || id > kLastSymbolButton) return;
  // The first click of a double click has already arrived as BN_CLICKED and set the number, so
  // closing with OK is all that remains.
  if (code == BN_DOUBLECLICKED) {
    DialogEnd(dialog, IDOK);
  } else if (code == BN_CLICKED) {
    ShowInt(dialog, kNumberField, id - (kFirstSymbolButton - 1));
  }
}

bool IsSpinButton(int id) {
  return id == kKindUp || id == kKindDown || id == kNumberUp || id == kNumberDown || id == kSizeXUp ||
         id == kSizeXDown || id == kSizeYUp || id == kSizeYDown;
}
bool IsSpinUp(int id) { return id == kKindUp || id == kNumberUp || id == kSizeXUp || id == kSizeYUp; }

INT_PTR SymbolDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool withSizes) {
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog, withSizes);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(wParam);
      if (IsSpinButton(id)) CheckIncrementButton(item, IsSpinUp(id) ? 1 : 2, dialog);
      else if (id >= kFirstSymbolButton && id <= kLastSymbolButton) SymbolButtonDraw(item);
      else return FALSE;
      return TRUE;
    }
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam), withSizes);
      return TRUE;
    case WM_SETCURSOR:
      HoverTrack(dialog, reinterpret_cast<HWND>(wParam), lParam);
      // FALSE lets Windows go on and set the cursor itself; the message is only used to follow the
      // mouse.
      return FALSE;
    case WM_TIMER:
      if (wParam == kHoverTimer) PreviewOpen(dialog);
      else if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP:
      HelpShow(withSizes ? 206 : 333);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kHoverTimer);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      PreviewClose();
      g_Dlg.hover = 0;
      // The preview procedure tests this handle before writing to the number field, so it must not
      // outlive the dialog.
      g_Dlg.dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

void WorkingCopyFrom(const SymbolAttrib& a) {
  const int32_t kind = a.kind, number = a.number;
  const double sizeX = a.sizeX, sizeY = a.sizeY;
  // Stored values outside the ranges are pulled in, since the buttons and fields cover only these:
  // kind 9 becomes 5, number 0 becomes 1, size 2500 becomes 1000.
  g_Dlg.kind = std::clamp<int32_t>(kind, 0, 5);
  g_Dlg.number = std::clamp<int32_t>(number, 1, 36);
  g_Dlg.line = LineAttrib{a.lineType, a.color, a.width};
  g_Dlg.sizeX = SizeValid(sizeX) ? sizeX : (sizeX > kSizeMax ? kSizeMax : kSizeMin);
  g_Dlg.sizeY = SizeValid(sizeY) ? sizeY : (sizeY > kSizeMax ? kSizeMax : kSizeMin);
}

int32_t DialogRun(HWND owner, const char* name, DLGPROC procedure) {
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, name, owner, procedure, 0);
  // Cancel and a dialog that could not be created both end as 0.
  return result == 1 ? 1 : 0;
}

// The attribute dialog on the symbol attribute in use, with the toolbar button pressed
// and the symbol's line attribute as the current one while it runs.
int32_t AttribDialogRun(HWND owner, int32_t toolbarButton) {
  if (g_AttribBoxOpen) {
    BoxMessage(121);
    return 0;
  }
  BaseState& s = State();
  PressedToolBar(toolbarButton);
  WorkingCopyFrom(s.SymbolAttribSetting);
  const LineAttrib savedLine = s.LineAttribSetting;
  // The line dialog opened from here then starts with the symbol's line. The former setting is put
  // back after the dialog, so a line chosen for the symbol does not become the general one.
  s.LineAttribSetting = g_Dlg.line;
  g_AttribBoxOpen = true;
  const int32_t result = DialogRun(owner, "SetsimbolAttribBox", SetSimbolAttribBox);
  g_AttribBoxOpen = false;
  s.LineAttribSetting = savedLine;
  EnabledToolBarExact(toolbarButton);
  return result;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK SetSimbolAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SymbolDialogProc(dialog, message, wParam, lParam, true);
}

TARVO_EXPORT INT_PTR CALLBACK SetSimbolBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SymbolDialogProc(dialog, message, wParam, lParam, false);
}

TARVO_EXPORT int32_t SetAttribSimbol(HWND owner) { return AttribDialogRun(owner, 306); }

TARVO_EXPORT int32_t SetAttribSimbolStored(HWND owner) {
  // Tested here as well, before the swap below, so that the attribute in use is not exchanged
  // while the other dialog is still open.
  if (g_AttribBoxOpen) {
    BoxMessage(121);
    return 0;
  }
  BaseState& s = State();
  const SymbolAttrib inUse = s.SymbolAttribSetting;
  // The dialog edits only SymbolAttribSetting, so the stored point symbol is lent to it. Result 1
  // copies the outcome back, and the attribute in use is restored in either case.
  s.SymbolAttribSetting = s.PointSymbolAttribSetting;
  const int32_t result = AttribDialogRun(owner, 300);
  if (result == 1) s.PointSymbolAttribSetting = s.SymbolAttribSetting;
  s.SymbolAttribSetting = inUse;
  return result;
}

TARVO_EXPORT int32_t SetSimbolNumber(HWND owner) {
  WorkingCopyFrom(State().SymbolAttribSetting);
  return DialogRun(owner, "SetsimbolBox", SetSimbolBox);
}
