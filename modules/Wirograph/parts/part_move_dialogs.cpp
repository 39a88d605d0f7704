// The part move dialogs. The source is the device the modify dialog works on; the
// target's designation is chosen through the module library's designation state, which
// the confirmation keeps a copy of, so that a cancelled target dialog leaves the modify
// dialog as it was.
#include "parts/part_move_dialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "cp1250.h"
#include "boxes/box_part_move.h"
#include "devices/appended_types.h"
#include "devices/device_data.h"
#include "dialog_place.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "parts/rail_position.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paths.h"
#include "qualified_db.h"
#include "parts/part_move.h"
#include "parts/part_move_run.h"
#include "parts/structure_previews.h"
#include "plans/device_data_dialog.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTerminals = 32201, kTypeText = 32202, kAppendedText = 32203, kAppendedDesignation = 32303;
constexpr int kModeRadio[3] = {32101, 32102, 32103};
constexpr int kHelpButton = 2082;
constexpr WPARAM kRestoreWidths = 1006;
constexpr int kMoveHelpTopic = 246, kTargetHelpTopic = 247;
constexpr int32_t kTargetFull = 290, kSuffixTaken = 393;
constexpr uint32_t kOkCancelStop = 0x11, kOkCancelQuestion = 0x21;

// The target dialog's controls.
constexpr int kSourceType = 1410, kSuffix = 1614, kRemoveType = 1615, kSourceName = 1625, kSourcePlace = 1656;
constexpr int kSourceDesignation = 1672, kSourceMaker = 4107, kSourceSheet = 4108, kSourceLogo = 4109;
constexpr int kSourceStructure = 4110, kTargetStructure = 1621, kSubPartStructure = 1622;
constexpr int kPrefixButton = 1511, kNumberButton = 10404, kCodeList = 10401, kLetterList = 10402;
constexpr int kDeviceList = 10408, kNameCombo = 10409, kStateCombo = 10410, kCabled = 10406;
constexpr int kTerminalType = 1108, kOption = 1501, kRail = 1503, kTargetType = 1690, kTargetLogo = 4104;
constexpr int kSourceValues[3] = {3201, 3202, 3203};
constexpr int kSourceLabels[3] = {32401, 32402, 32403};
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kNewDevice = -1000;

