// The box device dialog: a device of the field chosen by its designation, or a new one,
// described and given the terminals that go on the box; or a box without device. The
// terminal list's marking rules and row painting serve the terminal choice and the
// exchange dialogs as well. Nothing is stored here: the terminal placement stores.
#include "cp1250.h"
#include "stores/project_state.h"
#include "boxes/box_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "boxes/box_terminals.h"
#include "boxes/name_check.h"
#include "devices/append_types_dialog.h"
#include "devices/device_data.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "qualified_db.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "parts/wirograph_device_functions.h"
#include "parts/part_move.h"
#include "parts/rail_position.h"
#include "plans/device_appended_types.h"
#include "plans/device_data_dialog.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/record_text.h"
#include "dialog_place.h"
#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The help button and the help topics of the box dialogs.
constexpr int kBoxHelpButton = 2082;
constexpr int32_t kBoxDataHelp = 177, kTerminalSelectHelp = 174, kTerminalExchangeHelp = 183;

constexpr int kHeader = 1106, kLetters = 10401, kCodes = 10402, kLetterButton = 1511, kNumberButton = 10404;
constexpr int kNameCombo = 10409, kStateCombo = 10410, kCabled = 10406, kTerminalType = 1108;
constexpr int kDeviceList = 10408, kTerminalList = 10412, kTypeText = 1722, kTypeButton = 1690;
constexpr int kDesignation = 10405, kTable = 10413, kDisplayButton = 1663, kNoDevice = 10411;
constexpr int kModeCheck = 32103, kSelectModeCheck = 32101, kClearMarks = 32110, kDeselect = 32111;
constexpr int kPicked = 1108, kChosen = 1656, kFunctions = 1625;
constexpr int kOppositeSide = 1501, kRailButton = 1503, kLogo = 4104;
constexpr size_t kNominalNamesAt = 13435;  // three 21-byte field names of the apparatus record
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

