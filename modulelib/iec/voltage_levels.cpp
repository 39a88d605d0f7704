// The voltage levels and bays of the substation model, and their page.
#include "iec/voltage_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "field_voltage_select.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_user_commdlg.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char* kVoltageId = "IEC Voltage V8.50";
constexpr const char* kBayId = "IEC Bay V8.50";
constexpr int kLevel = 1, kElement = 3, kSegments = 5, kBaySegment = 1, kVoltageSegment = 2;
constexpr const char kLetters[] = "BCDEFGHJKLMN";
constexpr double kLower[kIecVoltageLevelCount] = {600, 380, 220, 110, 60, 45, 30, 20, 10, 6, 1, 0};
constexpr double kUpper[kIecVoltageLevelCount] = {1200, 600, 380, 220, 110, 60, 45, 30, 20, 10, 6, 1};
// The defaults are texts, as the system keeps them.
constexpr const char* kDefaultVoltage[kIecVoltageLevelCount] = {"750", "400", "220", "120", "66", "45",
                                                                "30",  "20",  "10",  "6",   "3",  "0.4"};
constexpr uint8_t kDefaultColour[kIecVoltageLevelCount][3] = {
    {176, 0, 176}, {108, 166, 254}, {174, 136, 68}, {255, 0, 0},   {0, 128, 128},   {0, 128, 0},
    {241, 138, 44}, {0, 196, 0},    {0, 0, 196},    {204, 204, 0}, {114, 255, 255}, {120, 120, 120}};
constexpr double kTolerance = 0.01;
constexpr double kStep = 0.1;

// The page's controls: the base id plus the level.
constexpr int kSwatch = 32101, kColourButton = 32201, kVoltageEdit = 32121, kUp = 32221, kDown = 32321;
constexpr int kInUse = 32301, kNameEdit = 32401, kFieldsButton = 32421;
constexpr int kProjectUnit = 0;
constexpr int32_t kColourTip = 2082, kFieldsTip = 2083;

struct Copies {
  IecVoltageLevels voltage{};
  IecVoltageLevels voltageSaved{};
  IecBayTable bay{};
  IecBayTable baySaved{};
};
Copies& Records() {
  static Copies copies;
  return copies;
}

bool Starts(const char* stored, const char* id) { return std::strncmp(stored, id, std::strlen(id) + 1) == 0; }

void IdSet(char* field, size_t size, const char* id) {
  std::memset(field, 0, size);
  std::memcpy(field, id, std::strlen(id));
}

// A project data file whose first level has no slot for the element has no records
// yet and gets none: Segbase is not asked, so nothing is reported.
bool ElementSlot(int unit) {
  int size = 0;
  return GetHiearcElems(unit, kLevel, &size) == 0 && size >= kElement;
}

bool SegmentRead(int unit, int segment, void* out, size_t size, int* length) {
  *length = 0;
  if (!ElementSlot(unit)) return false;
  return DataBaseSegmensRead(unit, kLevel, kElement, segment, out, static_cast<int>(size), length) == 0;
}

bool FieldInUse(int index) {
  if (index < 0 || index >= kFieldSlots || !ProjectState().projectOpen) return false;
  return ProjectFieldTitles().flag[index] != 0;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

double Voltage(int level) { return +IecVoltageLevelsWorking().level[level].voltage; }

void Beep() { MessageBeep(MB_OK); }

// --- The page -------------------------------------------------------------------------

void VoltageShow(HWND page, int level) {
  char text[32];
  VoltageValueText(text, sizeof text, Voltage(level));
  SetDlgItemTextA(page, kVoltageEdit + level, text);
  EnableWindow(GetDlgItem(page, kUp + level),
               Voltage(level) < kUpper[level] - kStep - kTolerance ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDown + level), Voltage(level) > kLower[level] + kTolerance ? TRUE : FALSE);
}

void InUseShow(HWND page) {
  for (int k = 0; k < kIecVoltageLevelCount; ++k)
    CheckDlgButton(page, kInUse + k, IecVoltageLevelInUse(k) ? BST_CHECKED : BST_UNCHECKED);
}

