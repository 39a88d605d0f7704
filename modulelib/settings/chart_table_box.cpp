// The chart table settings box.
#include "settings/chart_table_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "settings/change_state_box.h"
#include "settings/device_function_table_box.h"
#include "settings/field_cable_heading_box.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr char kCableSection[] = "CableTable";
constexpr char kDeviceSection[] = "DeviceTable";
constexpr double kSizeMinimum = 10.0;
constexpr double kSizeMaximum = 50.0;
constexpr double kSizeStep = 0.5;
constexpr int kSymbolSize = 32105;
// The analysis switches the chart defaults set as well.
constexpr int32_t kAnalysisWord = 6482;
constexpr int32_t kAnalysisOptions = 6486;
constexpr int kValidField = 32113;
constexpr int kValidAll = 32114;
constexpr int kSetFirst = 32110;
constexpr int kSizeEdit = 32310;
constexpr int kSizeLabel = 32210;
constexpr int kSizeUp = 32212;
constexpr int kSizeDown = 32312;
constexpr int kSeparatorEdit = 32313;
constexpr int kSeparatorLabel = 32213;

// The box's attribute buttons and the record field each edits; their defaults are the
// project record's own (ChartTableAttributeDefaults).
struct TableAttribute {
  int button;
  int32_t offset;
  bool line;
};
constexpr TableAttribute kAttributes[] = {
    {2001, 2524, true},  {2010, 2536, true},  {2012, 2548, true},  {2002, 2560, false}, {2005, 2612, false},
    {2006, 2664, false}, {2004, 2716, false}, {2003, 2768, false}, {2008, 2820, false}, {2007, 2872, false},
    {2011, 2924, false}, {2009, 4240, false}, {2020, 2976, true},  {2027, 2988, true},  {2029, 3000, true},
    {2021, 3012, false}, {2022, 3064, false}, {2023, 3116, false}, {2024, 3168, false}, {2025, 3220, false},
    {2026, 3272, false}, {2028, 3324, false},
};

SettingsAttribLoan g_loan;
bool g_busy = false;

uint8_t* Bytes(ProjectSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

int CurrentField() { return CurrentProjectSettings().currentField; }

std::string FieldKey(const char* name) { return std::string(name) + "-" + std::to_string(CurrentField()); }
std::string AllKey(const char* name) { return std::string(name) + "-All"; }

void LayoutRead(CableTableLayout& current, CableTableLayout& stored, bool field) {
  const auto key = [field](const char* name) { return field ? FieldKey(name) : AllKey(name); };
  SettingIntRead(kCableSection, key("Set").c_str(), &current.set, &stored.set, 0, 2);
  SettingDoubleRead(kCableSection, key("Size").c_str(), &current.size, &stored.size, kSizeMinimum, kSizeMaximum);
  SettingTextRead(kCableSection, key("Separator").c_str(), current.separator, stored.separator,
                  sizeof current.separator);
}

void LayoutWrite(CableTableLayout& stored, const CableTableLayout& current, bool field) {
  const auto key = [field](const char* name) { return field ? FieldKey(name) : AllKey(name); };
  SettingIntWrite(kCableSection, key("Set").c_str(), stored.set, current.set);
  SettingDoubleWrite(kCableSection, key("Size").c_str(), stored.size, current.size);
  SettingTextWrite(kCableSection, key("Separator").c_str(), stored.separator, current.separator);
}

void KeyDelete(const std::string& key) {
  WritePrivateProfileStringA(kCableSection, key.c_str(), nullptr, SettingsFilePath());
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void SizeShow(HWND dialog, double size) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", size);
  SetDlgItemTextA(dialog, kSizeEdit, text);
}

double SizeRead(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kSizeEdit, text, 9);
  return std::atof(text);
}