int32_t Unit() { return FieldUnit().unit; }
std::string Stored(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

ListControlDesc& BoxAparatList() {
  static const int32_t widths[12] = {56, 68, 66, 152, 132, 129, 72, 72, 72, 68, 72, 96};
  static ListControlDesc record = ListCtrlRecordMake("BoxAparatList", 12, 20201, kDeviceList, widths);
  return record;
}
ListControlDesc& NewBoxConnectList() {
  static const int32_t widths[5] = {50, 124, 244, 22, 82};
  static ListControlDesc record = ListCtrlRecordMake("NewBoxConnectList", 5, 20801, kTerminalList, widths);
  return record;
}
ListControlDesc& ChangeBoxConnectList() {
  static const int32_t widths[5] = {50, 124, 244, 22, 82};
  static ListControlDesc record = ListCtrlRecordMake("ChangeBoxConnectList", 5, 20801, kTerminalList, widths);
  return record;
}

struct DialogState {
  HWND devices = nullptr;
  HWND terminals = nullptr;
  ListControlDesc* record = nullptr;
  bool filling = false;
  int32_t exchangeRow = -1;  // the picked terminal of the exchange dialog
  int32_t chosen = -1;
  ToolTipList tips{};
  HBITMAP submenu = nullptr;  // the rail button's picture, freed with the dialog
};
DialogState g_dialog;

constexpr int kDataSheet = 4103;
constexpr int kNominalLines[3] = {1628, 1629, 1630};

// What the two terminal boxes open with: the reset command, the place beside the
// cursor and the built-in widths of their list for the reset.
struct TerminalBoxKept {
  bool taken = false;
  int32_t widths[LIST_CONTROL_MAX_COLUMNS] = {};
};
TerminalBoxKept g_selectKept, g_exchangeKept;

void TerminalBoxOpen(HWND dialog, TerminalBoxKept& kept, const ListControlDesc& record) {
  if (!kept.taken) {
    std::memcpy(kept.widths, record.currentWidths, sizeof kept.widths);
    kept.taken = true;
  }
  SetDlgSysMenu(dialog);
  POINT cursor{};
  GetCursorPos(&cursor);
  DialogBoxPontMelleIgazit(dialog, &cursor, nullptr, nullptr);
}

// The device's nominal data fields: each label with its value.
void NominalLinesShow(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  const auto* names = reinterpret_cast<const char(*)[21]>(reinterpret_cast<const uint8_t*>(&r) + kNominalNamesAt);
  SetNominalDataLabels(dialog, names, kNominalLines);
  char nominal[sizeof r.nominal + 1] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  char values[3][64] = {};
  TabTextSplit3(nominal, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i) {
    char label[128] = "";
    GetDlgItemTextA(dialog, kNominalLines[i], label, sizeof label);
    if (!label[0] || std::strcmp(values[i], "?") == 0) continue;
    SetDlgItemTextA(dialog, kNominalLines[i], (std::string(label) + " " + values[i]).c_str());
  }
}

void TipsSet(HWND dialog, std::initializer_list<std::pair<int32_t, int32_t>> tips) {
  SetModulRc(ModuleResourceInstance());
  for (const auto& [control, text] : tips) SetToolTipWindow(&g_dialog.tips, dialog, control, text, 0);
}

// The data sheet of the device's manufacturer catalogue (a device of the general
// catalogue has none).
void DataSheetShow(HWND dialog) {
  ManufacturerReference reference{};
  static_assert(sizeof reference == sizeof Apparatus().record.manufacturer);
  std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
  if (!reference.Name[0]) return void(MessageBeep(MB_OK));
  GetQualifiedDataBase_Property(dialog, reference, 5, kDataSheet);
}

// What the data dialog keeps for the module's run: where the user left it and where it
// first stood, and the built-in column widths of its two lists for the reset command.
struct BoxDialogKept {
  bool taken = false;
  int32_t x = DIALOG_POS_UNSET, y = DIALOG_POS_UNSET, savedX = DIALOG_POS_UNSET, savedY = DIALOG_POS_UNSET;
  int32_t firstX = DIALOG_POS_UNSET, firstY = DIALOG_POS_UNSET;
  int32_t deviceWidths[LIST_CONTROL_MAX_COLUMNS] = {};
  int32_t terminalWidths[LIST_CONTROL_MAX_COLUMNS] = {};
};
BoxDialogKept g_kept;
constexpr char kPositionSection[] = "Dialog-Positions";
constexpr int32_t kRestoreDefaults = 1006;

void KeptTake(HWND dialog, const ListControlDesc& terminals, const ListControlDesc& devices) {
  BoxDialogKept& k = g_kept;
  if (k.taken) return;
  k.taken = true;
  std::memcpy(k.deviceWidths, devices.currentWidths, sizeof k.deviceWidths);
  std::memcpy(k.terminalWidths, terminals.currentWidths, sizeof k.terminalWidths);
  SettingIntRead(kPositionSection, "BoxDevice.Point.X", &k.x, &k.savedX, GetSystemMetrics(SM_XVIRTUALSCREEN),
                 GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(kPositionSection, "BoxDevice.Point.Y", &k.y, &k.savedY, GetSystemMetrics(SM_YVIRTUALSCREEN),
                 GetSystemMetrics(SM_CYMAXTRACK));
  int32_t first[2] = {};
  WindowTopLeftGet(dialog, first);
  k.firstX = first[0], k.firstY = first[1];
}

void PositionRecord(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  int32_t at[2] = {};
  WindowTopLeftGet(dialog, at);
  g_kept.x = at[0], g_kept.y = at[1];
}

void PositionWrite() {
  BoxDialogKept& k = g_kept;
  SettingIntWrite(kPositionSection, "BoxDevice.Point.X", k.savedX, k.x);
  SettingIntWrite(kPositionSection, "BoxDevice.Point.Y", k.savedY, k.y);
  k.savedX = k.x, k.savedY = k.y;
}

void DefaultsRestore(HWND dialog) {
  BoxDialogKept& k = g_kept;
  if (k.firstX != DIALOG_POS_UNSET)
    SetWindowPos(dialog, nullptr, k.firstX, k.firstY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  k.x = k.firstX, k.y = k.firstY;
  if (g_dialog.record) ListCtrlColumnWidthsSet(g_dialog.terminals, k.terminalWidths, g_dialog.record->columnCount);
  ListCtrlColumnWidthsSet(g_dialog.devices, k.deviceWidths, BoxAparatList().columnCount);
}

int32_t TerminalRows() { return BoxTerminalCount(); }

bool RowSelected(HWND list, int32_t row) {
  return (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void RowSelect(HWND list, int32_t row, bool on) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = on ? LVIS_SELECTED : 0;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

BoxTerminalRecord& Terminal(int32_t i) { return Apparatus().terminals.point[i]; }

bool AnyMarked() {
  for (int32_t i = 0; i < TerminalRows(); ++i)
    if (Terminal(i).placement == kBoxTerminalMarked) return true;
  return false;
}

void TerminalListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  ListCtrlRowsReset(list, record, TerminalRows(), -1);
}

void NameRead(HWND dialog) {
  char text[31] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  RecordTextSet(DeviceEdit().naming, text);
}

void HeaderShow(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  ShowDesignationHeader(dialog);
  ShowDeviceSignPrefix(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  SetDlgItemTextA(dialog, kTypeText, d.typeText);
  SetDlgItemTextA(dialog, kNameCombo, d.naming);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, d.state, 0);
  Check(dialog, kCabled, d.optionA != 0);
  Check(dialog, kTerminalType, d.optionB != 0);
  UpdateTypeButtonCaption(dialog);
}

void DisplayChecksShow(HWND dialog) {
  const BoxDisplaySwitches& s = BoxWorkOptions().switches;
  Check(dialog, kDesignation, s.designationShown != 0);
  Check(dialog, kTable, s.tableShown != 0);
}

// The device the designation names: a stored one read, a new one as a device without
// type; its first free box part becomes the working box.
void DeviceLoad(HWND) {
  DeviceEditState& d = DeviceEdit();
  ApparatusStore& s = Apparatus();
  const int32_t place = d.place, rail = d.rail;
  if (d.device == kBoxNewDevice) {
    NewDeviceRecordSet();
  } else {
    ApparatusRecordRead(Unit(), d.device, 1, 1);
    LoadDeviceEditFields(nullptr);
    DeviceRail() = DeviceRailFields{s.record.railPosition, s.record.railNumber, s.record.oppositeSide};
  }
  d.place = place;
  d.rail = rail;
  d.symbolRow = -1;
  for (int32_t i = 0; i < kBoxParts; ++i)
    if (s.terminals.placement[i].state <= 0) {
      d.symbolRow = i;
      break;
    }
  BoxWorkState& w = BoxWork();
  w.boxIndex = d.symbolRow < 0 ? 0 : d.symbolRow;
  w.boxNumber = w.boxIndex + 1;
  TerminalListFill(g_dialog.terminals, g_dialog.record);
}

void DeviceListRefill(HWND dialog);

void LetterDevicesShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  d.group = d.codeIndex < 0 ? -1 : group;
  if (group > 0) SignNumbersRead(Unit(), group);
  else LetterLists().numberCount = 0;
  SendDlgItemMessageA(dialog, kCodes, LB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  FindOrAddDeviceListEntry(dialog, 1);
  DeviceListRefill(dialog);
}

// The letter's devices in the list view, the current entry among them; the current
// record is kept over the fill, which reads each listed device.
void DeviceListRefill(HWND) {
  if (!g_dialog.devices) return;
  static ApparatusRecord kept;
  std::memcpy(&kept, &Apparatus().record, sizeof kept);
  DeviceListMemory().selectedIndex = DeviceEdit().entryIndex;
  DeviceListMemory().rememberedRow = -1;
  const bool filling = g_dialog.filling;
  g_dialog.filling = true;
  FillCircuitDeviceListView(0, g_dialog.devices, &BoxAparatList());
  g_dialog.filling = filling;
  std::memcpy(&Apparatus().record, &kept, sizeof kept);
}

// The function texts of the device's terminals, edited in the device functions dialog
// on the current apparatus, which a Cancel puts back whole; the list shows them once
// they were taken.
void FunctionsEdit(HWND dialog) {
  NameRead(dialog);
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  const int32_t partKind = e.partKind, part = e.part;
  e.partKind = 1;
  e.part = BoxWork().boxIndex;
  const auto backup = std::make_unique<circuit::DeviceEditBackup>();
  circuit::DeviceEditBackupTake(*backup);
  const int32_t result = DeviceFunctionsDlg(dialog, 0, 1);
  if (result != 1) circuit::DeviceEditBackupRestore(*backup);
  e.partKind = partKind, e.part = part;
  if (result != 1) return;
  TerminalListFill(g_dialog.terminals, g_dialog.record);
  BoxTerminalOkEnable(dialog);
}

// The rail check and the rail button follow the terminal-type option; the check shows
// the side the device's terminals face. The rail fields are the module's, which the
// device store writes into the record.
void OptionPairShow(HWND dialog) { EnableOptionPair(dialog, DeviceEdit().optionB != 0, DeviceRail().option); }

// A device that becomes terminal-type stands on the default rail and position of the
// box's mounting place.
void TerminalTypeToggle(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  d.optionB = d.optionB ? 0 : 1;
  Check(dialog, kTerminalType, d.optionB != 0);
  DeviceRailDefaultsApply(d.optionB != 0, d.place);
  OptionPairShow(dialog);
}

void OppositeSideToggle(HWND dialog) {
  uint8_t& side = DeviceRail().option;
  side = (side & 1) ? static_cast<uint8_t>(side & ~1) : static_cast<uint8_t>(side | 1);
  OptionPairShow(dialog);
}

// The rail of the terminal-type device on the box's mounting place.
void RailPositionRun(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  RailPositionDlg(dialog, GetDlgItem(dialog, kRailButton), d.place, PlaceFixedRail(d.place, d.rail),
                  DeviceRail().position, DeviceRail().number);
}

// A typed device with a placed part keeps its type: the button appends types to it, on
// the appended types dialog's backup of its records. The chosen terminals are chosen
// again from the refilled list; the box stays the one being placed.
void AppendTypesRun(HWND dialog) {
  BoxWorkState& w = BoxWork();
  const int32_t box = w.boxIndex;
  SetAppendDialogMode(1);
  const int result = AppendTypesBox(dialog, AppendMaterialDlgProc);
  w.boxIndex = box;
  w.boxNumber = box + 1;
  if (result != 1) return;
  BoxTerminalRecord* points = Apparatus().terminals.point;
  for (int32_t i = 0; i < kApparatusTerminals; ++i)
    if (points[i].placement == kBoxTerminalMarked) points[i].placement = 0;
  TerminalListFill(g_dialog.terminals, g_dialog.record);
  BoxTerminalOkEnable(dialog);
}

void Refresh(HWND dialog);

void TypeButton(HWND dialog) {
  NameRead(dialog);
  if (UpdateTypeButtonCaption(dialog) == 0) {
    AppendTypesRun(dialog);
    return;
  }
  if (AssignDeviceTypeFromCatalogue(dialog, 0, 1) != 0) {
    DeviceLoad(dialog);
    Refresh(dialog);
  }
}

void Refresh(HWND dialog) {
  OptionPairShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kLogo), nullptr, TRUE);
  HeaderShow(dialog);
  DisplayChecksShow(dialog);
  BoxTerminalOkEnable(dialog);
}

void LetterTake(HWND dialog, const std::string& code) {
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, code.c_str());
  d.device = kBoxNewDevice;
  LetterDevicesShow(dialog);
  DeviceLoad(dialog);
  Refresh(dialog);
}

void Init(HWND dialog) {
  SetNewHwnd(dialog);
  DeviceStateAndNameCombosFill(dialog);
  LoadBoxConnectMode();
  Check(dialog, kModeCheck, BoxConnectMode() != 0);
  g_dialog.record = &DeviceListRecord(kBoxConnectList);
  KeptTake(dialog, *g_dialog.record, BoxAparatList());
  SetDlgSysMenu(dialog);
  TipsSet(dialog, {{2072, 15002}, {2071, 15001}, {kLetterButton, 4602}, {kNumberButton, 4603}, {kDisplayButton, 4622},
                   {kDataSheet, 1673}, {kRailButton, 4669}, {kOppositeSide, 4672}});
  if (HBITMAP submenu = LoadBitmapA(ModuleResourceInstance(), "ButtonSubmenu")) {
    g_dialog.submenu = submenu;
    SendDlgItemMessageA(dialog, kRailButton, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(submenu));
  }
  if (g_kept.x != DIALOG_POS_UNSET && g_kept.y != DIALOG_POS_UNSET) {
    WindowMoveToSaved(dialog, g_kept.x, g_kept.y);
    // A position saved on a monitor that is gone brings the dialog back onto one.
    CheckDialogBoxInMultiMonitorScreen(dialog);
  }
  g_dialog.terminals = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), g_dialog.record, kUserList);
  g_dialog.devices = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &BoxAparatList(), kUserList);
  DeviceListViewUse(g_dialog.devices, DeviceListRefill);
  SendDlgItemMessageA(dialog, kLetters, LB_RESETCONTENT, 0, 0);
  FillSignLetterList(dialog);
  std::string letter = LetterLists().codeCount > 0 ? Stored(LetterLists().codes[0].code, 3) : "?";
  SendDlgItemMessageA(dialog, kLetters, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(letter.c_str()));
  SendDlgItemMessageA(dialog, kLetters, LB_SETCURSEL, 0, 0);
  if (BoxDisplaySettings().current.pictureMode) BoxPictureSettingsToWork();
  g_dialog.filling = true;
  LetterTake(dialog, letter);
  g_dialog.filling = false;
}