void PageShow(HWND page) {
  const IecVoltageLevels& v = IecVoltageLevelsWorking();
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    SendDlgItemMessageA(page, kNameEdit + k, EM_LIMITTEXT, 15, 0);
    SetDlgItemTextA(page, kNameEdit + k, Text(v.level[k].name, sizeof v.level[k].name).c_str());
    VoltageShow(page, k);
  }
  InUseShow(page);
}

// The system colour dialog, its custom colours the twelve levels and four whites.
void ColourChoose(HWND page, int level) {
  IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
  COLORREF custom[16];
  for (int k = 0; k < 16; ++k)
    custom[k] = k < kIecVoltageLevelCount ? +IecVoltageLevelsWorking().level[k].colour : RGB(255, 255, 255);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = page;
  choose.rgbResult = entry.colour;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return;
  entry.colour = choose.rgbResult;
  InvalidateRect(GetDlgItem(page, kSwatch + level), nullptr, TRUE);
}

void NameTake(HWND page, int level) {
  char text[64] = "";
  GetDlgItemTextA(page, kNameEdit + level, text, sizeof text);
  IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
  std::memset(entry.name, 0, sizeof entry.name);
  if (!text[0]) {
    Beep();
    entry.name[0] = kLetters[level];
    SetDlgItemTextA(page, kNameEdit + level, entry.name);
    return;
  }
  std::memcpy(entry.name, text, strnlen(text, sizeof entry.name - 1));
}

void VoltageTake(HWND page, int level) {
  char text[64] = "";
  GetDlgItemTextA(page, kVoltageEdit + level, text, sizeof text);
  VoltageLevelVoltageSet(level, std::atof(text));
  VoltageShow(page, level);
}

// A swatch filled with its level's colour, no border; the spin buttons are the shared
// repeating ones.
void ItemDraw(HWND page, const DRAWITEMSTRUCT& item) {
  const int id = static_cast<int>(item.CtlID);
  if (id >= kSwatch && id < kSwatch + kIecVoltageLevelCount) {
    HBRUSH brush = CreateSolidBrush(IecVoltageLevelsWorking().level[id - kSwatch].colour);
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    return;
  }
  if (id >= kUp && id < kUp + kIecVoltageLevelCount) CheckIncrementButton(&item, 1, page);
  if (id >= kDown && id < kDown + kIecVoltageLevelCount) CheckIncrementButton(&item, 2, page);
}

ToolTipList& PageTips() {
  static ToolTipList tips;
  return tips;
}

void PageTipsSet(HWND page) {
  PageTips() = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    SetToolTipWindow(&PageTips(), page, kSwatch + k, kColourTip, 0);
    SetToolTipWindow(&PageTips(), page, kColourButton + k, kColourTip, 0);
    SetToolTipWindow(&PageTips(), page, kFieldsButton + k, kFieldsTip, 0);
  }
}

int g_fieldsRunning = -1;

bool PageCommand(HWND page, int id, int code) {
  auto in = [id](int base) { return id >= base && id < base + kIecVoltageLevelCount; };
  if (in(kSwatch) || in(kColourButton)) {
    ColourChoose(page, id - (in(kSwatch) ? kSwatch : kColourButton));
    return true;
  }
  if (in(kUp) || in(kDown)) {
    const int level = id - (in(kUp) ? kUp : kDown);
    VoltageLevelVoltageStep(level, in(kUp) ? 1 : -1);
    VoltageShow(page, level);
    return true;
  }
  if (in(kVoltageEdit)) {
    if (code == EN_KILLFOCUS) VoltageTake(page, id - kVoltageEdit);
    return true;
  }
  if (in(kNameEdit)) {
    if (code == EN_KILLFOCUS) NameTake(page, id - kNameEdit);
    return true;
  }
  if (in(kFieldsButton)) {
    if (g_fieldsRunning >= 0) return true;
    g_fieldsRunning = id - kFieldsButton;
    SendDlgItemMessageA(page, id, BM_SETSTATE, TRUE, 0);
    const int changed = SelectFieldsForVoltage(page, g_fieldsRunning);
    SendDlgItemMessageA(page, id, BM_SETSTATE, FALSE, 0);
    g_fieldsRunning = -1;
    if (changed) InUseShow(page);
    return true;
  }
  return false;
}