circuit::DeviceEditState& E() { return circuit::DeviceEdit(); }

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Help(int topic) {
  char help[MAX_PATH];
  SetSystemHelpName("Logical", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// The nominal values of a type: up to three, separated by tabs.
std::vector<std::string> NominalValues(const char* nominal, size_t size) {
  std::vector<std::string> values(3);
  const std::string text = Field(nominal, size);
  size_t at = 0;
  for (int k = 0; k < 3 && at <= text.size(); ++k) {
    const size_t tab = text.find('\t', at);
    values[static_cast<size_t>(k)] = text.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
    if (tab == std::string::npos) break;
    at = tab + 1;
  }
  for (std::string& v : values)
    if (v == "?") v.clear();
  return values;
}

// What the dialog found for the picked part.
struct MoveDialog {
  PartMoveChoice choice;
};
MoveDialog g_move;

void ModeShow(HWND dialog) {
  for (int k = 0; k < 3; ++k) Check(dialog, kModeRadio[k], PartMove().mode == k);
}

void MoveInit(HWND dialog) {
  circuit::DeviceEditState& e = E();
  PartMoveState& m = PartMove();
  m.movedType = kMovedTypeUnknown;
  m.designation[0] = 0;
  ApparatusRecord& r = e.device.record;
  if (r.groupType[0] <= 0) {
    r.tableAStart = r.symbolCount;
    r.tableBStart = r.terminalCount;
  }
  SetDlgItemTextA(dialog, kTypeText,
                  TypeWithNominalText(r.typeText, sizeof r.typeText, r.nominal, sizeof r.nominal).c_str());
  const bool box = e.partKind > 0;
  g_move.choice = PartMoveChoices(e.device, box, e.part);
  SetDlgItemTextA(dialog, kTerminals, PartTerminalNames(e.device, box, e.part).c_str());
  const int32_t t = g_move.choice.movedType;
  if (t >= 0 && t < kApparatusGroups) {
    SetDlgItemTextA(dialog, kAppendedText,
                    TypeWithNominalText(r.groupTypeText[t], sizeof r.groupTypeText[t], r.groupNominal[t],
                                        sizeof r.groupNominal[t])
                        .c_str());
    SetDlgItemTextA(dialog, kAppendedDesignation, Field(r.groupName[t], sizeof r.groupName[t]).c_str());
  }
  m.movedType = g_move.choice.Any() ? t : kMovedTypeUnknown;
  for (int k = 0; k < 3; ++k) Enable(dialog, kModeRadio[k], g_move.choice.allowed[k]);
  if (g_move.choice.Any()) m.mode = PartMoveStartMode(g_move.choice, m.mode);
  ModeShow(dialog);
  Enable(dialog, IDOK, g_move.choice.Any());
}

// OK: the source saved, the target asked for. Non-zero when the user confirmed one.
int32_t MoveConfirm(HWND dialog) {
  circuit::DeviceEditState& e = E();
  PartMoveState& m = PartMove();
  if (!g_move.choice.Any() || !g_move.choice.allowed[m.mode]) return 0;
  m.source = std::make_unique<ApparatusStore>(e.device);
  if (!m.source) return 0;
  m.sourceNumber = e.number;
  const DeviceEditState kept = DeviceEdit();
  // The target dialog loads the edit fields with each target it shows: the source's own
  // come back on Cancel.
  const auto keptFields = std::make_unique<circuit::DeviceEditFields>(e);
  // The target dialog loads the devices it lists as the current apparatus.
  const auto current = std::make_unique<ApparatusStore>(Apparatus());
  DeviceDialogWindows& windows = DeviceWindows();
  const bool symbolList = windows.symbolList != nullptr, boxList = windows.boxList != nullptr;
  CloseSymbolListWindow();
  circuit::CloseBoxTerminalListWindow();
  SignCodesRead(FieldUnit().unit);
  INT_PTR result = 0;
  if (m.mode != kMovePart) {
    result = DialogBoxParamA(ModuleResourceInstance(), "SubDevicePartMovePart", dialog, ApparatusListDlgProc, 0);
  } else {
    // A single part: its new device is chosen here, so that a cancel still finds the
    // modify dialog with the source as it was.
    if (e.partKind > 0)
      result = BoxPartMoveTargetChoose(m.pickedColumn, m.pickedRow, e.number, *m.source, e.part);
    else
      result = PlacedSymbolDeviceDataChoose(m.pickedColumn, m.pickedRow, e.partSymbol, m.placing) != 0 ? 1 : 0;
    if (result == 1) m.target = std::make_unique<ApparatusStore>(Apparatus());
  }
  if (result == 1) return 1;
  // Cancelled: the modify dialog goes on with the source as it was.
  e.device = *m.source;
  m.source.reset();
  DeviceEdit() = kept;
  static_cast<circuit::DeviceEditFields&>(e) = *keptFields;
  Apparatus() = *current;
  if (symbolList) OpenSymbolListWindow(GetParent(dialog));
  if (boxList) OpenBoxTerminalListWindow(GetParent(dialog));
  return 0;
}

// The target dialog's state.
struct TargetDialog {
  ToolTipList tips{};
  HWND list = nullptr;
  int32_t removeKept = 1;
  bool filling = false;
  std::unique_ptr<ApparatusStore> target;  // the stored target as last read
};
TargetDialog g_target;

// The stored device of the designation read beside the current apparatus, which stays.
bool TargetRead(int32_t device) {
  g_target.target.reset();
  if (device <= 0) return false;
  auto kept = std::make_unique<ApparatusStore>(Apparatus());
  const bool read = ApparatusRecordRead(FieldUnit().unit, device, 1, 1) >= 0;
  if (read) g_target.target = std::make_unique<ApparatusStore>(Apparatus());
  Apparatus() = *kept;
  return read;
}

// The target side: its designation, name, state and options; a stored target loaded
// into the edit fields, so that what is committed with the moved parts is its own.
void TargetShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  if (d.device > 0 && TargetRead(d.device)) {
    circuit::LoadDeviceForSignList(dialog, d.entryIndex);
    const ApparatusRecord& r = g_target.target->record;
    d.state = r.state;
    d.optionA = r.cablable;
    d.optionB = r.terminalDevice;
    SetDlgItemTextA(dialog, kTargetType, Field(r.typeText, sizeof r.typeText).c_str());
  } else {
    // A new device keeps the name typed for it.
    d.state = 0;
    SetDlgItemTextA(dialog, kTargetType, "Új készülék"_cp.c_str());
  }
  ShowDeviceSignPrefix(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  circuit::SignListStoredControlsShow(dialog, d.device > 0);
  // A moved type previews as a new device, or appended to the stored device it goes to.
  const PartMoveState& m = PartMove();
  Enable(dialog, kTargetStructure, m.mode != kMovePart);
  Enable(dialog, kSubPartStructure, m.mode != kMovePart && d.device > 0);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, d.state, 0);
  Check(dialog, kCabled, d.optionA != 0);
  Check(dialog, kTerminalType, d.optionB != 0);
  EnableOptionPair(dialog, d.optionB != 0, DeviceRail().option);
  InvalidateRect(GetDlgItem(dialog, kTargetLogo), nullptr, TRUE);
}

void DeviceListRefill(bool signList);

// The devices of the current letter listed, the designation's entry found or added.
void LetterDevicesShow(HWND dialog, bool signList = true) {
  DeviceEditState& d = DeviceEdit();
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  d.group = d.codeIndex < 0 ? -1 : group;
  if (group > 0) SignNumbersRead(FieldUnit().unit, group);
  else LetterLists().numberCount = 0;
  SendDlgItemMessageA(dialog, kLetterList, LB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  FindOrAddDeviceListEntry(dialog, 1);
  DeviceListRefill(signList);
}

// The letter's devices in the list view, the current entry among them: the dialog opens
// on the letter's devices; once the user changes the letter or the number, the
// designation-letter list shows its free numbers beside them, to be chosen as the target.
// The fill reads each listed device: the current record is kept over it.
void DeviceListRefill(bool signList) {
  const DeviceEditState& d = DeviceEdit();
  if (!g_target.list) return;
  auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  DeviceListMemory().selectedIndex = d.entryIndex;
  DeviceListMemory().rememberedRow = -1;
  g_target.filling = true;
  if (signList)
    FillSignListDevices(GetParent(g_target.list), g_target.list, &DeviceListRecord(kAparatSignList));
  else
    FillCircuitDeviceListView(0, g_target.list, &DeviceListRecord(kAparatList));
  g_target.filling = false;
  Apparatus().record = *kept;
}

void LetterTake(HWND dialog, const char* code) {
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, code);
  d.device = kNewDevice;
  LetterDevicesShow(dialog);
  TargetShow(dialog);
}

void NameRead(HWND dialog) {
  char text[31] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  RecordTextSet(DeviceEdit().naming, text);
  RecordTextSet(E().naming, text);
}

void SuffixRead(HWND dialog) {
  char text[8] = {};
  GetDlgItemTextA(dialog, kSuffix, text, sizeof text);
  RecordTextSet(PartMove().designation, text);
}

void TargetInit(HWND dialog) {
  PartMoveState& m = PartMove();
  g_target = TargetDialog{};
  g_target.removeKept = m.remove;
  SetDlgSysMenu(dialog);
  DeviceStateAndNameCombosFill(dialog);
  g_target.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAparatList), kUserList);
  DeviceListViewUse(g_target.list, [](HWND) { DeviceListRefill(true); });
  FillSignLetterCodeList(dialog, 1);
  FillSignLetterList(dialog);
  const ApparatusRecord& s = m.source->record;
  if (m.mode == kMoveAppendedType && m.movedType >= 0)
    RecordTextSet(m.designation, Field(s.groupName[m.movedType], sizeof s.groupName[m.movedType]).c_str());
  SetDlgItemTextA(dialog, kSuffix, m.designation);
  SendDlgItemMessageA(dialog, kSuffix, EM_LIMITTEXT, 6, 0);
  DeviceEdit().naming[0] = 0;
  LetterDevicesShow(dialog, false);
  TargetShow(dialog);
  ShowPartMoveTargetData(dialog);
  CheckDialogBoxInMultiMonitorScreen(dialog);
  const int32_t tips[][2] = {{kPrefixButton, 4602}, {kNumberButton, 4603}, {2072, 15002}, {2071, 15001},
                             {4103, 1673},           {kSourceSheet, 1673}, {kRail, 4669},  {kOption, 4672}};
  for (const auto& tip : tips) SetToolTipWindow(&g_target.tips, dialog, tip[0], tip[1], 0);
  // The source type's own structure is not offered from here.
  Enable(dialog, kSourceStructure, false);
}