// OK: the name check, then the marks of the chosen terminals.
void Accept(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  BoxWorkState& w = BoxWork();
  SaveBoxConnectMode();
  RecordTextSet(Apparatus().record.designation, d.deviceName);
  switch (NameLengthCheck(dialog)) {
    case 2: return;
    case 7:
      w.cancelWord = -1;
      EndDialog(dialog, 0);
      return;
    default: break;
  }
  if (!BoxConnectMode()) BoxTerminalSelectionMark(g_dialog.terminals);
  if (const BoxMoveSourceRef& moved = BoxMoveSource(); moved.source) {
    // The target's terminals that take over the moved box's: the user's marks first,
    // then chosen by name and position, and enough of them.
    const ApparatusStore& source = *moved.source;
    const int32_t sourceCount = std::clamp<int32_t>(source.record.terminalCount, 0, kApparatusTerminals);
    const int32_t targetCount = BoxTerminalCount();
    static BoxTerminalChoice choices[kBoxTerminals];
    MarkBoxTerminalsForMove(source.terminals, sourceCount, moved.box, Apparatus().terminals, targetCount, choices,
                            kBoxTerminals);
    const int32_t room =
        BoxTerminalRoomCheck(dialog, source.terminals, sourceCount, moved.box, Apparatus().terminals, targetCount);
    if (room == 7 || room == IDCANCEL) {
      w.cancelWord = -1;
      EndDialog(dialog, 0);
      return;
    }
    if (room != 1 && room != IDYES) return;
  }
  NameRead(dialog);
  w.apparatus = d.device;
  w.dialogState = 3;
  w.boxNumber = w.boxIndex + 1;
  EndDialog(dialog, 1);
}