// What the edits hold counts even when the page closes with the focus still in one.
void PageTakeAll(HWND page) {
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    if (GetDlgItem(page, kVoltageEdit + k)) VoltageTake(page, k);
    if (GetDlgItem(page, kNameEdit + k)) NameTake(page, k);
  }
}

}  // namespace

IecVoltageLevels& IecVoltageLevelsWorking() { return Records().voltage; }
IecBayTable& IecBayTableWorking() { return Records().bay; }

char IecVoltageLevelLetter(int level) {
  return level >= 0 && level < kIecVoltageLevelCount ? kLetters[level] : '?';
}
double IecVoltageLevelLower(int level) { return level >= 0 && level < kIecVoltageLevelCount ? kLower[level] : 0; }
double IecVoltageLevelUpper(int level) { return level >= 0 && level < kIecVoltageLevelCount ? kUpper[level] : 0; }

void IecVoltageLevelsDefault() {
  IecVoltageLevels& v = IecVoltageLevelsWorking();
  std::memset(&v, 0, sizeof v);
  IdSet(v.id, sizeof v.id, kVoltageId);
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    IecVoltageLevelEntry& e = v.level[k];
    e.name[0] = kLetters[k];
    e.voltage = std::strtod(kDefaultVoltage[k], nullptr);
    std::memcpy(e.prefix, "k", 1);
    e.multiplier = 1000.0;
    std::memcpy(e.unit, "V", 1);
    e.colour = RGB(kDefaultColour[k][0], kDefaultColour[k][1], kDefaultColour[k][2]);
  }
}

void IecVoltageBayLoad(int unit) {
  Copies& c = Records();
  IecVoltageLevelsDefault();
  std::memset(&c.voltageSaved, 0, sizeof c.voltageSaved);
  std::memset(&c.bay, 0, sizeof c.bay);
  std::memset(&c.baySaved, 0, sizeof c.baySaved);
  IdSet(c.bay.id, sizeof c.bay.id, kBayId);
  int length = 0;
  if (!SegmentRead(unit, kBaySegment, &c.baySaved, sizeof c.baySaved, &length)) return;
  if (length <= 0) IdSet(c.baySaved.id, sizeof c.baySaved.id, kBayId);
  if (Starts(c.baySaved.id, kBayId)) {
    c.bay = c.baySaved;
    for (int i = 0; i < kIecBayCount; ++i) {
      int mode = 0;
      const int level = FieldVoltageLevel(i, &mode);
      c.bay.bay[i].levelNumber = (mode & 7) != 0 ? level + 1 : 0;
    }
  }
  if (!SegmentRead(unit, kVoltageSegment, &c.voltageSaved, sizeof c.voltageSaved, &length)) return;
  if (Starts(c.voltageSaved.id, kVoltageId))
    c.voltage = c.voltageSaved;
  else
    c.voltageSaved = c.voltage;   // defaults alone are no change
}

int IecVoltageBaySave(int unit) {
  Copies& c = Records();
  const bool bay = std::memcmp(&c.bay, &c.baySaved, sizeof c.bay) != 0;
  const bool voltage = std::memcmp(&c.voltage, &c.voltageSaved, sizeof c.voltage) != 0;
  if (!bay && !voltage) return 0;
  if (!ProjectState().projectOpen || !ProjectState().projectWritable) return 1;
  if (!ElementSlot(unit)) return 1;
  int have = 0;
  int lengths[kSegments] = {};
  if (DataBaseGetSegmens(unit, kLevel, kElement, &have, lengths, kSegments) != 0) return 1;
  if (have < kSegments && DataBaseSetSegmens(unit, kLevel, kElement, kSegments) != 0) return 1;
  if (bay) {
    if (DataBaseSegmensWrite(unit, kLevel, kElement, kBaySegment, &c.bay, sizeof c.bay) != 0) return 1;
    c.baySaved = c.bay;
  }
  if (voltage) {
    if (DataBaseSegmensWrite(unit, kLevel, kElement, kVoltageSegment, &c.voltage, sizeof c.voltage) != 0) return 1;
    c.voltageSaved = c.voltage;
  }
  DataBaseUnitCloseOpen(unit);
  FieldUnit().projectChanged = 1;
  return 0;
}