// The maker's data sheet of the moved type, or of the source's main type.
void SourceSheetShow(HWND dialog) {
  const PartMoveState& m = PartMove();
  if (!m.source) return;
  const ApparatusRecord& s = m.source->record;
  const bool typeMove = m.mode == kMoveAppendedType && m.movedType >= 0 && m.movedType < kApparatusGroups;
  if ((typeMove ? s.groupType[m.movedType] : s.typeNumber) <= 0) return void(MessageBeep(MB_OK));
  ManufacturerReference reference{};
  std::memcpy(&reference, typeMove ? s.groupManufacturer[m.movedType] : s.manufacturer, sizeof reference);
  GetQualifiedDataBase_Property(dialog, reference, 5, kSourceSheet);
}

// The maker's logo of the target's type, or of the moved type on the source side.
void LogoDraw(HWND dialog, int id) {
  ManufacturerReference reference{};
  int32_t type = 0;
  const PartMoveState& m = PartMove();
  if (id == kSourceLogo && m.source) {
    const ApparatusRecord& s = m.source->record;
    const bool typeMove = m.mode == kMoveAppendedType && m.movedType >= 0 && m.movedType < kApparatusGroups;
    std::memcpy(&reference, typeMove ? s.groupManufacturer[m.movedType] : s.manufacturer, sizeof reference);
    type = typeMove ? s.groupType[m.movedType] : s.typeNumber;
  } else if (id == kTargetLogo && g_target.target && DeviceEdit().device > 0) {
    const ApparatusRecord& t = g_target.target->record;
    std::memcpy(&reference, t.manufacturer, sizeof reference);
    type = t.typeNumber;
  }
  DrawManufacturerLogoButton(dialog, id, reference, 5, type);
}