bool Command(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  BoxWorkState& w = BoxWork();
  switch (id) {
    case IDOK: Accept(dialog); return true;
    case IDCANCEL:
      w.cancelWord = -1;
      EndDialog(dialog, 0);
      return true;
    case kBoxHelpButton: LogicalHelpShow(dialog, kBoxDataHelp); return true;
    case kDataSheet: DataSheetShow(dialog); return true;
    case kNoDevice:
      w.cancelWord = 0;
      w.apparatus = 0;
      w.boxNumber = w.boxIndex + 1;
      w.dialogState = 2;
      std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
      EndDialog(dialog, 1);
      return true;
    case kCodes:
      if (code != LBN_SELCHANGE) return false;
      {
        const LRESULT sel = SendDlgItemMessageA(dialog, kCodes, LB_GETCURSEL, 0, 0);
        char text[8] = {};
        if (sel >= 0 && SendDlgItemMessageA(dialog, kCodes, LB_GETTEXT, static_cast<WPARAM>(sel),
                                            reinterpret_cast<LPARAM>(text)) > 0)
          LetterTake(dialog, text);
      }
      return true;
    case kLetters:
      if (code != LBN_SELCHANGE) return false;
      {
        char text[8] = {};
        const LRESULT sel = SendDlgItemMessageA(dialog, kLetters, LB_GETCURSEL, 0, 0);
        if (sel >= 0 && SendDlgItemMessageA(dialog, kLetters, LB_GETTEXT, static_cast<WPARAM>(sel),
                                            reinterpret_cast<LPARAM>(text)) > 0)
          LetterTake(dialog, text);
      }
      return true;
    case kLetterButton:
    case kNumberButton: {
      NameRead(dialog);
      // The boxes take the new designation with its list; the device it names is loaded here.
      const std::string before = Stored(d.signCode, 3), number = d.numberText;
      const int result = id == kNumberButton ? EnterSignNumberBox(dialog, id) : EnterSignLetterBox(dialog, id);
      if (result == 1 && (before != Stored(d.signCode, 3) || number != d.numberText)) {
        DeviceLoad(dialog);
        Refresh(dialog);
      }
      return true;
    }
    case kCabled:
      d.optionA = d.optionA ? 0 : 1;
      Check(dialog, kCabled, d.optionA != 0);
      return true;
    case kTerminalType: TerminalTypeToggle(dialog); return true;
    case kOppositeSide: OppositeSideToggle(dialog); return true;
    case kRailButton: RailPositionRun(dialog); return true;
    case kStateCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT sel = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
        if (sel >= 0 && sel <= 4) d.state = static_cast<uint8_t>(sel);
      }
      return true;
    case kDesignation:
      BoxWorkOptions().switches.designationShown ^= 1;
      BoxWorkOptionsPack();
      DisplayChecksShow(dialog);
      return true;
    case kTable:
      BoxWorkOptions().switches.tableShown ^= 1;
      BoxWorkOptionsPack();
      DisplayChecksShow(dialog);
      return true;
    case kFunctions: FunctionsEdit(dialog); return true;
    case kDisplayButton:
      NameRead(dialog);
      BoxPictureSettingsButton(dialog);
      DisplayChecksShow(dialog);
      return true;
    case kTypeButton: TypeButton(dialog); return true;
    case 2071:
    case 2072:
      return DeviceNamingHistoryCommand(dialog, id);
    case kModeCheck: BoxConnectModeToggle(dialog, g_dialog.terminals, kModeCheck); return true;
    case kClearMarks: BoxTerminalMarksClear(dialog); return true;
    case kDeselect: BoxTerminalListDeselect(dialog); return true;
    default: return false;
  }
}

