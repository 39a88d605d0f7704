// Grid input and orthogonal input: the grid dialog with its favourite spacing lists,
// the orthogonal-point dialog that gives point mode 8 its point, its step settings and
// axis symbol, and the value-list combo boxes they share with the snap settings.
// Command loop layer, beside the point input that runs these dialogs.
#include "grid_dialogs.h"
#include "designation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "coordinates.h"
#include "dialog_place.h"
#include "distance_box.h"
#include "identify.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "user_transform.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"

// Neighbours built in other units; until they are linked into the base their calls do
// nothing.
extern "C" {
}

int32_t OrtoAuto = 0;

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kDialogAlreadyOpen = 121;
constexpr int32_t kZeroStepMessage = 147;
constexpr int32_t kSegmentLengthFormat = 150;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kGridButton = 32135;
constexpr double kMinGrid = 0.001;
constexpr double kDegree = 180 / 3.141592502593994;

void Help(int32_t topic) { PointDialogHelp(topic); }

// The drawing unit as the settings hold it ("mm", "cm", "m ").
std::string UnitText() {
  const DrawingSettings& d = drawbase::Settings();
  return std::string(d.UnitText, strnlen(d.UnitText, sizeof d.UnitText));
}

std::string GridSection() {
  std::string unit = UnitText();
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return "GridDlg-" + unit;
}

const char* UserIni() { return Host()->MainIniPath; }

double TextValue(const char* text) {
  char copy[64] = {};
  std::snprintf(copy, sizeof copy, "%s", text);
  return qv_strtod(copy, nullptr);
}

double ItemValue(double value, bool grid) { return grid ? std::max(value, kMinGrid) : value; }

