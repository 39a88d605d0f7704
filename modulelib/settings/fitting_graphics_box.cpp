// The fitting plan graphics box.
#include "settings/fitting_graphics_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "settings/device_function_fitting_box.h"
#include "fitting_wire_box.h"
#include "settings/settings_box.h"
#include "settings/terminal_draw_box.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/fitting_settings_defaults.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr char kSection[] = "FittingDeviceTable";
constexpr char kKey[] = "SymbolSize";
constexpr int32_t kBit13 = 0x2000;

struct FittingAttribute {
  int button;
  int32_t offset;
  SettingsAttribKind kind;
};
constexpr FittingAttribute kAttributes[] = {
    {1001, 1548, kSettingsLineAttrib},   {1002, 1560, kSettingsLineAttrib},   {1041, 1572, kSettingsLineAttrib},
    {1027, 1584, kSettingsLineAttrib},   {1028, 1596, kSettingsLineAttrib},   {32101, 4657, kSettingsLineAttrib},
    {1004, 1608, kSettingsTextAttrib},   {1005, 1660, kSettingsTextAttrib},   {1006, 1712, kSettingsTextAttrib},
    {1023, 1764, kSettingsTextAttrib},   {1042, 1816, kSettingsTextAttrib},   {1043, 1868, kSettingsTextAttrib},
    {1021, 1920, kSettingsTextAttrib},   {1011, 1972, kSettingsTextAttrib},   {1012, 2024, kSettingsTextAttrib},
    {1013, 2076, kSettingsTextAttrib},   {1024, 4012, kSettingsTextAttrib},   {1022, 4068, kSettingsTextAttrib},
    {1025, 4120, kSettingsTextAttrib},   {1026, 4172, kSettingsTextAttrib},   {1014, 4316, kSettingsTextAttrib},
    {1035, 4372, kSettingsTextAttrib},   {1036, 4424, kSettingsTextAttrib},   {1037, 4476, kSettingsTextAttrib},
    {32105, 4597, kSettingsTextAttrib},  {32102, 4669, kSettingsTextAttrib},  {32103, 4721, kSettingsTextAttrib},
    {32114, 9258, kSettingsTextAttrib},  {32124, 15307, kSettingsTextAttrib}, {1045, 2128, kSettingsSymbolAttrib},
    {1044, 2164, kSettingsSymbolAttrib}, {1030, 2200, kSettingsSymbolAttrib}, {1029, 2236, kSettingsSymbolAttrib},
    {1031, 2272, kSettingsSymbolAttrib}, {1032, 2308, kSettingsSymbolAttrib}, {1033, 2344, kSettingsSymbolAttrib},
    {1034, 4224, kSettingsFillAttrib},
};

// A distance of a sign block: its edit, spins, switch and the controls the switch enables.
struct SignGroup {
  int32_t wordOffset;
  bool needsPotentials;   // the switch counts only while bit 0 of the word is set
  int32_t distanceOffset;
  int check, attribute, label, edit, up, down;
};
constexpr SignGroup kCableSign = {4529, false, kCableSignDistanceOffset, 32104, 32105, 32106, 32107, 32207, 32307};
constexpr SignGroup kPotentialSign = {8988, true, kPotentialSignDistanceOffset, 32113, 32114, 32115, 32116, 32216, 32316};

SettingsAttribLoan g_loan;
bool g_busy = false;

ProjectSettingsRecord& Record() { return CurrentProjectSettings(); }
uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(&Record()); }