void TargetEnd(HWND dialog, INT_PTR result) {
  if (result == 0) PartMove().remove = g_target.removeKept;
  if (DeviceListView().list == g_target.list) DeviceListViewUse(nullptr, nullptr);
  ListCtrlColumnWidthsSave(&g_target.list, &DeviceListRecord(kAparatList), kUserList);
  g_target.target.reset();
  EndDialog(dialog, result);
}

// OK of the target dialog: a stored target must take the moved type under a designation
// none of its other types has.
void TargetAccept(HWND dialog) {
  NameRead(dialog);
  SuffixRead(dialog);
  const PartMoveState& m = PartMove();
  const DeviceEditState& d = DeviceEdit();
  if (m.mode == kMovePart || d.device == kNewDevice) return TargetEnd(dialog, 1);
  if (d.device <= 0 || !TargetRead(d.device)) return void(MessageBeep(MB_OK));
  int32_t slot = -1;
  if (MoveCapacityCheck(g_target.target->record, m.source->record, m.mode, m.movedType, &slot) != 0) {
    if (ApplBoxQuestion(dialog, ModuleResourceInstance(), kTargetFull, "", kOkCancelStop) != IDOK)
      TargetEnd(dialog, 0);
    return;
  }
  // The designations are checked on the target as the current device.
  Apparatus() = *g_target.target;
  if (AppendedDesignationUsed(m.designation)) {
    if (ApplBoxQuestion(dialog, ModuleResourceInstance(), kSuffixTaken, m.designation, kOkCancelQuestion) != IDOK)
      TargetEnd(dialog, 0);
    return;
  }
  TargetEnd(dialog, 1);
}

// A row of the letter's devices: its device becomes the target, loaded and shown as the
// designation-letter list shows it, then with the target side's own texts.
void ListRowActivate(HWND dialog, int32_t row) {
  if (circuit::SignListRowSelected(dialog, row)) TargetShow(dialog);
}