double DlgValue(HWND dialog, int32_t id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

void SetDlgValue(HWND dialog, int32_t id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(dialog, id, text);
}

void Preview(HWND dialog, int32_t firstId, int32_t secondId, int32_t mode) {
  TypedPointPreview(dialog, firstId, secondId, mode);
}

template <size_t N, size_t M>
bool SpinMessage(HWND dialog, UINT message, LPARAM lParam, const int32_t (&up)[N], const int32_t (&down)[M]) {
  return PointDialogSpinMessage(dialog, message, lParam, up, N, down, M);
}

void MoveCursorTo(const POINT& p) { SetCursorPos(p.x, p.y); }

POINT DialogCentre(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---------------------------------------------------------------------------------
// Grid dialog.

struct GridDialogState {
  double gridX = 0, gridY = 0;
  int32_t shown = 0;
  double stepX = 0.5, stepY = 0.5;
  int32_t yEqX = 0;
  int32_t open = 0;
  int32_t showing = 0;   // the dialog writes a combo itself: its notifications are ours
};
GridDialogState g_Grid;

constexpr int32_t kGridXCombo = 32020, kGridYCombo = 32021;
constexpr int32_t kGridYControls[] = {32021, 32024, 32025, 32037, 32038, 32039, 32040};
constexpr int32_t kGridUp[] = {32022, 32024, 32044, 32045};
constexpr int32_t kGridDown[] = {32023, 32025, 32046, 32047};

void GridShow(HWND dialog, int32_t combo, double value) {
  g_Grid.showing = 1;
  ValueListShow(dialog, combo, value);
  g_Grid.showing = 0;
}

void GridStepsShow(HWND dialog, const char* format) {
  SetDlgValue(dialog, 32042, format, g_Grid.stepX);
  SetDlgValue(dialog, 32043, format, g_Grid.stepY);
}

void GridYControlsEnable(HWND dialog) {
  for (int32_t id : kGridYControls) EnableWindow(GetDlgItem(dialog, id), !g_Grid.yEqX);
}

// After every change of x: y follows when coupled.
void GridXChanged(HWND dialog) {
  if (!g_Grid.yEqX) return;
  g_Grid.gridY = g_Grid.gridX;
  GridShow(dialog, kGridYCombo, g_Grid.gridY);
}

// A new value of x or y from a step, doubling or halving: kept at least 0.001 and shown.
void GridSet(HWND dialog, bool isX, double value) {
  value = std::max(value, kMinGrid);
  (isX ? g_Grid.gridX : g_Grid.gridY) = value;
  GridShow(dialog, isX ? kGridXCombo : kGridYCombo, value);
  if (isX) GridXChanged(dialog);
}

void GridUserState(int32_t mode) {
  UserState_Double("GridDlg", "Grid_DX", "%5.3f", 0.5, &g_Grid.stepX, mode, 0.001, 2e7);
  UserState_Double("GridDlg", "Grid_DY", "%5.3f", 0.5, &g_Grid.stepY, mode, 0.001, 2e7);
  UserState_Flag("GridDlg", "GridYeqX", '-', &g_Grid.yEqX, mode, 1);
}

void GridInit(HWND dialog) {
  const BaseState& s = State();
  g_Grid.gridX = std::max(+s.GridStepX, kMinGrid);
  g_Grid.gridY = std::max(+s.GridStepY, kMinGrid);
  g_Grid.shown = s.GridOn;
  g_Grid.yEqX = 0;
  GridUserState(0);
  g_Grid.yEqX &= 1;
  GridYControlsEnable(dialog);
  const std::string section = GridSection();
  g_Grid.showing = 1;
  ValueListShow(dialog, kGridXCombo, g_Grid.gridX);
  ValueListLoad(dialog, kGridXCombo, section.c_str(), true);
  ValueListCopy(dialog, kGridXCombo, kGridYCombo, g_Grid.gridY);
  g_Grid.showing = 0;
  GridStepsShow(dialog, "%5.3f");
  CheckDlgButton(dialog, 32027, g_Grid.shown ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32041, g_Grid.yEqX ? BST_CHECKED : BST_UNCHECKED);

  PointInputState& pi = PointInput();
  HWND work = WorkAreaWindow();
  if (pi.DlgPlacement == 2) {
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT corner{0, 0};
    DialogBoxPontraIgazit(dialog, &corner, &cursor, &Host()->WorkAreaRect);
  } else if (pi.DlgPlacement != 1) {
    DialogBoxKozepre(work, dialog);
  }
  pi.DlgPlacement = 0;
  MoveCursorTo(DialogCentre(dialog));
}

void GridCombo(HWND dialog, int32_t id, int32_t code) {
  if (g_Grid.showing) return;
  const bool isX = id == kGridXCombo;
  double& target = isX ? g_Grid.gridX : g_Grid.gridY;
  double value = 0;
  switch (code) {
    case CBN_SELCHANGE:
      if (!ValueListSelected(dialog, id, &value)) return;
      target = std::max(value, kMinGrid);
      break;
    case CBN_EDITCHANGE:
      target = std::max(ValueListEdit(dialog, id), kMinGrid);
      break;
    case CBN_SELENDCANCEL:
    case CBN_KILLFOCUS:
      GridShow(dialog, id, target);
      return;
    default:
      return;
  }
  if (isX) GridXChanged(dialog);
}

void GridListEdit(HWND dialog, int32_t combo, bool add) {
  const double value = combo == kGridXCombo ? g_Grid.gridX : g_Grid.gridY;
  g_Grid.showing = 1;
  ValueListShow(dialog, combo, value);
  if (add)
    ValueListAdd(dialog, combo, true);
  else
    ValueListRemove(dialog, combo, true);
  const int32_t other = combo == kGridXCombo ? kGridYCombo : kGridXCombo;
  ValueListCopy(dialog, combo, other, other == kGridXCombo ? g_Grid.gridX : g_Grid.gridY);
  g_Grid.showing = 0;
}

void GridStepFromField(HWND dialog, int32_t id) {
  double& step = id == 32042 ? g_Grid.stepX : g_Grid.stepY;
  step = std::max(DlgValue(dialog, id), kMinGrid);
}

void GridStepSpin(HWND dialog, double& step, double delta) {
  step += delta;
  if (step < kMinGrid) step = 0.5;
  GridStepsShow(dialog, "%9.3f");
}

void GridOk(HWND dialog) {
  BaseState& s = State();
  s.GridOn = g_Grid.shown;
  s.GridStepX = g_Grid.gridX;
  s.GridStepY = g_Grid.gridY;
  GridUserState(1);
  ValueListSave(dialog, kGridXCombo, GridSection().c_str(), true);
  EndDialog(dialog, IDOK);
}

void GridCommand(HWND dialog, int32_t id, int32_t code) {
  switch (id) {
    case kGridXCombo:
    case kGridYCombo: GridCombo(dialog, id, code); return;
    case 32022: GridSet(dialog, true, g_Grid.gridX + g_Grid.stepX); return;
    case 32023: GridSet(dialog, true, g_Grid.gridX - g_Grid.stepX); return;
    case 32024: GridSet(dialog, false, g_Grid.gridY + g_Grid.stepY); return;
    case 32025: GridSet(dialog, false, g_Grid.gridY - g_Grid.stepY); return;
    case 32035: GridSet(dialog, true, g_Grid.gridX * 2); return;
    case 32036: GridSet(dialog, true, g_Grid.gridX * 0.5); return;
    case 32039: GridSet(dialog, false, g_Grid.gridY * 2); return;
    case 32040: GridSet(dialog, false, g_Grid.gridY * 0.5); return;
    case 32033: GridListEdit(dialog, kGridXCombo, false); return;
    case 32034: GridListEdit(dialog, kGridXCombo, true); return;
    case 32037: GridListEdit(dialog, kGridYCombo, false); return;
    case 32038: GridListEdit(dialog, kGridYCombo, true); return;
    case 32041:
      g_Grid.yEqX = IsDlgButtonChecked(dialog, 32041) == BST_CHECKED;
      GridYControlsEnable(dialog);
      GridXChanged(dialog);
      return;
    case 32027: g_Grid.shown = IsDlgButtonChecked(dialog, 32027) == BST_CHECKED; return;
    case 32042:
    case 32043:
      if (code == EN_KILLFOCUS) GridStepFromField(dialog, id);
      return;
    case 32044: GridStepSpin(dialog, g_Grid.stepX, 0.5); return;
    case 32045: GridStepSpin(dialog, g_Grid.stepY, 0.5); return;
    case 32046: GridStepSpin(dialog, g_Grid.stepX, -0.5); return;
    case 32047: GridStepSpin(dialog, g_Grid.stepY, -0.5); return;
    case IDOK: GridOk(dialog); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelpButton: Help(107); return;
    default: return;
  }
}

// ---------------------------------------------------------------------------------
// Step settings dialog.

struct StepSettings {
  double stepX, stepY;
  int32_t iniMod, big, lastPlace;
};
StepSettings g_Steps;

constexpr int32_t kStepUp[] = {2152, 2153};
constexpr int32_t kStepDown[] = {2154, 2155};

void StepsShow(HWND dialog) {
  SetDlgValue(dialog, 2150, "%5.4f", g_Steps.stepX);
  SetDlgValue(dialog, 2151, "%5.4f", g_Steps.stepY);
}

void StepsInit(HWND dialog) {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  g_Steps = StepSettings{v.LepTavX, v.LepTavY, v.OrtoIniMod, v.OrtoDlgBig & 1, v.OrtoDlgPozVez & 1};
  g_Steps.iniMod = std::clamp(g_Steps.iniMod, 0, 2);
  StepsShow(dialog);
  CheckRadioButton(dialog, 2156, 2158, 2156 + g_Steps.iniMod);
  CheckRadioButton(dialog, 2159, 2160, 2159 + g_Steps.big);
  CheckRadioButton(dialog, 2161, 2162, 2161 + g_Steps.lastPlace);
  DialogBoxKozepre(WorkAreaWindow(), dialog);
}

void StepsOk(HWND dialog) {
  // A field still being typed in counts as left.
  g_Steps.stepX = std::fabs(DlgValue(dialog, 2150));
  g_Steps.stepY = std::fabs(DlgValue(dialog, 2151));
  if (g_Steps.stepX == 0 || g_Steps.stepY == 0) {
    BoxMessageHwnd(dialog, kZeroStepMessage);
    return;
  }
  drawbase::UserStateValues& v = drawbase::UserValues();
  v.LepTavX = g_Steps.stepX;
  v.LepTavY = g_Steps.stepY;
  v.OrtoIniMod = g_Steps.iniMod;
  v.OrtoDlgBig = g_Steps.big;
  v.OrtoDlgPozVez = g_Steps.lastPlace;
  EndDialog(dialog, IDOK);
}

void StepsCommand(HWND dialog, int32_t id, int32_t code) {
  switch (id) {
    case 2150:
    case 2151:
      if (code == EN_KILLFOCUS) (id == 2150 ? g_Steps.stepX : g_Steps.stepY) = std::fabs(DlgValue(dialog, id));
      return;
    case 2152: g_Steps.stepX += 0.5; StepsShow(dialog); return;
    case 2153: g_Steps.stepY += 0.5; StepsShow(dialog); return;
    case 2154: if (g_Steps.stepX > 0.5) g_Steps.stepX -= 0.5; StepsShow(dialog); return;
    case 2155: if (g_Steps.stepY > 0.5) g_Steps.stepY -= 0.5; StepsShow(dialog); return;
    case 2156: case 2157: case 2158: g_Steps.iniMod = id - 2156; return;
    case 2159: case 2160: g_Steps.big = id - 2159; return;
    case 2161: case 2162: g_Steps.lastPlace = id - 2161; return;
    case IDOK: StepsOk(dialog); return;
    case IDCANCEL:
      OrtoInput().OrtoDirect = 0;
      EndDialog(dialog, IDCANCEL);
      return;
    case kHelpButton: Help(109); return;
    default: return;
  }
}

// ---------------------------------------------------------------------------------
// Orthogonal-point dialog.

OrtoInputState g_Orto{};

struct OrtoDialogState {
  double offset[2] = {};
  int32_t initializing = 0;
};
OrtoDialogState g_OrtoDlg;

constexpr int32_t kOrtoUp[] = {2140, 2141, 2142, 2143, 2144};
constexpr int32_t kOrtoDown[] = {2145, 2146, 2147, 2148, 2149};

void OrtoOffsetsShow(HWND dialog) {
  SetDlgValue(dialog, 2132, "%5.4f", g_OrtoDlg.offset[0]);
  SetDlgValue(dialog, 2133, "%5.4f", g_OrtoDlg.offset[1]);
}

void OrtoPlace(HWND dialog) {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  PointDialogPlace(dialog, v.OrtoDlgPozVez & 1, POINT{v.OrtoDlgUtolsoPozX, v.OrtoDlgUtolsoPozY}, 100,
                   g_Orto.CursorOffset, 0);
}

void OrtoInit(HWND dialog) {
  g_OrtoDlg.initializing = 1;
  drawbase::DialogButtonIconSet(dialog, 2135, "LeptavIcon");
  drawbase::UserStateValues& v = drawbase::UserValues();
  if (v.LepTavX <= 0) v.LepTavX = 0.1;
  if (v.LepTavY <= 0) v.LepTavY = 0.1;
  switch (v.OrtoIniMod) {
    case 1: g_OrtoDlg.offset[0] = g_OrtoDlg.offset[1] = 0; break;
    case 2: g_OrtoDlg.offset[0] = v.OrtoUPontRelX; g_OrtoDlg.offset[1] = v.OrtoUPontRelY; break;
    default: g_OrtoDlg.offset[0] = v.LepTavX; g_OrtoDlg.offset[1] = v.LepTavY; break;
  }
  OrtoOffsetsShow(dialog);
  char text[128];
  std::snprintf(text, sizeof text, "(%5.2f;%5.2f)", g_Orto.OrtoBase[0], g_Orto.OrtoBase[1]);
  SetDlgItemTextA(dialog, 2130, text);
  const double angle = std::atan2(g_Orto.OrtoDir[1], g_Orto.OrtoDir[0]) * kDegree;
  SetDlgValue(dialog, 2131, "%5.4f", angle);
  drawbase::UserValues().BlokkRotation = angle;
  drawbase::UserValues().BlokkRotationNegated = -angle;
  char format[64] = {};
  LoadStringA(Host()->BaseResourceInstance, kSegmentLengthFormat, format, sizeof format);
  if (!format[0]) std::snprintf(format, sizeof format, "%s", "%.4f ");
  std::snprintf(text, sizeof text, format, g_Orto.OrtoLength);
  const std::string length = std::string(text) + UnitText();
  SetDlgItemTextA(dialog, 2163, length.c_str());
  OrtoPlace(dialog);
  OrtoAxisSymbol(1, 0);
  Preview(dialog, 2132, 2133, 2);
  g_OrtoDlg.initializing = 0;
}

void OrtoLeave(HWND dialog) {
  Preview(dialog, 2132, 2133, 4);
  OrtoAxisSymbol(0, 1);
}

void OrtoSavePosition(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  drawbase::UserStateValues& v = drawbase::UserValues();
  v.OrtoDlgUtolsoPozX = r.left;
  v.OrtoDlgUtolsoPozY = r.top;
}

// OK and the continue button: the offsets typed are taken even when their field still
// has the focus.
void OrtoAccept(HWND dialog, int32_t direct, INT_PTR result) {
  g_OrtoDlg.offset[0] = DlgValue(dialog, 2132);
  g_OrtoDlg.offset[1] = DlgValue(dialog, 2133);
  g_Orto.OrtoDirect = direct;
  drawbase::UserStateValues& v = drawbase::UserValues();
  v.OrtoUPontRelX = g_OrtoDlg.offset[0];
  v.OrtoUPontRelY = g_OrtoDlg.offset[1];
  DialogCursorOffset(dialog, &g_Orto.CursorOffset);
  OrtoSavePosition(dialog);
  OrtoLeave(dialog);
  EndDialog(dialog, result);
}

void OrtoStep(HWND dialog, int32_t axis, double sign) {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  g_OrtoDlg.offset[axis] += sign * (axis == 0 ? v.LepTavX : v.LepTavY);
  OrtoOffsetsShow(dialog);
}

void OrtoCommand(HWND dialog, int32_t id, int32_t code) {
  switch (id) {
    case 2132:
    case 2133:
      if (code == EN_KILLFOCUS) g_OrtoDlg.offset[id - 2132] = DlgValue(dialog, id);
      if (code == EN_CHANGE && !g_OrtoDlg.initializing) Preview(dialog, 2132, 2133, 6);
      return;
    case 2140: OrtoStep(dialog, 0, 1); return;
    case 2141: OrtoStep(dialog, 1, 1); return;
    case 2148: OrtoStep(dialog, 0, -1); return;
    case 2149: OrtoStep(dialog, 1, -1); return;
    case 2134:
      g_OrtoDlg.offset[0] = g_OrtoDlg.offset[1] = 0;
      OrtoOffsetsShow(dialog);
      return;
    case IDOK: OrtoAccept(dialog, 0, IDOK); return;
    case 2136:
      if (GetFocus() == GetDlgItem(dialog, 2132)) {
        HWND next = GetDlgItem(dialog, 2133);
        SetFocus(next);
        SendMessageA(next, EM_SETSEL, 0, -1);
        return;
      }
      OrtoAccept(dialog, 1, 2136);
      return;
    case 2135:
      DialogCursorOffset(dialog, &g_Orto.CursorOffset);
      OrtoLeave(dialog);
      DialogBoxParamA(Host()->BaseResourceInstance, "OrtoPontBeallitDlgBox", dialog, OrtoPontBeallitDlgProc, 0);
      g_Orto.OrtoDirect = 1;
      OrtoSavePosition(dialog);
      EndDialog(dialog, 2135);
      return;
    case IDCANCEL:
      DialogCursorOffset(dialog, &g_Orto.CursorOffset);
      g_Orto.OrtoDirect = 0;
      OrtoLeave(dialog);
      OrtoSavePosition(dialog);
      EndDialog(dialog, IDCANCEL);
      return;
    case kHelpButton: Help(110); return;
    default: return;
  }
}

void OrtoMoved(HWND dialog) {
  if (g_OrtoDlg.initializing || !WorkAreaIsMain()) return;
  Preview(dialog, 2132, 2133, 4);
  OrtoAxisSymbol(0, 1);
  OrtoAxisSymbol(1, 0);
  Preview(dialog, 2132, 2133, 2);
}

// ---------------------------------------------------------------------------------
// Axis symbol.

// The pixel of a local point of the symbol: x along the direction, y to its left.
POINT AxisPixel(const double* base, const double* u, double lx, double ly) {
  const double x = base[0] + lx * u[0] - ly * u[1];
  const double y = base[1] + lx * u[1] + ly * u[0];
  return POINT{static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(-y + 0.5))};
}

void AxisDraw() {
  const BaseState& s = State();
  const double* b = g_Orto.OrtoBase;
  if (b[0] < s.ViewRect[0] || b[0] > s.ViewRect[2] || b[1] < s.ViewRect[1] || b[1] > s.ViewRect[3]) return;
  double px = 0, py = 0, qx = 0, qy = 0;
  const double tip[2] = {b[0] + g_Orto.OrtoDir[0], b[1] + g_Orto.OrtoDir[1]};
  UserToScreenExact(&b[0], &b[1], &px, &py);
  UserToScreenExact(&tip[0], &tip[1], &qx, &qy);
  const RECT area = Host()->CursorClipRect;
  const POINT basePixel{static_cast<LONG>(std::floor(px + 0.5)), static_cast<LONG>(std::floor(py + 0.5))};
  if (basePixel.x < area.left || basePixel.x >= area.right || basePixel.y < area.top || basePixel.y >= area.bottom)
    return;
  // Screen y runs downward; the symbol's y runs upward.
  double u[2] = {qx - px, -(qy - py)};
  const double len = std::hypot(u[0], u[1]);
  if (len <= 0) return;
  u[0] /= len;
  u[1] /= len;
  const double origin[2] = {px, -py};
  const double shapes[3][3][2] = {{{0, 15}, {0, 0}, {35, 0}}, {{29, 3}, {35, 0}, {29, -3}}, {{3, 9}, {0, 15}, {-3, 9}}};
  HWND window = WorkAreaWindow();
  HDC dc = GetDC(window);
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const struct { int width; COLORREF colour; } passes[2] = {{5, RGB(0, 0, 0)}, {1, RGB(255, 255, 255)}};
  for (const auto& pass : passes) {
    HPEN pen = CreatePen(PS_SOLID, pass.width, pass.colour);
    HGDIOBJ old = SelectObject(dc, pen);
    for (const auto& shape : shapes) {
      POINT pts[3];
      for (int i = 0; i < 3; ++i) pts[i] = AxisPixel(origin, u, shape[i][0], shape[i][1]);
      Polyline(dc, pts, 3);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  SetROP2(dc, oldRop);
  ReleaseDC(window, dc);
}

}  // namespace

OrtoInputState& OrtoInput() { return g_Orto; }

void PointDialogHelp(int32_t topic) { drawbase::HelpTopicShow("ReveRozara", topic); }

void WorkAreaRefresh() {
  RajzFrissitVirtKeprol();
  DesignationWindowRedraw();
}

bool PointDialogSpinMessage(HWND dialog, UINT message, LPARAM lParam, const int32_t* up, int32_t upCount,
                            const int32_t* down, int32_t downCount) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(item->CtlID);
      const int32_t direction = std::find(up, up + upCount, id) != up + upCount         ? 1
                                : std::find(down, down + downCount, id) != down + downCount ? 2
                                                                                           : 0;
      if (direction == 0) return false;
      CheckIncrementButton(item, direction, dialog);
      return true;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return true;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return false;
    default:
      return false;
  }
}

