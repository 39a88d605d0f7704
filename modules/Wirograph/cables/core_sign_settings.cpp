// The core sign direction and the core sign settings.
#include "cables/core_sign_settings.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "view.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kSection[] = "CableWireSort";
constexpr int32_t kPreview = 1616, kHelpButton = 2082, kDirectionHelp = 106, kSettingsHelp = 269;
constexpr int32_t kGraphicsCheck = 1810, kWalkOption = 32104;
constexpr double kStub = 7.5, kDiagonal = 3.75, kBridge = 5;
constexpr double kPreviewSpan = 26;

int32_t Word(int plane, int32_t column, int32_t row) {
  return logical::LogicalCellInside(column, row) ? logical::LogicalWord(plane, column, row) : 0;
}

void DirectionRadios(HWND dialog, int32_t direction) {
  CheckRadioButton(dialog, 32103, 32105, direction == kDirectionAutomatic ? 32103 : direction == 0 ? 32104 : 32105);
}

int32_t& RememberedDirection() {
  static int32_t direction = kDirectionAutomatic;
  return direction;
}

int32_t& ChosenCoreSign() {
  static int32_t value = 0;
  return value;
}
int32_t& ChosenGraphics() {
  static int32_t value = 0;
  return value;
}

}  // namespace

CableWireSortSettings& CableWireSort() {
  static CableWireSortSettings settings;
  return settings;
}

CoreMarkDirectionState& CoreMarkDirection() {
  static CoreMarkDirectionState state;
  return state;
}

int32_t CoreSignLayoutAt(int32_t direction, int32_t column, int32_t row) {
  if (direction != kDirectionAutomatic) return direction;
  return (Word(2, column, row) & 1) ? 0 : 1;
}