void SizeLeave(HWND dialog) {
  CableTableLayout& active = CableTableActive(ChartTableIni().current);
  double value = SizeRead(dialog);
  if (value < kSizeMinimum || value > kSizeMaximum) {
    MessageBeep(0);
    value = value < kSizeMinimum ? kSizeMinimum : kSizeMaximum;
  }
  if (value != active.size) active.size = value;
  SizeShow(dialog, active.size);
  CableTableSizeSpinEnable(dialog);
}

void SizeSpin(HWND dialog, int direction) {
  double value = SizeRead(dialog) + direction * kSizeStep;
  if (value > kSizeMaximum || value < kSizeMinimum) {
    MessageBeep(0);
    value = value > kSizeMaximum ? kSizeMaximum : kSizeMinimum;
  }
  SizeShow(dialog, value);
}

void AttributeEdit(HWND dialog, const TableAttribute& a) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  if (SettingsAttribEdit(g_loan, dialog, a.line ? kSettingsLineAttrib : kSettingsTextAttrib, Bytes(record) + a.offset))
    SettingsRecordMark(record);
}

void InitDialog(HWND dialog) {
  SettingsWritableButtons(dialog);
  SendDlgItemMessageA(dialog, kSizeEdit, EM_LIMITTEXT, 8, 0);
  SendDlgItemMessageA(dialog, kSeparatorEdit, EM_LIMITTEXT, 9, 0);
  CableTableControlsShow(dialog);
  CheckDlgButton(dialog, kSymbolSize, ChartTableIni().symbolSize ? BST_CHECKED : BST_UNCHECKED);
}

void Defaults(HWND dialog) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  ChangeStateSettingsDefaults(record);
  SettingsRecordMark(record);
  ChartTableIniState& ini = ChartTableIni();
  CableTableDefaults(ini.current);
  CableTableControlsShow(dialog);
  ini.symbolSize = ini.storedSymbolSize = 1;
  CheckDlgButton(dialog, kSymbolSize, BST_CHECKED);
}

void UserLoad(HWND dialog) {
  SettingsUserDefaultLoad(CurrentProjectSettings());
  CableTableIniRead(0);
  CableTableControlsShow(dialog);
  DeviceTableIniRead(1);
  CheckDlgButton(dialog, kSymbolSize, ChartTableIni().symbolSize ? BST_CHECKED : BST_UNCHECKED);
}

// The buttons that open something run one at a time.
void GuardedButton(HWND dialog, int id) {
  if (g_busy) return;
  g_busy = true;
  HWND button = GetDlgItem(dialog, id);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  if (id == kSettingsDefaults) Defaults(dialog);
  else if (id == kSettingsUserSave) {
    SettingsUserDefaultSave(CurrentProjectSettings());
    CableTableIniWrite(0);
    DeviceTableIniWrite(0);
  } else if (id == kSettingsUserLoad) UserLoad(dialog);
  else if (id == 32101) SetFieldKabelOpen(dialog);
  else if (id == 32104) DeviceFunctionTableSetOpen(dialog, id);
  else if (id == 32102) SetNewAparatModOpen(dialog);
  else if (id == 32103) SetNewKabelModOpen(dialog);
  else
    for (const TableAttribute& a : kAttributes)
      if (a.button == id) AttributeEdit(dialog, a);
  SendMessageA(button, BM_SETSTATE, 0, 0);
  g_busy = false;
}