// The terminal list's notifications, shared by the box dialogs.
bool TerminalListNotify(HWND dialog, const NMHDR* header) {
  if (!header || header->idFrom != kTerminalList || g_dialog.filling) return false;
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
        g_dialog.filling = true;
        if (g_dialog.exchangeRow >= 0) BoxTerminalExchangeSelect(dialog, change->iItem);
        else BoxTerminalListSelect(dialog, change->iItem);
        g_dialog.filling = false;
      }
      return true;
    }
    case LVN_KEYDOWN: {
      const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
      if (g_dialog.record && ListCtrlIsSelectAllKey(kTerminalList, key, g_dialog.record)) {
        g_dialog.filling = true;
        ListCtrlSelectAllKey(kTerminalList, key, g_dialog.terminals, g_dialog.record, 1);
        g_dialog.filling = false;
        InvalidateRect(g_dialog.terminals, nullptr, FALSE);
        if (g_dialog.exchangeRow < 0) BoxTerminalOkEnable(dialog);
        return true;
      }
      if (key->wVKey == VK_DELETE) BoxTerminalListDeselect(dialog);
      return true;
    }
    case NM_DBLCLK: BoxTerminalMarksClear(dialog); return true;
    case NM_RCLICK: BoxTerminalListMenu(dialog); return true;
    default: return false;
  }
}

bool DeviceListNotify(HWND dialog, const NMHDR* header) {
  if (!header || header->idFrom != kDeviceList || g_dialog.filling) return false;
  if (header->code != LVN_ITEMCHANGED) return true;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
    g_dialog.filling = true;
    BoxDeviceListSelect(dialog, change->iItem);
    g_dialog.filling = false;
  }
  return true;
}

void Destroy() {
  if (DeviceListView().list == g_dialog.devices) DeviceListViewUse(nullptr, nullptr);
  ListCtrlColumnWidthsSave(&g_dialog.terminals, g_dialog.record, kUserList);
  ListCtrlColumnWidthsSave(&g_dialog.devices, &BoxAparatList(), kUserList);
  PositionWrite();
  if (g_dialog.submenu) DeleteObject(g_dialog.submenu);
  g_dialog.submenu = nullptr;
}

}  // namespace

BoxMoveSourceRef& BoxMoveSource() {
  static BoxMoveSourceRef moved;
  return moved;
}