bool TargetCommand(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  PartMoveState& m = PartMove();
  switch (id) {
    case IDOK: TargetAccept(dialog); return true;
    case IDCANCEL: TargetEnd(dialog, 0); return true;
    case kCodeList:
    case kLetterList: {
      if (code != LBN_SELCHANGE || g_target.filling) return true;
      const LRESULT row = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
      char letter[8] = {};
      if (row < 0 || SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) > 3)
        return void(MessageBeep(MB_OK)), true;
      SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(letter));
      LetterTake(dialog, letter);
      return true;
    }
    case kPrefixButton:
    case kNumberButton: {
      // The boxes take the new designation with its list; the target it names is shown here.
      const std::string before = Field(d.signCode, sizeof d.signCode), number = d.numberText;
      const int result = id == kPrefixButton ? EnterSignLetterBox(dialog, id) : EnterSignNumberBox(dialog, id);
      if (result == 1 && (before != Field(d.signCode, sizeof d.signCode) || number != d.numberText)) TargetShow(dialog);
      return true;
    }
    case kRemoveType:
      if (m.mode != kMoveAppendedType) return true;
      m.remove = m.remove ? 0 : 1;
      Check(dialog, kRemoveType, m.remove != 0);
      return true;
    case kTerminalType:
      d.optionB = d.optionB ? 0 : 1;
      Check(dialog, kTerminalType, d.optionB != 0);
      DeviceRailDefaultsApply(d.optionB != 0, d.place);
      EnableOptionPair(dialog, d.optionB != 0, DeviceRail().option);
      return true;
    case kOption:
      DeviceRail().option ^= 1;
      EnableOptionPair(dialog, d.optionB != 0, DeviceRail().option);
      return true;
    case kRail:
      RailPositionDlg(dialog, GetDlgItem(dialog, kRail), d.place, PlaceFixedRail(d.place, d.rail), DeviceRail().position,
                      DeviceRail().number);
      return true;
    case kSourceSheet: SourceSheetShow(dialog); return true;
    case kCabled:
      d.optionA = d.optionA ? 0 : 1;
      Check(dialog, kCabled, d.optionA != 0);
      return true;
    case kStateCombo: {
      if (code != CBN_SELCHANGE) return true;
      const LRESULT state = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
      if (state < 0 || state > 4) return void(MessageBeep(MB_OK)), true;
      d.state = static_cast<uint8_t>(state);
      return true;
    }
    case kTargetStructure: ShowDeviceStructureBox(dialog); return true;
    case kSubPartStructure:
      SuffixRead(dialog);
      if (d.device > 0 && m.mode != kMovePart) ShowDeviceSubPartStructureBox(dialog, d.device);
      else MessageBeep(MB_OK);
      SetDlgItemTextA(dialog, kSuffix, m.designation);
      return true;
    case kHelpButton: Help(kTargetHelpTopic); return true;
    case 4103: return DeviceDialogCommonCommand(dialog, id, code);
    default: return DeviceNamingHistoryCommand(dialog, id);
  }
}

}  // namespace

std::string TypeWithNominalText(const char* type, size_t typeSize, const char* nominal, size_t nominalSize) {
  std::string text = Field(type, typeSize);
  for (const std::string& value : NominalValues(nominal, nominalSize)) {
    if (value.empty()) continue;
    if (!text.empty()) text += "; ";
    text += value;
  }
  return text;
}