bool Command(HWND dialog, int id, int code) {
  ChartTableIniState& ini = ChartTableIni();
  CableTableLayout& active = CableTableActive(ini.current);
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(kChartTableHelpTopic); return true;
    case kSymbolSize:
      ini.symbolSize = ini.symbolSize ? 0 : 1;
      CheckDlgButton(dialog, kSymbolSize, ini.symbolSize ? BST_CHECKED : BST_UNCHECKED);
      return true;
    case kValidField:
    case kValidAll:
      ini.current.valid = id == kValidAll ? 1 : 0;
      CableTableControlsShow(dialog);
      return true;
    case kSetFirst:
    case kSetFirst + 1:
    case kSetFirst + 2:
      active.set = id - kSetFirst;
      CableTableControlsShow(dialog);
      return true;
    case kSizeEdit:
      if (code == EN_CHANGE) {
        const double value = SizeRead(dialog);
        if (value != active.size) {
          active.size = value;
          CableTableSizeSpinEnable(dialog);
        }
      } else if (code == EN_KILLFOCUS) {
        SizeLeave(dialog);
      }
      return true;
    case kSizeUp: SizeSpin(dialog, 1); return true;
    case kSizeDown: SizeSpin(dialog, -1); return true;
    case kSeparatorEdit:
      if (code == EN_CHANGE) {
        char text[16] = "";
        GetDlgItemTextA(dialog, kSeparatorEdit, text, 11);
        if (std::strncmp(text, active.separator, sizeof active.separator) != 0) {
          std::memset(active.separator, 0, sizeof active.separator);
          std::memcpy(active.separator, text, strnlen(text, sizeof active.separator - 1));
        }
      }
      return true;
    default:
      if (id == kSettingsDefaults || id == kSettingsUserSave || id == kSettingsUserLoad || (id >= 2001 && id <= 2029) ||
          (id >= 32101 && id <= 32104)) {
        GuardedButton(dialog, id);
        return true;
      }
      return false;
  }
}

}  // namespace

ChartTableIniState& ChartTableIni() {
  static ChartTableIniState state = [] {
    ChartTableIniState s;
    CableTableDefaults(s.current);
    CableTableDefaults(s.stored);
    return s;
  }();
  return state;
}

void CableTableDefaults(CableTableSettings& settings) {
  settings = CableTableSettings{};
  settings.valid = 1;
  for (CableTableLayout* layout : {&settings.field, &settings.all}) {
    layout->set = 0;
    layout->size = 34.0;
    std::snprintf(layout->separator, sizeof layout->separator, " / ");
  }
}

CableTableLayout& CableTableActive(CableTableSettings& settings) {
  return settings.valid == 1 ? settings.all : settings.field;
}

void CableTableIniRead(int flag) {
  ChartTableIniState& ini = ChartTableIni();
  if (flag == 1) {
    if (ini.cableTableRead) return;
    ini.cableTableRead = true;
    SettingsFileSet(SettingsProjectIniPath().c_str());
    CableTableDefaults(ini.current);
    CableTableDefaults(ini.stored);
  }
  SettingIntRead(kCableSection, "Valid", &ini.current.valid, &ini.stored.valid, 0, 1);
  LayoutRead(ini.current.all, ini.stored.all, false);
  int32_t fieldValid = 0, storedFieldValid = 0;
  SettingIntRead(kCableSection, FieldKey("Valid").c_str(), &fieldValid, &storedFieldValid, 1, 255);
  if (fieldValid == CurrentField()) LayoutRead(ini.current.field, ini.stored.field, true);
  SettingsFileSet("");
}

void CableTableIniWrite(int flag) {
  ChartTableIniState& ini = ChartTableIni();
  if (flag == 1) SettingsFileSet(SettingsProjectIniPath().c_str());
  else SettingsForceWriteOn();
  SettingIntWrite(kCableSection, "Valid", ini.stored.valid, ini.current.valid);
  if (ini.current.valid == 1) {
    for (const char* name : {"Valid", "Set", "Size", "Separator"}) KeyDelete(FieldKey(name));
    LayoutWrite(ini.stored.all, ini.current.all, false);
  } else {
    SettingIntWrite(kCableSection, FieldKey("Valid").c_str(), 0, CurrentField());
    LayoutWrite(ini.stored.field, ini.current.field, true);
  }
  if (flag == 1) {
    SettingsFileSet("");
    ini.stored = ini.current;
  } else {
    SettingsForceWriteOff();
  }
}