int32_t Word(int32_t offset) {
  int32_t value;
  std::memcpy(&value, Bytes() + offset, sizeof value);
  return value;
}
void WordSet(int32_t offset, int32_t value) { std::memcpy(Bytes() + offset, &value, sizeof value); }
double Real(int32_t offset) {
  double value;
  std::memcpy(&value, Bytes() + offset, sizeof value);
  return value;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

bool GroupOn(const SignGroup& g) {
  const int32_t word = Word(g.wordOffset);
  return (word & kBit13) && (!g.needsPotentials || (word & 1));
}

double EditRead(HWND dialog, int edit) {
  char text[16] = "";
  GetDlgItemTextA(dialog, edit, text, 13);
  return std::atof(text);
}

void DistanceShow(HWND dialog, int edit, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f [mm]", value);
  SetDlgItemTextA(dialog, edit, text);
}

void SpinsEnable(HWND dialog, const SignGroup& g) {
  const bool on = GroupOn(g) && SettingsProjectWritable();
  const double value = std::clamp(EditRead(dialog, g.edit), kFittingDistanceMinimum, kFittingDistanceMaximum);
  Enable(dialog, g.up, on && value < kFittingDistanceMaximum);
  Enable(dialog, g.down, on && value > kFittingDistanceMinimum);
}

void GroupShow(HWND dialog, const SignGroup& g) {
  const int32_t word = Word(g.wordOffset);
  if (g.needsPotentials) Enable(dialog, g.check, word & 1);
  CheckDlgButton(dialog, g.check, (word & kBit13) ? BST_CHECKED : BST_UNCHECKED);
  const bool on = GroupOn(g) && SettingsProjectWritable();
  for (int id : {g.attribute, g.label, g.edit}) Enable(dialog, id, on);
  DistanceShow(dialog, g.edit, Real(g.distanceOffset));
  SpinsEnable(dialog, g);
}

void AllShow(HWND dialog) {
  GroupShow(dialog, kCableSign);
  GroupShow(dialog, kPotentialSign);
  CheckDlgButton(dialog, 32117, (Word(9254) & kBit13) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32108, FittingSymbolSize().value ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32118, Bytes()[212] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32119, Bytes()[213] ? BST_CHECKED : BST_UNCHECKED);
}

void InitDialog(HWND dialog) {
  SettingsWritableButtons(dialog);
  for (const FittingWireBoxKind& k : kFittingWireKinds) {
    const char* picture = k.button == 32110 ? "MoutingWireSet" : k.button == 32111 ? "MoutingWireBus" : "MoutingWireTerm";
    if (HBITMAP bitmap = FittingWirePicture(picture))
      SendDlgItemMessageA(dialog, k.button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  }
  for (int id : {kCableSign.edit, kPotentialSign.edit}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 12, 0);
  if (FittingSignBlocksCheck(Record())) SettingsRecordMark(Record());
  AllShow(dialog);
}

void DistanceLeave(HWND dialog, const SignGroup& g) {
  const double value = EditRead(dialog, g.edit);
  if (value > kFittingDistanceMaximum || value < kFittingDistanceMinimum) {
    MessageBeep(0);
    DistanceShow(dialog, g.edit, value > kFittingDistanceMaximum ? kFittingDistanceMaximum : kFittingDistanceMinimum);
  }
  SpinsEnable(dialog, g);
}

void DistanceSpin(HWND dialog, const SignGroup& g, int direction) {
  if (!GroupOn(g)) return;
  double value = EditRead(dialog, g.edit) + direction;
  if (value > kFittingDistanceMaximum || value < kFittingDistanceMinimum) MessageBeep(0);
  value = std::clamp(value, kFittingDistanceMinimum, kFittingDistanceMaximum);
  DistanceShow(dialog, g.edit, value);
  SpinsEnable(dialog, g);
}

void DistancesStore(HWND dialog) {
  for (const SignGroup* g : {&kCableSign, &kPotentialSign}) {
    const double value = std::clamp(EditRead(dialog, g->edit), kFittingDistanceMinimum, kFittingDistanceMaximum);
    if (value == Real(g->distanceOffset)) continue;
    std::memcpy(Bytes() + g->distanceOffset, &value, sizeof value);
    SettingsRecordMark(Record());
  }
}

void WordBitToggle(HWND dialog, int32_t offset) {
  WordSet(offset, Word(offset) ^ kBit13);
  SettingsRecordMark(Record());
  AllShow(dialog);
}

void AttributeEdit(HWND dialog, const FittingAttribute& a) {
  if (!SettingsAttribEdit(g_loan, dialog, a.kind, Bytes() + a.offset)) return;
  if (a.button == 1005 || a.button == 1006) {
    TextAttrib text;
    std::memcpy(&text, Bytes() + a.offset, sizeof text);
    text.alignment = 3;
    text.angle = 0.0;
    std::memcpy(Bytes() + a.offset, &text, sizeof text);
  }
  SettingsRecordMark(Record());
}

void Action(HWND dialog, int id) {
  switch (id) {
    case kSettingsDefaults:
      FittingSettingsDefaults(Record());
      TerminalDrawDefaults(Record());
      FittingWireDefaults(Record());
      SettingsRecordMark(Record());
      FittingSymbolSize() = FittingSymbolSizeState{};
      AllShow(dialog);
      return;
    case kSettingsUserSave:
      DistancesStore(dialog);
      SettingsUserDefaultSave(Record());
      FittingSymbolSizeWrite(0);
      return;
    case kSettingsUserLoad:
      SettingsUserDefaultLoad(Record());
      FittingSymbolSizeRead(0);
      AllShow(dialog);
      return;
    case 32110: DeviceWireSettings(dialog); return;
    case 32111: BusWireFittingSettings(dialog); return;
    case 32112: TerminalWireSettings(dialog); return;
    case 32121:
    case 32122:
    case 32123: TerminalDrawSlotSettings(dialog, id); return;
    case 32120: DeviceFunctionFittingSettings(dialog); return;
    default:
      for (const FittingAttribute& a : kAttributes)
        if (a.button == id) AttributeEdit(dialog, a);
  }
}

bool Command(HWND dialog, int id, int code) {
  if (id == kCableSign.edit || id == kPotentialSign.edit) {
    const SignGroup& g = id == kCableSign.edit ? kCableSign : kPotentialSign;
    if (code == EN_CHANGE) SpinsEnable(dialog, g);
    if (code == EN_KILLFOCUS) DistanceLeave(dialog, g);
    return true;
  }
  switch (id) {
    case IDOK:
      DistancesStore(dialog);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(kFittingGraphicsHelpTopic); return true;
    case 32104: WordBitToggle(dialog, 4529); return true;
    case 32113:
      if (Word(8988) & 1) WordBitToggle(dialog, 8988);
      return true;
    case 32117: WordBitToggle(dialog, 9254); return true;
    case 32118:
    case 32119:
      Bytes()[id == 32118 ? 212 : 213] ^= 1;
      SettingsRecordMark(Record());
      AllShow(dialog);
      return true;
    case 32108:
      FittingSymbolSize().value ^= 1;
      AllShow(dialog);
      return true;
    case 32207: DistanceSpin(dialog, kCableSign, 1); return true;
    case 32307: DistanceSpin(dialog, kCableSign, -1); return true;
    case 32216: DistanceSpin(dialog, kPotentialSign, 1); return true;
    case 32316: DistanceSpin(dialog, kPotentialSign, -1); return true;
    default: break;
  }
  // The buttons that open something run one at a time, shown pressed meanwhile.
  if (g_busy) return true;
  g_busy = true;
  HWND button = GetDlgItem(dialog, id);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  Action(dialog, id);
  SendMessageA(button, BM_SETSTATE, 0, 0);
  g_busy = false;
  return true;
}

}  // namespace

FittingSymbolSizeState& FittingSymbolSize() {
  static FittingSymbolSizeState state;
  return state;
}

void FittingSymbolSizeRead(int project) {
  FittingSymbolSizeState& s = FittingSymbolSize();
  if (project) {
    SettingsFileSet(SettingsProjectIniPath().c_str());
    s = FittingSymbolSizeState{};
  }
  SettingUByteRead(kSection, kKey, &s.value, &s.written, 0, 1);
  if (project) SettingsFileSet("");
}

void FittingSymbolSizeWrite(int project) {
  FittingSymbolSizeState& s = FittingSymbolSize();
  if (project) {
    // The project file is chosen without forcing: only a change is written.
    SettingsFileSet(SettingsProjectIniPath().c_str());
    SettingsForceWriteOff();
  } else {
    SettingsForceWriteOn();
  }
  SettingUByteWrite(kSection, kKey, s.written, s.value);
  s.written = s.value;
  if (project) SettingsFileSet("");
  else SettingsForceWriteOff();
}

INT_PTR FittingGraphicsSettings(HWND owner) {
  ProjectSettingsRecord& record = Record();
  auto copy = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(copy.get(), &record, sizeof record);
  SettingsAttribLoanBegin(g_loan);
  FittingWirePicturesLoad(owner);
  FittingSymbolSizeRead(1);
  const FittingSymbolSizeState symbolSize = FittingSymbolSize();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetSzerGrafBox", owner, FittingGraphicsDlgProc, 0);
  FittingWirePicturesFree();
  SettingsAttribLoanEnd(g_loan);
  if (result != 0) {
    FittingSymbolSizeWrite(1);
    return result;
  }
  if (SettingsRecordEdited(record)) std::memcpy(&record, copy.get(), sizeof record);
  FittingSymbolSize() = symbolSize;
  return result;
}

INT_PTR CALLBACK FittingGraphicsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kFittingGraphicsHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      for (int id : {32207, 32216}) if (static_cast<int>(item->CtlID) == id) CheckIncrementButton(item, 1, dialog);
      for (int id : {32307, 32316}) if (static_cast<int>(item->CtlID) == id) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

}  // namespace settings