std::string PartTerminalNames(const ApparatusStore& device, bool box, int32_t index) {
  std::string text;
  auto add = [&text](const std::string& name) {
    if (name.empty()) return;
    if (!text.empty()) text += "; ";
    text += name;
  };
  if (index < 0 || index >= kApparatusSymbols) return text;
  if (box) {
    const int32_t count = std::min<int32_t>(std::max<int32_t>(device.record.terminalCount, 0), kApparatusTerminals);
    for (int32_t i = 0; i < count; ++i) {
      const TerminalPointRecord& t = device.terminals.point[i];
      if (t.placement == index + 1) add(Field(t.number, sizeof t.number));
    }
    return text;
  }
  // The connection list: the symbol's name, then its connection names, by commas.
  const ApparatusSymbolRecord& part = device.symbols.symbol[index];
  const std::string list = Field(part.terminalList, sizeof part.terminalList);
  size_t at = list.find(',');
  while (at != std::string::npos) {
    const size_t next = list.find(',', at + 1);
    add(list.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    at = next;
  }
  return text;
}

void ShowPartMoveTargetData(HWND dialog) {
  const PartMoveState& m = PartMove();
  if (!m.source) return;
  const ApparatusRecord& s = m.source->record;
  const DeviceEditState& d = DeviceEdit();
  const bool typeMove = m.mode == kMoveAppendedType && m.movedType >= 0 && m.movedType < kApparatusGroups;
  ShowWindow(GetDlgItem(dialog, kRemoveType), m.mode == kMoveAppendedType ? SW_SHOW : SW_HIDE);
  Check(dialog, kRemoveType, m.remove != 0);
  std::string type, nominal;
  if (typeMove) {
    const int32_t t = m.movedType;
    type = Field(s.groupTypeText[t], sizeof s.groupTypeText[t]);
    nominal = Field(s.groupNominal[t], sizeof s.groupNominal[t]);
  } else {
    type = Field(s.typeText, sizeof s.typeText);
    nominal = Field(s.nominal, sizeof s.nominal);
  }
  if (type.empty()) type = "---";
  SetDlgItemTextA(dialog, kSourceType, type.c_str());
  const std::vector<std::string> values = NominalValues(nominal.c_str(), nominal.size());
  for (int k = 0; k < 3; ++k) SetDlgItemTextA(dialog, kSourceValues[k], values[static_cast<size_t>(k)].c_str());
  SetNominalDataLabels(dialog, s.nominalFieldName, kSourceLabels);
  SetDlgItemTextA(dialog, kSourcePlace, (DeviceFieldSign(s.place) + DevicePlaceSign(s.place, s.rail)).c_str());
  // The stored designation holds the letter code with the number.
  std::string designation(1, d.devicePrefix);
  designation.append(Field(s.designation, sizeof s.designation));
  SetDlgItemTextA(dialog, kSourceDesignation, designation.c_str());
  SetDlgItemTextA(dialog, kSourceName, Field(s.comment, sizeof s.comment).c_str());
  const int32_t typeNumber = typeMove ? s.groupType[m.movedType] : s.typeNumber;
  ManufacturerReference reference{};
  std::memcpy(&reference, typeMove ? s.groupManufacturer[m.movedType] : s.manufacturer, sizeof reference);
  char maker[40] = "";
  if (typeNumber > 0) GetManufacturerNameText(reference, 1, maker, sizeof maker);
  SetDlgItemTextA(dialog, kSourceMaker, maker);
  Enable(dialog, kSourceSheet, typeNumber > 0);
  InvalidateRect(GetDlgItem(dialog, kSourceLogo), nullptr, TRUE);
}

INT_PTR CALLBACK DevicePartMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: MoveInit(dialog); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (int k = 0; k < 3; ++k)
        if (id == kModeRadio[k]) {
          if (g_move.choice.allowed[k]) PartMove().mode = k;
          ModeShow(dialog);
          return TRUE;
        }
      if (id == IDOK) EndDialog(dialog, MoveConfirm(dialog) != 0 ? 1 : 0);
      else if (id == IDCANCEL) EndDialog(dialog, 0);
      else if (id == kHelpButton) Help(kMoveHelpTopic);
      return TRUE;
    }
    case WM_HELP: Help(kMoveHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK ApparatusListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_target.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: TargetInit(dialog); return TRUE;
    case WM_COMMAND: return TargetCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kDeviceList) || g_target.filling) return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
          g_target.filling = true;
          ListRowActivate(dialog, change->iItem);
          g_target.filling = false;
        }
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || (item->CtlID != static_cast<UINT>(kTargetLogo) && item->CtlID != static_cast<UINT>(kSourceLogo)))
        return FALSE;
      LogoDraw(dialog, static_cast<int>(item->CtlID));
      return TRUE;
    }
    case WM_SYSCOMMAND: {
      if ((wParam & 0xFFFF) != kRestoreWidths) return FALSE;
      const ListControlDesc& record = DeviceListRecord(kAparatList);
      ListCtrlColumnWidthsSet(g_target.list, record.storedWidths, record.columnCount);
      return TRUE;
    }
    case WM_HELP: Help(kTargetHelpTopic); return TRUE;
    default: return FALSE;
  }
}

int32_t DevicePartMoveDlg(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "DevicePartMove", owner, DevicePartMoveDlgProc, 0) == 1 ? 1 : 0;
}