void PointDialogPlace(HWND dialog, bool atLast, POINT last, int32_t gap, POINT cursorOffset,
                      int32_t fallbackControl) {
  if (atLast) {
    const POINT corner{0, 0};
    DialogBoxPontraIgazit(dialog, &corner, &last, &Host()->WorkAreaRect);
  } else {
    POINT cursor{};
    GetCursorPos(&cursor);
    const int32_t gaps[2] = {gap, gap};
    DialogBoxPontMelleIgazit(dialog, &cursor, gaps, nullptr);
  }
  RECT r{};
  GetWindowRect(dialog, &r);
  if (cursorOffset.x != 0 && cursorOffset.y != 0) {
    MoveCursorTo(POINT{r.left + cursorOffset.x, r.top + cursorOffset.y});
    return;
  }
  if (fallbackControl) GetWindowRect(GetDlgItem(dialog, fallbackControl), &r);
  MoveCursorTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void OrtoPointOf(double along, double across, double* out) {
  const double offsets[2] = {along, across};
  UserPointTransz_2D(g_Orto.OrtoBase, g_Orto.OrtoDir, offsets, out);
}

bool OrtoPointInput() {
  PointInputState& pi = PointInput();
  OrtoAuto = 0;
  if (!g_Orto.OrtoDirect) {
    if (SnapPointSearch(8) != 0) return false;
    const drawcmd::SnapDirection& d = drawcmd::LastSnapDirection();
    g_Orto.OrtoBase[0] = d.end[0];
    g_Orto.OrtoBase[1] = d.end[1];
    g_Orto.OrtoDir[0] = d.unit[0];
    g_Orto.OrtoDir[1] = d.unit[1];
    g_Orto.OrtoLength = d.length;
  }
  const char* name = (drawbase::UserValues().OrtoDlgBig & 1) ? "OrtoPontMegadDlgBox_Ref" : "OrtoPontMegadDlgBox";
  pi.DialogOpen = 1;
  PointRubberUpdate(4);
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, name, WorkAreaWindow(), OrtoPontMegadDlgProc, 0);
  pi.DialogOpen = 0;
  PointRubberUpdate(2);
  if (g_Orto.OrtoDirect) OrtoAuto = 1;
  if (result == IDCANCEL || result == 2135 || result < 0) return false;
  OrtoPointOf(g_OrtoDlg.offset[0], g_OrtoDlg.offset[1], pi.ComputedPoint);
  pi.PointResult = POINT_RESULT_COMPUTED;
  return true;
}