int32_t& BoxConnectMode() {
  static int32_t mode = 1;
  return mode;
}

namespace {
int32_t g_savedMode = 1;
}

void LoadBoxConnectMode() {
  BoxConnectMode() = 1;
  SettingIntRead("BoxConnectCTRL", "CTRLMode", &BoxConnectMode(), &g_savedMode, 0, 1);
}

void SaveBoxConnectMode() { SettingIntWrite("BoxConnectCTRL", "CTRLMode", g_savedMode, BoxConnectMode()); }

bool BoxTerminalMarkToggle(const bool* selected, int32_t rows, int32_t clicked) {
  bool any = false;
  for (int32_t i = 0; i < rows; ++i) {
    BoxTerminalRecord& t = Terminal(i);
    if (selected[i]) {
      if (i == clicked && t.placement == kBoxTerminalMarked) t.placement = 0;
      else if (t.placement <= 0) t.placement = kBoxTerminalMarked;
    }
    any = any || t.placement == kBoxTerminalMarked;
  }
  return any;
}

void BoxTerminalListSelect(HWND dialog, int32_t row) {
  HWND list = GetDlgItem(dialog, kTerminalList);
  const int32_t rows = TerminalRows();
  if (row < 0 || row >= rows) return void(MessageBeep(MB_OK));
  if (BoxConnectMode()) {
    static bool selected[kBoxTerminals];
    for (int32_t i = 0; i < rows; ++i) selected[i] = RowSelected(list, i);
    const bool unmark = Terminal(row).placement == kBoxTerminalMarked;
    BoxTerminalMarkToggle(selected, rows, row);
    if (unmark) RowSelect(list, row, false);
    InvalidateRect(list, nullptr, FALSE);
  }
  BoxTerminalOkEnable(dialog);
}

void BoxTerminalListDeselect(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTerminalList);
  for (int32_t i = 0; i < TerminalRows(); ++i) {
    if (!RowSelected(list, i)) continue;
    if (BoxConnectMode() && Terminal(i).placement == kBoxTerminalMarked) Terminal(i).placement = 0;
    RowSelect(list, i, false);
  }
  InvalidateRect(list, nullptr, FALSE);
  BoxTerminalOkEnable(dialog);
}

void BoxTerminalMarksClear(HWND dialog) {
  if (!BoxConnectMode()) return BoxTerminalListDeselect(dialog);
  for (int32_t i = 0; i < TerminalRows(); ++i)
    if (Terminal(i).placement == kBoxTerminalMarked) Terminal(i).placement = 0;
  InvalidateRect(GetDlgItem(dialog, kTerminalList), nullptr, FALSE);
  BoxTerminalOkEnable(dialog);
}

namespace {

// String 208 of the host's resources, the double click's name in menu entries; read once.
const char* DoubleClickText() {
  static char text[9] = "";
  if (!text[0]) {
    if (const ApplDllVezMu* host = ModuleHost(); host && host->BaseResourceInstance)
      LoadStringA(host->BaseResourceInstance, 208, text, sizeof text);
    if (!text[0]) std::snprintf(text, sizeof text, "%s", "Dupla...");
  }
  return text;
}

}  // namespace

void BoxTerminalListMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  HWND list = GetDlgItem(dialog, kTerminalList);
  bool anySelected = false;
  for (int32_t i = 0; i < TerminalRows() && !anySelected; ++i) anySelected = RowSelected(list, i);
  if (BoxConnectMode()) {
    const std::string text = std::string("A kijelölt kapocspont kijelölésének törlése"_cp.c_str()) + "\t /Delete";
    AppendMenuA(menu, MF_STRING, kDeselect, text.c_str());
  }
  const bool enabled = BoxConnectMode() ? AnyMarked() : anySelected;
  const std::string all = std::string("Valamennyi kapocspont kijelölésének törlése"_cp.c_str()) + "\t" + DoubleClickText();
  AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), kClearMarks, all.c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void BoxTerminalSelectionMark(HWND list) {
  for (int32_t i = 0; i < TerminalRows(); ++i)
    if (list && RowSelected(list, i) && Terminal(i).placement <= 0) Terminal(i).placement = kBoxTerminalMarked;
}

void BoxConnectModeToggle(HWND dialog, HWND list, int32_t checkId) {
  if (BoxConnectMode()) {
    for (int32_t i = 0; i < TerminalRows(); ++i)
      if (Terminal(i).placement == kBoxTerminalMarked) RowSelect(list, i, true);
  } else {
    for (int32_t i = 0; i < TerminalRows(); ++i)
      if (Terminal(i).placement == kBoxTerminalMarked) Terminal(i).placement = 0;
    BoxTerminalSelectionMark(list);
  }
  BoxConnectMode() = BoxConnectMode() ? 0 : 1;
  Check(dialog, checkId, BoxConnectMode() != 0);
  InvalidateRect(list, nullptr, FALSE);
  BoxTerminalOkEnable(dialog);
}

