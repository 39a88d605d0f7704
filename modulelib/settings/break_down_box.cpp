// The break-down and construction settings box.
#include "settings/break_down_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings/compare_project_pick.h"
#include "settings/plan_nature_box.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kName = 2002;
constexpr int kPick = 1617;
constexpr int kOutline = 32102;
constexpr int kCrossLines = 32114;
constexpr int kSameDevice = 32115;
constexpr int kChangeOff = 32105;
constexpr int kChangeOn = 32106;
constexpr int kLongLabel = 32107;
constexpr int kLong = 32108;
constexpr int kRail = 32109;
constexpr int kRailFitting = 32110;
constexpr int kShortCut = 32111;
constexpr int kShortCutFitting = 32112;
constexpr int kBrushSample = 32201, kBrushButton = 32301;
constexpr int kLineSample = 32202, kLineButton = 32302;
constexpr int kCrossSample = 32214, kCrossButton = 32314;
constexpr int kPreviews[3] = {1673, 32130, 32120};
constexpr int32_t kBreakDownHelp = 128;
constexpr int32_t kConstructionHelp = 129;
constexpr int kTitleBreakDown = 5005;
constexpr int kTitleConstruction = 5006;

struct Distance {
  int edit, up, down;
  double PlanNatureMethod::*value;
  double minimum, maximum;
  int preview;
};
constexpr Distance kDistances[] = {
    {32103, 32203, 32303, &PlanNatureMethod::Elem, 0, 10, 1673},
    {32104, 32204, 32304, &PlanNatureMethod::Wire, 0, 10, 1673},
    {32113, 32213, 32313, &PlanNatureMethod::Dispozition, 0, 10, 32130},
    {kLong, 32208, 32308, &PlanNatureMethod::Long, 10, 100, 0},
};
constexpr double kStep = 0.1;

struct BoxState {
  PlanNatureMethod edited{};
  PlanNatureMethod entry{};
  SettingsAttribLoan loan;
  HBRUSH white = nullptr;
  bool showing = false;
  int mode = 0;
  // Where the compare project is chosen: the shared picker, or a module's own.
  INT_PTR (*pick)(HWND owner, char* name) = CompareProjectPick;
};
BoxState g_box;

PlanNatureMethod& M() { return g_box.edited; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Repaint(HWND dialog, int id) { InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE); }

bool Counts(const Distance& d) { return d.value != &PlanNatureMethod::Long || M().Change == 1; }

// The record is packed: its doubles are copied, never read through a misaligned pointer.
double ValueOf(const Distance& x) {
  double v;
  std::memcpy(&v, &(M().*x.value), sizeof v);
  return v;
}
void ValueSet(const Distance& x, double v) { std::memcpy(&(M().*x.value), &v, sizeof v); }

void DistanceShow(HWND dialog, const Distance& d) {
  g_box.showing = true;
  char text[32] = "";
  if (Counts(d)) std::snprintf(text, sizeof text, "%.2f [mm]", ValueOf(d));
  SetDlgItemTextA(dialog, d.edit, text);
  g_box.showing = false;
  const double v = ValueOf(d);
  Enable(dialog, d.up, Counts(d) && v < d.maximum);
  Enable(dialog, d.down, Counts(d) && v > d.minimum);
}

void OkEnable(HWND dialog) {
  Enable(dialog, IDOK, SettingsProjectWritable() && std::memcmp(&g_box.edited, &g_box.entry, sizeof g_box.edited) != 0);
}

void BreakDownControlsShow(HWND dialog) {
  const PlanNatureMethod& m = M();
  SetDlgItemTextA(dialog, kName, std::string(m.CompareProject, strnlen(m.CompareProject, sizeof m.CompareProject)).c_str());
  Check(dialog, kOutline, (m.Mode & 0x1) != 0);
  Enable(dialog, kLineSample, (m.Mode & 0x1) != 0);
  Enable(dialog, kLineButton, (m.Mode & 0x1) != 0);
  Check(dialog, kCrossLines, (m.Mode & 0x2) != 0);
  Enable(dialog, kCrossSample, (m.Mode & 0x2) != 0);
  Enable(dialog, kCrossButton, (m.Mode & 0x2) != 0);
  Check(dialog, kSameDevice, m.SameDevice != 0);
  for (const Distance& d : kDistances) DistanceShow(dialog, d);
  CheckRadioButton(dialog, kChangeOff, kChangeOn, m.Change == 1 ? kChangeOn : kChangeOff);
  Enable(dialog, kLongLabel, m.Change == 1);
  Enable(dialog, kLong, m.Change == 1);
  Check(dialog, kRail, m.Rail != 0);
  Enable(dialog, kRailFitting, m.Rail != 0);
  Check(dialog, kRailFitting, m.Rail != 0 && m.RailFitting != 0);
  Check(dialog, kShortCut, m.ShortCut != 0);
  Enable(dialog, kShortCutFitting, m.ShortCut != 0);
  Check(dialog, kShortCutFitting, m.ShortCut != 0 && m.ShortCutFitting != 0);
  for (int id : {kBrushSample, kLineSample, kCrossSample}) Repaint(dialog, id);
  for (int id : kPreviews) Repaint(dialog, id);
  OkEnable(dialog);
}