void DialogCursorOffset(HWND dialog, POINT* out) {
  *out = POINT{0, 0};
  RECT r{};
  POINT cursor{};
  if (!GetWindowRect(dialog, &r) || !GetCursorPos(&cursor)) return;
  if (cursor.x < r.left || cursor.x >= r.right || cursor.y < r.top || cursor.y >= r.bottom) return;
  *out = POINT{cursor.x - r.left, cursor.y - r.top};
}

// ---------------------------------------------------------------------------------
// Value lists.

void ValueListItemText(double value, char* out, int32_t size) {
  char number[64];
  std::snprintf(number, sizeof number, "%08.3f", value);
  const char* point = std::strchr(number, '.');
  const ptrdiff_t unitsDigit = point ? point - number - 1 : 0;
  for (ptrdiff_t i = 0; i < unitsDigit && number[i] == '0'; ++i) number[i] = ' ';
  std::snprintf(out, static_cast<size_t>(size), "%s %s", number, UnitText().c_str());
}

bool ValueListSelected(HWND dialog, int32_t comboId, double* value) {
  HWND combo = GetDlgItem(dialog, comboId);
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return false;
  char text[128] = {};
  if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= static_cast<LRESULT>(sizeof text))
    return false;
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  *value = TextValue(text);
  return true;
}