void CableWireSortSettingsRead() {
  CableWireSortSettings& s = CableWireSort();
  if (s.read) return;
  s.read = true;
  SettingIntRead(kSection, "Graphics", &s.graphics, &s.graphicsSaved, 0, 1);
  SettingIntRead(kSection, "Point_X", &s.pointX, &s.pointXSaved, GetSystemMetrics(SM_XVIRTUALSCREEN),
                 GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(kSection, "Point_Y", &s.pointY, &s.pointYSaved, GetSystemMetrics(SM_YVIRTUALSCREEN),
                 GetSystemMetrics(SM_CYMAXTRACK));
}

void CableWireSortSettingsWrite() {
  CableWireSortSettings& s = CableWireSort();
  SettingIntWrite(kSection, "Graphics", s.graphicsSaved, s.graphics);
  SettingIntWrite(kSection, "Point_X", s.pointXSaved, s.pointX);
  SettingIntWrite(kSection, "Point_Y", s.pointYSaved, s.pointY);
  s.graphicsSaved = s.graphics;
  s.pointXSaved = s.pointX;
  s.pointYSaved = s.pointY;
}

void CoreSignSettingRead() {
  CableWireSortSettings& s = CableWireSort();
  SettingIntRead(kSection, "CoreSign", &s.coreSign, &s.coreSignSaved, 0, 2);
}

void RasterCellWiresPreview(int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return;
  const LineAttrib wire{};
  const LineAttrib bridge{0, 0, 1};
  const int32_t links = Word(2, column, row);
  auto line = [](const LineAttrib& a, double x1, double y1, double x2, double y2) {
    logical::LogicalPageEmitLine(1, a, x1, y1, x2, y2);
  };
  if (links & 2) line(wire, 0, 0, kStub, 0);
  if (Word(2, column - 1, row) != 0) line(wire, -kStub, 0, 0, 0);
  if (links & 1) line(wire, 0, -kStub, 0, 0);
  if (Word(2, column, row - 1) != 0) line(wire, 0, 0, 0, kStub);
  if (links & 4) line(wire, 0, 0, kDiagonal, -kDiagonal);
  if (links & 8) line(wire, 0, 0, kDiagonal, kDiagonal);
  if (column > 0) {
    if (row > 0 && (Word(2, column - 1, row - 1) & 4)) line(wire, -kDiagonal, kDiagonal, 0, 0);
    if (row <= 48 && (Word(2, column - 1, row + 1) & 8)) line(wire, -kDiagonal, -kDiagonal, 0, 0);
  }
  if ((Word(1, column - 1, row) & 2) && (Word(1, column + 1, row) & 2)) line(bridge, -kBridge, 0, kBridge, 0);
  if ((Word(1, column, row - 1) & 2) && (Word(1, column, row + 1) & 2)) line(bridge, 0, -kBridge, 0, kBridge);
}

namespace {

// The view window moved by (dx, dy) and put in force.
void ViewShift(BaseState* base, double dx, double dy) {
  base->ViewRect[0] += dx;
  base->ViewRect[1] += dy;
  base->ViewRect[2] += dx;
  base->ViewRect[3] += dy;
  ViewSet();
}

// The mark drawn with the chosen values where its cell lies: the cell takes them for the
// drawing only and gets its own words back, the page not marked changed by it.
void ChosenMarkDraw(const CoreMarkDirectionState& s, BaseState* base) {
  double x = 0, y = 0;
  GridCellToPoint(s.column, s.row, &x, &y);
  ViewShift(base, x, y);
  int32_t words[4];
  for (int plane = 1; plane <= 4; ++plane) words[plane - 1] = logical::LogicalWord(plane, s.column, s.row);
  const int32_t changed = logical::LogicalPage().changed;
  CoreMarkCell shown = s.mark;
  shown.direction = CoreSignLayoutAt(s.direction, s.column, s.row);
  CoreMarkCellStore(s.column, s.row, CoreMarkCellRead(s.column, s.row), shown);
  logical::LogicalCellRedraw(1, s.column, s.row);
  for (int plane = 1; plane <= 4; ++plane)
    if (int32_t* word = logical::LogicalWordRef(plane, s.column, s.row)) *word = words[plane - 1];
  logical::LogicalPage().changed = changed;
  ViewShift(base, -x, -y);
}

}  // namespace

void SignDirectionPreviewDraw() {
  const CoreMarkDirectionState& s = CoreMarkDirection();
  RasterCellWiresPreview(s.column, s.row);
  BaseState* base = ModuleBaseState();
  if (s.withMark && base && logical::LogicalCellInside(s.column, s.row)) ChosenMarkDraw(s, base);
}

void SignDirectionPreviewPaint(HWND dialog, int32_t controlId) {
  static bool painting = false;
  if (controlId != kPreview || painting) return;
  painting = true;
  HWND control = GetDlgItem(dialog, controlId);
  if (HDC dc = control ? GetDC(control) : nullptr) {
    RECT r{};
    GetClientRect(control, &r);
    double saved[4] = {};
    const double kept =
        PreviewDrawBegin(dc, r.left, r.top, r.right, r.bottom, 1, 1, saved, kPreviewSpan, kPreviewSpan, r.left, r.right);
    // The cell at the centre of the window.
    if (BaseState* base = ModuleBaseState()) ViewShift(base, -kPreviewSpan / 2, -kPreviewSpan / 2);
    SignDirectionPreviewDraw();
    PreviewDrawEnd(kept, saved);
    ReleaseDC(control, dc);
  }
  painting = false;
}

INT_PTR CALLBACK SignDirectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CoreMarkDirectionState& s = CoreMarkDirection();
  switch (message) {
    case WM_INITDIALOG:
      RememberedDirection() = s.direction;
      DirectionRadios(dialog, s.direction);
      return TRUE;
    case WM_DRAWITEM:
      SignDirectionPreviewPaint(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kDirectionHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32103:
        case 32104:
        case 32105:
          s.direction = LOWORD(wParam) == 32103 ? kDirectionAutomatic : LOWORD(wParam) == 32104 ? 0 : 1;
          DirectionRadios(dialog, s.direction);
          InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
          SignDirectionPreviewPaint(dialog, kPreview);
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL:
          s.direction = RememberedDirection();
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kDirectionHelp); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void CoreSignRadioSet(HWND dialog, int32_t coreSign) {
  CheckRadioButton(dialog, 32101, 32103, coreSign == 0 ? 32101 : coreSign == 1 ? 32102 : 32103);
  EnableWindow(GetDlgItem(dialog, kWalkOption), coreSign == 2 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kGraphicsCheck), coreSign == 2 ? TRUE : FALSE);
}

INT_PTR CALLBACK CoreSignSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  CableWireSortSettings& s = CableWireSort();
  switch (message) {
    case WM_INITDIALOG:
      ChosenCoreSign() = s.coreSign;
      CableWireSortSettingsRead();
      ChosenGraphics() = s.graphics;
      CheckDlgButton(dialog, kGraphicsCheck, s.graphics ? BST_CHECKED : BST_UNCHECKED);
      CoreSignRadioSet(dialog, ChosenCoreSign());
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kSettingsHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32101:
        case 32102:
        case 32103:
          ChosenCoreSign() = LOWORD(wParam) - 32101;
          CoreSignRadioSet(dialog, ChosenCoreSign());
          return TRUE;
        case kGraphicsCheck:
          ChosenGraphics() = ChosenGraphics() ? 0 : 1;
          CheckDlgButton(dialog, kGraphicsCheck, ChosenGraphics() ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case IDOK:
          if (ChosenCoreSign() != s.coreSign) {
            s.coreSign = ChosenCoreSign();
            SettingIntWrite(kSection, "CoreSign", s.coreSignSaved, s.coreSign);
            s.coreSignSaved = s.coreSign;
          }
          if (ChosenGraphics() != s.graphics) {
            s.graphics = ChosenGraphics();
            CableWireSortSettingsWrite();
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kSettingsHelp); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace circuit