void Toggle(uint8_t& flag) { flag = flag ? 0 : 1; }

void AttribEdit(HWND dialog, SettingsAttribKind kind, uint8_t* at, int32_t modeBit, int sample) {
  if (modeBit && !(M().Mode & modeBit)) {
    MessageBeep(MB_OK);
    return;
  }
  if (!SettingsAttribEdit(g_box.loan, dialog, kind, at)) return;
  Repaint(dialog, sample);
  for (int id : kPreviews) Repaint(dialog, id);
  OkEnable(dialog);
}

void DistanceChanged(HWND dialog, const Distance& d) {
  if (g_box.showing || !Counts(d)) return;
  char text[31] = "";
  GetDlgItemTextA(dialog, d.edit, text, sizeof text);
  if (text[0] == ' ' || !text[0]) return;
  const double value = std::atof(text);
  if (value != ValueOf(d)) ValueSet(d, value);
  const double v = ValueOf(d);
  Enable(dialog, d.up, v < d.maximum);
  Enable(dialog, d.down, v > d.minimum);
  if (d.preview) Repaint(dialog, d.preview);
  OkEnable(dialog);
}

void DistanceLeft(HWND dialog, const Distance& d) {
  if (!Counts(d)) return;
  const double v = ValueOf(d);
  const double held = BreakDownDistanceHeld(v, d.minimum, d.maximum);
  if (held == v) return;
  MessageBeep(MB_OK);
  ValueSet(d, held);
  DistanceShow(dialog, d);
  if (d.preview) Repaint(dialog, d.preview);
  OkEnable(dialog);
}

void Spin(HWND dialog, const Distance& d, int direction) {
  const double v = ValueOf(d);
  const double next = SettingsRealStep(v, kStep, d.minimum, d.maximum, direction);
  if (!Counts(d) || next == v) {
    MessageBeep(MB_OK);
    return;
  }
  ValueSet(d, std::round(next * 1000.0) / 1000.0);
  DistanceShow(dialog, d);
  if (d.preview) Repaint(dialog, d.preview);
  OkEnable(dialog);
}

bool Command(HWND dialog, int id, int code) {
  PlanNatureMethod& m = M();
  for (const Distance& d : kDistances) {
    if (id == d.edit) {
      if (code == EN_CHANGE) DistanceChanged(dialog, d);
      if (code == EN_KILLFOCUS) DistanceLeft(dialog, d);
      return true;
    }
    if (id == d.up) return Spin(dialog, d, 1), true;
    if (id == d.down) return Spin(dialog, d, -1), true;
  }
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kPick:
      if (g_box.pick(dialog, m.CompareProject)) BreakDownControlsShow(dialog);
      return true;
    case kOutline: m.Mode ^= 0x1; break;
    case kCrossLines: m.Mode ^= 0x2; break;
    case kRail: Toggle(m.Rail); break;
    case kShortCut: Toggle(m.ShortCut); break;
    case kRailFitting:
      if (m.Rail) Toggle(m.RailFitting);
      break;
    case kShortCutFitting:
      if (m.ShortCut) Toggle(m.ShortCutFitting);
      break;
    case kSameDevice: Toggle(m.SameDevice); break;
    case kChangeOff: m.Change = 0; break;
    case kChangeOn: m.Change = 1; break;
    // The samples are notifying statics, which also tell of being enabled and disabled:
    // only a click opens their dialog.
    case kBrushSample:
    case kBrushButton:
      if (code == BN_CLICKED) AttribEdit(dialog, kSettingsFillAttrib, reinterpret_cast<uint8_t*>(&m.Brush), 0, kBrushSample);
      return true;
    case kLineSample:
    case kLineButton:
      if (code == BN_CLICKED) AttribEdit(dialog, kSettingsLineAttrib, reinterpret_cast<uint8_t*>(&m.Line), 0x1, kLineSample);
      return true;
    case kCrossSample:
    case kCrossButton:
      if (code == BN_CLICKED)
        AttribEdit(dialog, kSettingsLineAttrib, reinterpret_cast<uint8_t*>(&m.CrossLine), 0x2, kCrossSample);
      return true;
    case kSettingsHelp: SettingsBoxHelp(g_box.mode == 1 ? kBreakDownHelp : kConstructionHelp); return true;
    default: return false;
  }
  BreakDownControlsShow(dialog);
  return true;
}