void DeviceTableIniRead(int flag) {
  ChartTableIniState& ini = ChartTableIni();
  if (flag == 1) {
    SettingsFileSet(SettingsProjectIniPath().c_str());
    ini.symbolSize = ini.storedSymbolSize = 1;
  }
  SettingUByteRead(kDeviceSection, "SymbolSize", &ini.symbolSize, &ini.storedSymbolSize, 0, 1);
  SettingsFileSet("");
}

void DeviceTableIniWrite(int flag) {
  ChartTableIniState& ini = ChartTableIni();
  if (flag == 1) {
    SettingsFileSet(SettingsProjectIniPath().c_str());
    SettingUByteWrite(kDeviceSection, "SymbolSize", ini.storedSymbolSize, ini.symbolSize);
    SettingsFileSet("");
    ini.storedSymbolSize = ini.symbolSize;
    return;
  }
  SettingsForceWriteOn();
  SettingUByteWrite(kDeviceSection, "SymbolSize", ini.storedSymbolSize, ini.symbolSize);
  SettingsForceWriteOff();
}

void CableTableSizeSpinEnable(HWND dialog) {
  const CableTableLayout& active = CableTableActive(ChartTableIni().current);
  Enable(dialog, kSizeUp, active.set == 0 && active.size < kSizeMaximum);
  Enable(dialog, kSizeDown, active.set == 0 && active.size > kSizeMinimum);
}

void CableTableControlsShow(HWND dialog) {
  ChartTableIniState& ini = ChartTableIni();
  const CableTableLayout& active = CableTableActive(ini.current);
  CheckRadioButton(dialog, kValidField, kValidAll, ini.current.valid == 1 ? kValidAll : kValidField);
  CheckRadioButton(dialog, kSetFirst, kSetFirst + 2, kSetFirst + (active.set >= 0 && active.set <= 2 ? active.set : 0));
  SizeShow(dialog, active.size);
  Enable(dialog, kSizeLabel, active.set == 0);
  Enable(dialog, kSizeEdit, active.set == 0);
  SetDlgItemTextA(dialog, kSeparatorEdit, std::string(active.separator, strnlen(active.separator, 10)).c_str());
  Enable(dialog, kSeparatorLabel, active.set == 2);
  Enable(dialog, kSeparatorEdit, active.set == 2);
  CableTableSizeSpinEnable(dialog);
}

INT_PTR SetTablaGrafBoxOpen(HWND owner) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto copy = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(copy.get(), &record, sizeof record);
  SettingsAttribLoanBegin(g_loan);
  CableTableIniRead(1);
  DeviceTableIniRead(1);
  ChartTableIniState& ini = ChartTableIni();
  const uint8_t symbolSize = ini.symbolSize;
  const CableTableSettings cableTable = ini.current;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetTablaGrafBox", owner, SetTablaGrafBoxDlgProc, 0);
  SettingsAttribLoanEnd(g_loan);
  if (result != 0) {
    CableTableIniWrite(1);
    DeviceTableIniWrite(1);
    return result;
  }
  if (SettingsRecordEdited(record)) std::memcpy(&record, copy.get(), sizeof record);
  ini.symbolSize = symbolSize;
  ini.current = cableTable;
  return result;
}

INT_PTR CALLBACK SetTablaGrafBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kChartTableHelpTopic); return TRUE;
    case WM_DRAWITEM: return SettingsSpinDrawItem(dialog, lParam, kSizeUp, kSizeDown);
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

void ChangeStateSettingsDefaults(ProjectSettingsRecord& record) {
  ChartTableAttributeDefaults(record);
  DeviceFunctionTableDefaults(record);
  ChangeStateMarkDefaults(record);
  FieldCableHeadingDefaults(record);
  uint8_t* bytes = Bytes(record);
  const int32_t analysis = 1;
  std::memcpy(bytes + kAnalysisWord, &analysis, sizeof analysis);
  int32_t options = 0;
  std::memcpy(&options, bytes + kAnalysisOptions, sizeof options);
  options |= 7;
  std::memcpy(bytes + kAnalysisOptions, &options, sizeof options);
}

}  // namespace settings