double ValueListEdit(HWND dialog, int32_t comboId) {
  char text[128] = {};
  GetDlgItemTextA(dialog, comboId, text, sizeof text);
  return TextValue(text);
}

void ValueListShow(HWND dialog, int32_t comboId, double value) {
  char text[128];
  std::snprintf(text, sizeof text, "%5.3f %s", value, UnitText().c_str());
  SetDlgItemTextA(dialog, comboId, text);
}

namespace {

LRESULT ItemIndex(HWND combo, const char* text) {
  return SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

void AddItem(HWND combo, double value) {
  char text[128];
  ValueListItemText(value, text, sizeof text);
  if (ItemIndex(combo, text) < 0) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

void ValueListAdd(HWND dialog, int32_t comboId, bool grid) {
  HWND combo = GetDlgItem(dialog, comboId);
  const double value = ItemValue(ValueListEdit(dialog, comboId), grid);
  char text[128];
  ValueListItemText(value, text, sizeof text);
  if (ItemIndex(combo, text) >= 0) {
    MessageBeep(0);
    return;
  }
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void ValueListRemove(HWND dialog, int32_t comboId, bool grid) {
  HWND combo = GetDlgItem(dialog, comboId);
  const double value = ItemValue(ValueListEdit(dialog, comboId), grid);
  char text[128];
  ValueListItemText(value, text, sizeof text);
  const LRESULT index = ItemIndex(combo, text);
  if (index < 0) {
    MessageBeep(0);
    return;
  }
  SendMessageA(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  ValueListShow(dialog, comboId, value);
}

void ValueListLoad(HWND dialog, int32_t comboId, const char* section, bool grid) {
  HWND combo = GetDlgItem(dialog, comboId);
  const double current = ValueListEdit(dialog, comboId);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  ValueListShow(dialog, comboId, current);
  for (int32_t i = 0;; ++i) {
    char key[32], text[64] = {};
    std::snprintf(key, sizeof key, grid ? "GridSize-%i" : "Data%i", i);
    GetPrivateProfileStringA(section, key, "-1", text, sizeof text, UserIni());
    if (std::strcmp(text, "-1") == 0) break;
    AddItem(combo, ItemValue(TextValue(text), grid));
  }
}

void ValueListCopy(HWND dialog, int32_t fromId, int32_t toId, double toValue) {
  HWND from = GetDlgItem(dialog, fromId), to = GetDlgItem(dialog, toId);
  SendMessageA(to, CB_RESETCONTENT, 0, 0);
  const LRESULT count = SendMessageA(from, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[128] = {};
    if (SendMessageA(from, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof text)) continue;
    SendMessageA(from, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    SendMessageA(to, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  ValueListShow(dialog, toId, toValue);
}

void ValueListSave(HWND dialog, int32_t comboId, const char* section, bool grid) {
  HWND combo = GetDlgItem(dialog, comboId);
  if (grid) WritePrivateProfileStringA(section, nullptr, nullptr, UserIni());
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[128] = {};
    if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof text)) continue;
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (!grid && !text[0]) break;
    char key[32], value[64];
    std::snprintf(key, sizeof key, grid ? "GridSize-%i" : "Data%i", static_cast<int>(i));
    std::snprintf(value, sizeof value, grid ? "%5.3f " : "%5.3f", TextValue(text));
    WritePrivateProfileStringA(section, key, value, UserIni());
  }
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK GridInputModBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SpinMessage(dialog, message, lParam, kGridUp, kGridDown)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: GridInit(dialog); return TRUE;
    case WM_COMMAND: GridCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: Help(107); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t GridInputModOpen(HWND owner) {
  if (g_Grid.open) {
    BoxMessage(kDialogAlreadyOpen);
    return 0;
  }
  g_Grid.open = 1;
  PressedToolBar(kGridButton);
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "GridInputModBox", owner, GridInputModBox, 0);
  EnabledToolBarExact(kGridButton);
  g_Grid.open = 0;
  BaseState& s = State();
  if (result == IDOK && s.PointMod != 4) {
    s.PointMod = 1;
    PointInput().SavedPointMod = 1;
  }
  return static_cast<int32_t>(result);
}

TARVO_EXPORT INT_PTR CALLBACK OrtoPontBeallitDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SpinMessage(dialog, message, lParam, kStepUp, kStepDown)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: StepsInit(dialog); return TRUE;
    case WM_COMMAND: StepsCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: Help(109); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT INT_PTR CALLBACK OrtoPontMegadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SpinMessage(dialog, message, lParam, kOrtoUp, kOrtoDown)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: OrtoInit(dialog); return TRUE;
    case WM_COMMAND: OrtoCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_MOVE: OrtoMoved(dialog); return FALSE;
    case WM_HELP: Help(110); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT drawcmd::OrtoInputState* OrtoInputStateRecord(void) { return &g_Orto; }

TARVO_EXPORT void OrtoAxisSymbol(int32_t show, int32_t refresh) {
  if ((show != 0) == (g_Orto.AxisShown != 0)) return;
  g_Orto.AxisShown = show != 0;
  if (show) {
    AxisDraw();
    return;
  }
  if (refresh) {
    WorkAreaRefresh();
    return;
  }
  const RECT area = Host()->CursorClipRect;
  InvalidateRect(Host()->MainWindowHandle, &area, TRUE);
}