// The previews' scenes: the settings record's plan graphics, the database display
// settings' device texts, and the block's marking around them, in millimetres.
constexpr int kDatabaseStateBytes = 955;

template <typename T>
T MainAt(int32_t offset) {
  return SettingsRecordGet<T>(offset);
}

TextAttrib DatabaseText(size_t offset) {
  static std::vector<uint8_t> record;
  if (record.empty()) {
    record.assign(kDatabaseStateBytes, 0);
    LoadDataBaseState(FieldProject().dataDirectory, record.data());
  }
  TextAttrib text;
  std::memcpy(&text, record.data() + offset, sizeof text);
  return text;
}

void Polyline(const LineAttrib& line, std::initializer_list<double> points) {
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.begin());
  record_write(REC_POLYLINE);
}

void Label(TextAttrib text, int16_t alignment, double x, double y, const char* characters) {
  text.alignment = alignment;
  TextRecordWrite(&text, x, y, 0.0, 0, characters);
}

// A marking shape: its outline in the block's line (outline switched on), a clearing
// fill, then the block's fill over it.
void Marking(const std::vector<double>& closed) {
  const PlanNatureMethod& m = M();
  const int32_t n = static_cast<int32_t>(closed.size() / 2);
  const LineAttrib none{0, 0, 0};
  const LineAttrib outline = (m.Mode & 0x1) ? m.Line : none;
  const BrushAttrib clear{3, 0, 0, 0};
  for (const BrushAttrib* brush : {&clear, &m.Brush}) {
    SetLine(brush == &clear ? &outline : &none, n, closed.data());
    SetBrush(brush);
    record_write(REC_FILLED_POLYLINE);
  }
}

std::vector<double> Box(double left, double bottom, double right, double top, double widen) {
  left -= widen, bottom -= widen, right += widen, top += widen;
  return {left, bottom, right, bottom, right, top, left, top, left, bottom};
}

void TerminalScene() {
  const PlanNatureMethod& m = M();
  double elem = 0, wire = 0, h = 0;
  std::memcpy(&elem, &m.Elem, sizeof elem);
  std::memcpy(&wire, &m.Wire, sizeof wire);
  h = MainAt<double>(917);
  Marking(Box(-10, -17, 10, -2, elem));
  Marking(Box(-8, 13 - h / 2, 8, 13 + h / 2, elem));
  Marking({0, 13, -wire, 13 - h / 2 - elem, -wire, elem - 2, 0, -2, wire, elem - 2, wire, 13 - h / 2 - elem, 0, 13});
  // The terminal with its designation and number, its wire and the device below it.
  const double radius = MainAt<double>(998);
  const LineAttrib ring = MainAt<LineAttrib>(986);
  const BrushAttrib dot{0, ring.color, 0, 0};
  const double arc[8] = {-radius, 13 - radius, radius, 13 + radius, radius, 13, radius, 13};
  SetArc(&ring, arc);
  SetBrush(&dot);
  record_write(REC_FILLED_ARC);
  Label(MainAt<TextAttrib>(881), 5, MainAt<double>(938), 13, "-X1");
  Label(MainAt<TextAttrib>(829), 3, MainAt<double>(962), 13, ":12");
  Polyline(MainAt<LineAttrib>(446), {0, 13, 0, -2});
  Polyline(MainAt<LineAttrib>(1218), {-10, -17, 10, -17, 10, -2, -10, -2, -10, -17});
  Polyline(ring, {-5, -2, -5, -7, 5, -7, 5, -2});
  Label(DatabaseText(41), 4, 0, -4.5, ":Abc");
  Label(DatabaseText(98), 4, 0, -9.5, "-SR1");
}