void VoltageValueText(char* buffer, size_t size, double value) {
  if (!buffer || size == 0) return;
  std::snprintf(buffer, size, "%.1f", value);
  const size_t length = std::strlen(buffer);
  if (length > 2 && buffer[length - 1] == '0') buffer[length - 2] = 0;
}

int VoltageLevelFromName(char letter, const char* text) {
  if (!text || !text[0]) return -1;
  const IecVoltageLevels& v = IecVoltageLevelsWorking();
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    const std::string unit = letter == 'T' ? "/"
                                           : Text(v.level[k].prefix, sizeof v.level[k].prefix) +
                                                 Text(v.level[k].unit, sizeof v.level[k].unit);
    // Counted in tenths, so that the steps do not drift.
    const long first = std::lround(kLower[k] * 10), end = std::lround(kUpper[k] * 10);
    for (long tenths = first; tenths < end; ++tenths) {
      char value[32];
      VoltageValueText(value, sizeof value, static_cast<double>(tenths) / 10.0);
      const std::string wanted = value + unit;
      for (const char* at = std::strstr(text, wanted.c_str()); at; at = std::strstr(at + 1, wanted.c_str())) {
        if (at == text || at[-1] != '.' || k == kIecVoltageLevelCount - 1) return k;
      }
    }
  }
  return -1;
}

int FieldVoltageLevel(int fieldIndex, int* mode) {
  if (mode) *mode = 0;
  if (!FieldInUse(fieldIndex)) return -1;
  const char first = ProjectFieldNames().designation[fieldIndex][0];
  if (first) {
    if (const char* at = std::strchr(kLetters, first)) {
      if (mode) *mode = 1;
      return static_cast<int>(at - kLetters);
    }
  }
  const FieldTitleTable& titles = ProjectFieldTitles();
  const int byName = VoltageLevelFromName(first, Text(titles.title[fieldIndex], sizeof titles.title[fieldIndex]).c_str());
  if (byName >= 0) {
    if (mode) *mode = 2;
    return byName;
  }
  const int32_t stored = IecBayTableWorking().bay[fieldIndex].levelNumber;
  if (stored > 0) {
    if (mode) *mode = 4;
    return stored >= 13 ? kIecVoltageLevelCount - 1 : stored - 1;
  }
  return -1;
}

bool IecVoltageLevelInUse(int level) {
  for (int i = 0; i < kIecBayCount; ++i)
    if (FieldInUse(i) && IecBayTableWorking().bay[i].levelNumber == level + 1) return true;
  return false;
}

double VoltageLevelVoltageSet(int level, double voltage) {
  IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  const double top = kUpper[level] - kStep;
  if (voltage > top + kTolerance) {
    Beep();
    voltage = top;
  } else if (voltage < kLower[level] - kTolerance) {
    Beep();
    voltage = kLower[level];
  }
  e.voltage = voltage;
  return voltage;
}

double VoltageLevelVoltageStep(int level, int direction) {
  IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  const double top = kUpper[level] - kStep;
  const double raw = e.voltage + direction * kStep;
  double voltage = std::round(raw * 10.0) / 10.0;
  // A step past an end of the range stops at that end, with a beep.
  if (direction > 0 && raw > top + kTolerance) {
    Beep();
    voltage = top;
  } else if (direction < 0 && raw < kLower[level] - kTolerance) {
    Beep();
    voltage = kLower[level];
  }
  e.voltage = std::clamp(voltage, kLower[level], top);
  return e.voltage;
}

INT_PTR CALLBACK VoltageLevelPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PageShow(page);
      PageTipsSet(page);
      return TRUE;
    case WM_DRAWITEM:
      if (lParam) ItemDraw(page, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&PageTips(), page);
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&PageTips(), page, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&PageTips(), page);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        PageTakeAll(page);
        IecVoltageBaySave(kProjectUnit);
        return TRUE;
      }
      return PageCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      DestroyToolTipWindow(&PageTips(), page);
      PageTakeAll(page);
      IecVoltageBaySave(kProjectUnit);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace modulelib