void BoxTerminalOkEnable(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTerminalList);
  const int32_t device = DeviceEdit().device;
  bool placeable = false;
  for (int32_t i = 0; i < TerminalRows() && !placeable; ++i)
    placeable = BoxConnectMode() ? Terminal(i).placement == kBoxTerminalMarked
                                 : RowSelected(list, i) && Terminal(i).placement < 1;
  const bool allowed = TerminalRows() > 0 && (device > 0 || device == kBoxNewDevice) && placeable;
  EnableWindow(GetDlgItem(dialog, IDOK), allowed ? TRUE : FALSE);
}

void BoxDeviceListSelect(HWND dialog, int32_t row) {
  const DeviceListState& m = DeviceListMemory();
  const int32_t index = row >= 0 && row < 256 ? m.rowIndex[row] : -1;
  if (index < 0 || index >= LetterLists().numberCount || LetterLists().numbers[index].apparatus < 0)
    return void(MessageBeep(MB_OK));
  DeviceEdit().entryIndex = index;
  SelectCurrentDeviceEntry();
  DeviceLoad(dialog);
  Refresh(dialog);
}

void BoxTerminalListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t exchangeRow) {
  if (!item || item->hwndItem != list || !record) return;
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (index < 0 || index >= kBoxTerminals) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const int16_t box = Terminal(index).placement;
  bool marked = false, exchange = false;
  COLORREF text = RGB(0, 0, 0), back = GetSysColor(COLOR_WINDOW);
  if (!selected) {
    if (box == kBoxTerminalMarked && BoxConnectMode()) text = RGB(255, 255, 255), back = RGB(0, 0, 127), marked = true;
    else if (focused) back = RGB(127, 127, 127);
  } else if (index == exchangeRow) {
    text = RGB(255, 0, 0), back = RGB(127, 127, 222), exchange = true;
  } else if (box < 1) {
    text = RGB(255, 255, 255), back = RGB(0, 0, 127), marked = true;
  } else {
    text = RGB(255, 0, 0), back = RGB(128, 128, 128);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetTextColor(item->hDC, text);
  SetBkMode(item->hDC, TRANSPARENT);
  std::string cells[5];
  BoxTerminalRowTexts(index, cells);
  RECT cell = item->rcItem;
  for (int32_t column = 0; column < 5; ++column) {
    const int32_t width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    cell.right = cell.left + width;
    if (column == 3 && (marked || exchange)) {
      RECT rest = cell;
      rest.right = item->rcItem.right;
      char rest_text[64];
      std::snprintf(rest_text, sizeof rest_text, "%s",
                    exchange ? "<- Cserére kijelölt!!! ->"_cp.c_str() : "- Kijelölt........ -"_cp.c_str());
      TextDrawFitted(item->hDC, rest_text, static_cast<int32_t>(std::strlen(rest_text)), sizeof rest_text, &rest,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      break;
    }
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s", cells[column].c_str());
    RECT inner = cell;
    inner.left += 2;
    // Each column keeps its list's alignment: 0 left, 1 centred, else right.
    const int32_t align = record->alignment[column];
    const UINT horizontal = align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT;
    if (align != 0) inner.right -= 2;
    TextDrawFitted(item->hDC, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &inner,
                   horizontal | DT_VCENTER | DT_SINGLELINE);
    cell.left = cell.right;
  }
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK DobozKeszulekMegadDlg(HWND dialog, UINT message, WPARAM wParam,
                                                                LPARAM lParam) {
  if (DialogToolTipMessage(&g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kBoxDataHelp); return TRUE;
    case WM_MOVE: PositionRecord(dialog); return FALSE;
    case WM_SYSCOMMAND:
      if (wParam != kRestoreDefaults) return FALSE;
      DefaultsRestore(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (TerminalListNotify(dialog, header) || DeviceListNotify(dialog, header)) return TRUE;
      return FALSE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kTerminalList))
        BoxTerminalListRowDraw(item, g_dialog.terminals, g_dialog.record, -1);
      else if (item && item->CtlID == static_cast<UINT>(kDeviceList))
        ListCtrlRowDraw(item, g_dialog.devices, &BoxAparatList(), 0);
      else if (item && item->CtlID == static_cast<UINT>(kLogo)) {
        ManufacturerReference reference{};
        std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
        DrawManufacturerLogoButton(dialog, kLogo, reference, 5, Apparatus().record.typeNumber);
      }
      return TRUE;
    }
    case WM_DESTROY: Destroy(); return FALSE;
    default: return FALSE;
  }
}

int32_t BoxDeviceDataDialog() {
  BoxWorkState& w = BoxWork();
  BoxDisplayOptions& o = BoxWorkOptions();
  o.switches = BoxLayoutFlagsUnpack(BoxFlagBytes{1, 0, 0, 0});
  std::memset(o.name, 0, sizeof o.name);
  BoxWorkOptionsPack();
  SignCodesRead(Unit());
  w.dialogState = -1;
  DeviceEditState& d = DeviceEdit();
  const int32_t place = w.place, rail = w.rail;
  d = DeviceEditState{};
  d.place = place;
  d.rail = rail;
  d.device = kBoxNewDevice;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  g_dialog = DialogState{};
  const ApplDllVezMu* host = ModuleHost();
  HWND owner = host ? host->MainWindowHandle : nullptr;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DobozMegadBox", owner, DobozKeszulekMegadDlg, 0);
  SetNewHwnd(owner);
  return static_cast<int32_t>(result > 0 ? result : 0);
}

// The terminal choice of a device's box: OK marks the selected free rows.
INT_PTR CALLBACK BoxTerminalSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      LoadBoxConnectMode();
      Check(dialog, kSelectModeCheck, BoxConnectMode() != 0);
      g_dialog = DialogState{};
      g_dialog.record = &NewBoxConnectList();
      TerminalBoxOpen(dialog, g_selectKept, NewBoxConnectList());
      TipsSet(dialog, {{kDataSheet, 1673}});
      g_dialog.terminals = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), g_dialog.record, kUserList);
      const ApparatusRecord& r = Apparatus().record;
      SetDlgItemTextA(dialog, kHeader, Stored(r.designation, sizeof r.designation).c_str());
      NominalLinesShow(dialog);
      TerminalListFill(g_dialog.terminals, g_dialog.record);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != kRestoreDefaults) return FALSE;
      ListCtrlColumnWidthsSet(g_dialog.terminals, g_selectKept.widths, g_dialog.record->columnCount);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          SaveBoxConnectMode();
          BoxTerminalSelectionMark(g_dialog.terminals);
          BoxWork().dialogState = 3;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kBoxHelpButton: LogicalHelpShow(dialog, kTerminalSelectHelp); return TRUE;
        case kDataSheet: DataSheetShow(dialog); return TRUE;
        case kSelectModeCheck: BoxConnectModeToggle(dialog, g_dialog.terminals, kSelectModeCheck); return TRUE;
        case kClearMarks: BoxTerminalMarksClear(dialog); return TRUE;
        case kDeselect: BoxTerminalListDeselect(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: LogicalHelpShow(dialog, kTerminalSelectHelp); return TRUE;
    case WM_NOTIFY: return TerminalListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_DRAWITEM:
      BoxTerminalListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_dialog.terminals, g_dialog.record, -1);
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_dialog.terminals, g_dialog.record, kUserList); return FALSE;
    default: return FALSE;
  }
}