void SymbolScene() {
  const PlanNatureMethod& m = M();
  double d = 0;
  std::memcpy(&d, &m.Dispozition, sizeof d);
  Marking(Box(-5, -3.5, 5, 4, d));
  if (m.Mode & 0x2) {
    Polyline(m.CrossLine, {-5 - d, -3.5 - d, 5 + d, 4 + d});
    Polyline(m.CrossLine, {-5 - d, 4 + d, 5 + d, -3.5 - d});
  }
  Polyline(MainAt<LineAttrib>(1218), {-5, -3.5, 5, -3.5, 5, 4, -5, 4, -5, -3.5});
  Label(DatabaseText(98), 4, 0, 0.25, "-SR1");
}

void ListRowScene() {
  Marking(Box(-15, -2.5, 15, 2.5, 0));
  Label(MainAt<TextAttrib>(1608), 3, -13.5, 0, "12.");
  const TextAttrib row = MainAt<TextAttrib>(1660);
  Label(row, 5, 13.5, 0, ":168");
  Label(row, 4, 0, 0, "-SR1");
}

void PreviewPaint(HWND dialog, int id) {
  static int depth = 0;
  BaseState* state = ModuleBaseState();
  if (!state || depth > 0) return;
  ++depth;
  const double window[3][4] = {{-15, -23, 15, 23}, {-15, -8, 15, 8}, {-20, -5, 20, 5}};
  const int which = id == kPreviews[0] ? 0 : id == kPreviews[1] ? 1 : 2;
  std::memcpy(state->PasteFrame, window[which], sizeof window[which]);
  PreviewRecordsBegin();
  if (which == 0) TerminalScene();
  else if (which == 1) SymbolScene();
  else ListRowScene();
  ExamplePaint(dialog, id, 0);
  PreviewRecordsEnd();
  --depth;
}

void SamplePaint(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  const PlanNatureMethod& m = M();
  if (id == kLineSample || id == kCrossSample) {
    const bool on = (m.Mode & (id == kLineSample ? 0x1 : 0x2)) != 0;
    if (on)
      DlgItemLineSample(dialog, id, id == kLineSample ? m.Line : m.CrossLine, 0);
    else
      DlgItemAreaClear(dialog, id, 0);
    return;
  }
  if (id == kBrushSample) {
    FillSampleDraw(item->hDC, item->rcItem, m.Brush, 1, 1);
    return;
  }
  for (int preview : kPreviews)
    if (id == preview) {
      PreviewPaint(dialog, id);
      return;
    }
  for (const Distance& d : kDistances) {
    if (id == d.up) CheckIncrementButton(item, 1, dialog);
    if (id == d.down) CheckIncrementButton(item, 2, dialog);
  }
}

void InitDialog(HWND dialog) {
  g_box.white = CreateSolidBrush(RGB(255, 255, 255));
  SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, 32, 0);
  char title[128] = "";
  LoadStringA(ModuleResourceInstance(), g_box.mode == 1 ? kTitleBreakDown : kTitleConstruction, title, sizeof title - 2);
  std::strcat(title, ":");
  SetWindowTextA(dialog, title);
  BreakDownControlsShow(dialog);
}

}  // namespace

double BreakDownDistanceHeld(double value, double minimum, double maximum) {
  return value < minimum ? minimum : value > maximum ? maximum : value;
}

INT_PTR BreakDownSettingsEdit(HWND owner) { return BreakDownSettingsEditWith(owner, CompareProjectPick); }

INT_PTR BreakDownSettingsEditWith(HWND owner, INT_PTR (*pick)(HWND owner, char* name)) {
  PlanNatureRecord& working = PlanNatureWorking();
  g_box.pick = pick ? pick : CompareProjectPick;
  g_box.mode = working.Mode;
  PlanNatureMethod& block = working.Mode == 1 ? working.BreakDown : working.Construction;
  g_box.edited = g_box.entry = block;
  SettingsAttribLoanBegin(g_box.loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetBreakDownBox", owner, BreakDownDlgProc, 0);
  SettingsAttribLoanEnd(g_box.loan);
  if (result) block = g_box.edited;
  return result;
}

INT_PTR CALLBACK BreakDownDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(g_box.mode == 1 ? kBreakDownHelp : kConstructionHelp); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item) SamplePaint(dialog, item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kName) && g_box.white) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(g_box.white);
      }
      return FALSE;
    case WM_DESTROY:
      if (g_box.white) DeleteObject(g_box.white);
      g_box.white = nullptr;
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

}  // namespace settings