int32_t BoxTerminalSelectDialog() {
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DobozKapocsBox",
                                         host ? host->MainWindowHandle : nullptr, BoxTerminalSelectDlgProc, 0);
  return result == 1 ? 1 : 0;
}

namespace {
std::string TerminalText(int32_t index) {
  std::string cells[5];
  BoxTerminalRowTexts(index, cells);
  char prefix[4] = "";
  AppendTerminalStripPrefix(prefix);
  std::string text = prefix + cells[0] + "   -" + cells[1];
  if (!cells[2].empty()) text += " |" + cells[2];
  return text;
}
}  // namespace

void BoxTerminalExchangeSelect(HWND dialog, int32_t row) {
  if (row < 0 || row >= TerminalRows()) return void(MessageBeep(MB_OK));
  std::string text = TerminalText(row);
  const bool self = row == g_dialog.exchangeRow;
  if (self) text += " - !!!";
  SetDlgItemTextA(dialog, kChosen, text.c_str());
  g_dialog.chosen = self ? -1 : row;
  EnableWindow(GetDlgItem(dialog, IDOK), self ? FALSE : TRUE);
}

INT_PTR CALLBACK BoxTerminalExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      const int32_t picked = static_cast<int32_t>(lParam);
      g_dialog = DialogState{};
      g_dialog.exchangeRow = picked;
      g_dialog.record = &ChangeBoxConnectList();
      TerminalBoxOpen(dialog, g_exchangeKept, ChangeBoxConnectList());
      TipsSet(dialog, {{2072, 15002}, {kDataSheet, 1673}});
      g_dialog.terminals = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), g_dialog.record, kUserList);
      const ApparatusRecord& r = Apparatus().record;
      SetDlgItemTextA(dialog, kHeader, Stored(r.designation, sizeof r.designation).c_str());
      TerminalListFill(g_dialog.terminals, g_dialog.record);
      SetDlgItemTextA(dialog, kPicked, TerminalText(picked).c_str());
      SetDlgItemTextA(dialog, kChosen, "??? - !!!");
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != kRestoreDefaults) return FALSE;
      ListCtrlColumnWidthsSet(g_dialog.terminals, g_exchangeKept.widths, g_dialog.record->columnCount);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kBoxHelpButton: LogicalHelpShow(dialog, kTerminalExchangeHelp); return TRUE;
        case kDataSheet: DataSheetShow(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: LogicalHelpShow(dialog, kTerminalExchangeHelp); return TRUE;
    case WM_NOTIFY: return TerminalListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_DRAWITEM:
      BoxTerminalListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_dialog.terminals, g_dialog.record,
                             g_dialog.exchangeRow);
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_dialog.terminals, g_dialog.record, kUserList); return FALSE;
    default: return FALSE;
  }
}

int32_t BoxTerminalExchangeDialog(int32_t picked) {
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DobozKapocsCsereBox",
                                         host ? host->MainWindowHandle : nullptr, BoxTerminalExchangeDlgProc, picked);
  return result == 1 ? g_dialog.chosen : -1;
}
