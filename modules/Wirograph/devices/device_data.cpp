// The device data dialog of a placed symbol. It works on the module library's device
// editing state (the designation, the edit buffers and the current device record) and
// its designation, type and symbol grid routines; nothing is written while it is open:
// the store after OK commits the device with the placed part.
#include "devices/device_data.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "frame/circuit_module.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "frame/module_entry.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "paths.h"
#include "plans/device_data_dialog.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/device_type.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "wirograph.h"

namespace {

constexpr int32_t kNewDevice = -1000;
constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kQualifiedSymbolFirst = 2048;

constexpr int kHeaderText = 1106, kTerminalBlock = 1108, kRailOption = 1501, kRailButton = 1503;
constexpr int kPrefixButton = 1511, kTypeButton = 1690, kTypeName = 1722;
constexpr int kHelpButton = 2082, kSymbolCodes = 10401;
constexpr int kProjectCodes = 10402, kNumberButton = 10404, kDrawDesignation = 10405, kCabled = 10406;
constexpr int kDeviceList = 10408, kNameCombo = 10409, kStateCombo = 10410, kNoPageReference = 10413;
constexpr int kSlotCombo = 31102, kSymbolNameText = 31101;
constexpr int kHelpTopic = 175;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryFile[] = "TerminalsName.Ini";
constexpr char kHistorySection[] = "AparatNames";
const char* const kStates[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                "Bontandó berendezés...", "Cserélendő berendezés..."};

// What one opening of the dialog knows besides the edit state.
struct DialogState {
  char codes[12][4] = {};
  int32_t codeCount = 0;
  std::string symbolName;
  HWND list = nullptr;
  bool filling = false;
};
DialogState g_dialog;
// The letter used last, offered first to a symbol without letter codes.
char g_lastLetter[4] = "";

int Unit() { return FieldUnit().unit; }

std::string Stored(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The element name of a symbol in its symbol database, "?" without a symbol.
std::string SymbolNameOf(int32_t symbol) {
  if (symbol < 1) return "?";
  const int32_t unit = UnitNumber_From_SymbolNumber(kSymbolUnit, symbol, 0);
  char name[37] = {};
  if (DataBaseNameRead(unit, 1, SymbolNumber_From_SymbolNumber(symbol), name, 36) != 0) return "?";
  return Stored(name, 36);
}

int32_t SlotCount() {
  const int32_t count = DeviceSymbolGrid().rowCount;
  return count < 0 ? 0 : (count > kApparatusSymbols ? kApparatusSymbols : count);
}

void OkEnable(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  EnableWindow(GetDlgItem(dialog, IDOK), DeviceDataOkAllowed(d.symbolRow, SlotCount(), d.device) ? TRUE : FALSE);
}

void RailPairEnable(HWND dialog) {
  const bool terminal = DeviceEdit().optionB != 0;
  EnableWindow(GetDlgItem(dialog, kRailOption), terminal ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kRailButton), terminal ? TRUE : FALSE);
  Check(dialog, kRailOption, terminal && (DeviceRail().option & 1));
}

// A terminal-type device without a rail position takes the module's place as its rail
// and the rail's beginning.
void RailDefaultsApply() {
  DeviceRailFields& rail = DeviceRail();
  const DeviceEditState& d = DeviceEdit();
  if (!d.optionB || rail.position != -1) return;
  rail.number = static_cast<uint8_t>(d.place > 0 ? d.place : 1);
  rail.position = 0;
}

// The slots of the device in combo 31102 with their state texts.
void SlotsShow(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kSlotCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = SlotCount();
  int32_t selected = -1;
  for (int32_t i = 0; i < count; ++i) {
    const std::string text = Stored(grid.rows[i].name, sizeof grid.rows[i].name);
    const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), i);
    if (i == DeviceEdit().symbolRow) selected = i;
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  SetDlgItemTextA(dialog, kSymbolNameText, g_dialog.symbolName.c_str());
}

void HeaderShow(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  const std::string header = std::string(1, d.devicePrefix) + Stored(d.deviceName, 16) + "  :  " +
                             (d.device < 1 ? "Új készülék......."_cp.c_str() : "Meglévő készülék........."_cp.c_str());
  SetDlgItemTextA(dialog, kHeaderText, header.c_str());
  ShowDeviceSignPrefix(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  SetDlgItemTextA(dialog, kTypeName, d.typeText);
  SetDlgItemTextA(dialog, kNameCombo, d.naming);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, d.state, 0);
  Check(dialog, kCabled, d.optionA != 0);
  Check(dialog, kTerminalBlock, d.optionB != 0);
  Check(dialog, kDrawDesignation, d.displayOptions[8] != 0);
  Check(dialog, kNoPageReference, d.displayOptions[13] != 0);
  RailPairEnable(dialog);
  UpdateTypeButtonCaption(dialog);
}

// The slot the placed symbol goes to first: one of the device's slots that holds that
// symbol and is not placed, else for a device without type its first free slot.
int32_t FirstSlotFor(int32_t symbol) {
  const ApparatusStore& s = Apparatus();
  const int32_t count = SlotCount();
  for (int32_t i = 0; i < count; ++i)
    if (s.symbols.symbol[i].symbolNumber == symbol && s.symbols.symbol[i].placed <= 0) return i;
  if (s.record.typeNumber > 0) return -1;
  for (int32_t i = 0; i < count; ++i)
    if (s.symbols.symbol[i].symbolNumber <= 0 && s.symbols.symbol[i].placed <= 0) return i;
  return -1;
}

// The slots of the current record offered, the first fitting one selected.
void SlotsLoad(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  ReloadCurrentDeviceState(dialog, 0, 1, 0, 0);
  d.symbolRow = FirstSlotFor(DevicePlacingState().symbolNumber);
  BuildDeviceGridTexts(d.symbolRow);
}

// The device the designation names made current: a stored one read with its parts, a
// new one with the defaults of a device without type; the place and rail of the picked
// cell stay the edit state's.
void DeviceLoad(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  ApparatusStore& s = Apparatus();
  const int32_t place = d.place, rail = d.rail;
  if (d.device == kNewDevice) {
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    s.record.railPosition = -1;
    RecordTextSet(d.typeText, Stored(s.record.typeText, sizeof s.record.typeText).c_str());
    d.typeNumber = 0;
    d.nominal[0] = 0;
    DeviceRail() = DeviceRailFields{};
  } else {
    ApparatusRecordRead(Unit(), d.device, 1, 1);
    LoadDeviceEditFields(nullptr);
    DeviceRail() = DeviceRailFields{s.record.railPosition, s.record.railNumber, s.record.oppositeSide};
  }
  d.place = place;
  d.rail = rail;
  SlotsLoad(dialog);
  RailDefaultsApply();
}

// The devices of the current letter: its list read, the edited designation found or
// added, the list view filled. The current record is kept over the fill, which reads
// each listed device.
void LetterDevicesShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  d.group = d.codeIndex < 0 ? -1 : group;
  if (group > 0)
    SignNumbersRead(Unit(), group);
  else
    LetterLists().numberCount = 0;
  if (dialog) SendDlgItemMessageA(dialog, kProjectCodes, LB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  FindOrAddDeviceListEntry(dialog, 1);
  if (!dialog || !g_dialog.list) return;
  static ApparatusRecord kept;
  std::memcpy(&kept, &Apparatus().record, sizeof kept);
  DeviceListMemory().selectedIndex = d.entryIndex;
  DeviceListMemory().rememberedRow = -1;
  const bool filling = g_dialog.filling;
  g_dialog.filling = true;
  FillCircuitDeviceListView(0, g_dialog.list, &DeviceListRecord(kAparatList));
  g_dialog.filling = filling;
  std::memcpy(&Apparatus().record, &kept, sizeof kept);
}

void Refresh(HWND dialog) {
  SlotsShow(dialog);
  HeaderShow(dialog);
  OkEnable(dialog);
}

// A new designation letter: its devices listed and the device it names loaded.
void LetterTake(HWND dialog, const std::string code) {
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, code.c_str());
  d.device = kNewDevice;
  LetterDevicesShow(dialog);
  DeviceLoad(dialog);
  Refresh(dialog);
}

void LetterListsFill(HWND dialog) {
  HWND own = GetDlgItem(dialog, kSymbolCodes);
  SendMessageA(own, LB_RESETCONTENT, 0, 0);
  if (g_dialog.codeCount == 0) SendMessageA(own, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("?"));
  for (int32_t i = 0; i < g_dialog.codeCount; ++i)
    SendMessageA(own, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_dialog.codes[i]));
  FillSignLetterList(dialog);
}

void Init(HWND dialog) {
  SetNewHwnd(dialog);
  HWND states = GetDlgItem(dialog, kStateCombo);
  for (const char* text : kStates)
    SendMessageA(states, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  ComboHistoryLoad(dialog, kNameCombo, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 30, 0);
  g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAparatList), kUserList);
  LetterListsFill(dialog);
  std::string letter = g_dialog.codeCount > 0 ? g_dialog.codes[0] : g_lastLetter;
  if (letter.empty() && LetterLists().codeCount > 0) letter = Stored(LetterLists().codes[0].code, 3);
  if (letter.empty()) letter = "?";
  g_dialog.filling = true;
  LetterTake(dialog, letter);
  SendDlgItemMessageA(dialog, kSymbolCodes, LB_SETCURSEL, 0, 0);
  g_dialog.filling = false;
}

void NameRead(HWND dialog) {
  char text[31] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  RecordTextSet(DeviceEdit().naming, text);
}

// The stored device or the new one the designation dialogs chose, loaded.
void DesignationChanged(HWND dialog, const std::string& before) {
  DeviceEditState& d = DeviceEdit();
  if (Stored(d.signCode, 3) != before) {
    LetterTake(dialog, Stored(d.signCode, 3));
    return;
  }
  FindOrAddDeviceListEntry(dialog, 0);
  DeviceLoad(dialog);
  Refresh(dialog);
}

void SlotChoose(HWND dialog, int32_t slot) {
  DeviceEditState& d = DeviceEdit();
  if (slot < 0 || slot >= SlotCount()) return void(MessageBeep(MB_OK));
  if (RejectPlacedSymbol(dialog, slot, 1) != 0 && d.symbolRow >= 0) {
    SlotsShow(dialog);
    return;
  }
  d.symbolRow = slot;
  BuildDeviceGridTexts(slot);
  SlotsShow(dialog);
  OkEnable(dialog);
}

void ListRowActivate(HWND dialog, int32_t row) {
  DeviceEditState& d = DeviceEdit();
  const DeviceListState& m = DeviceListMemory();
  const int32_t index = row >= 0 && row < 256 ? m.rowIndex[row] : -1;
  if (index < 0 || index >= LetterLists().numberCount || LetterLists().numbers[index].apparatus < 0)
    return void(MessageBeep(MB_OK));
  if (index == d.entryIndex) return;
  d.entryIndex = index;
  SelectCurrentDeviceEntry();
  DeviceLoad(dialog);
  Refresh(dialog);
}

bool Command(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  switch (id) {
    case IDOK:
      NameRead(dialog);
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL:
      d.symbolRow = -1;
      EndDialog(dialog, 0);
      return true;
    case kTerminalBlock:
      d.optionB = d.optionB ? 0 : 1;
      if (!d.optionB) DeviceRail().position = -1;
      RailDefaultsApply();
      Check(dialog, kTerminalBlock, d.optionB != 0);
      RailPairEnable(dialog);
      return true;
    case kCabled:
      d.optionA = d.optionA ? 0 : 1;
      Check(dialog, kCabled, d.optionA != 0);
      return true;
    case kRailOption:
      DeviceRail().option ^= 1;
      RailPairEnable(dialog);
      return true;
    case kPrefixButton:
    case kNumberButton: {
      NameRead(dialog);
      const std::string before = Stored(d.signCode, 3);
      const std::string number = d.numberText;
      const int result = id == kPrefixButton ? EnterSignLetterBox(dialog, id) : EnterSignNumberBox(dialog, id);
      if (result == 1 && (before != Stored(d.signCode, 3) || number != d.numberText)) DesignationChanged(dialog, before);
      return true;
    }
    case kSymbolCodes:
    case kProjectCodes: {
      if (code != LBN_SELCHANGE || g_dialog.filling) return true;
      const LRESULT row = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
      char letter[8] = {};
      if (row < 0 || SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) > 3) {
        MessageBeep(MB_OK);
        return true;
      }
      SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(letter));
      NameRead(dialog);
      LetterTake(dialog, letter);
      return true;
    }
    case kTypeButton:
      NameRead(dialog);
      if (AssignDeviceTypeFromCatalogue(dialog, 1, 1)) {
        SlotsLoad(dialog);
        Refresh(dialog);
      }
      return true;
    case kHelpButton: {
      char help[MAX_PATH];
      SetSystemHelpName("Logical", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
      return true;
    }
    case kSlotCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT item = SendDlgItemMessageA(dialog, kSlotCombo, CB_GETCURSEL, 0, 0);
        SlotChoose(dialog, item < 0 ? -1 : static_cast<int32_t>(SendDlgItemMessageA(dialog, kSlotCombo, CB_GETITEMDATA,
                                                                                     static_cast<WPARAM>(item), 0)));
      }
      return true;
    default:
      return DeviceDialogCommonCommand(dialog, id, code);
  }
}

void Destroy() {
  ListCtrlColumnWidthsSave(&g_dialog.list, &DeviceListRecord(kAparatList), kUserList);
  SetNewHwnd(CircuitMainWindow());
}

}  // namespace

bool DeviceDataOkAllowed(int32_t slot, int32_t slotCount, int32_t device) {
  return slot >= 0 && slot < slotCount && (device > 0 || device == kNewDevice);
}

int32_t SymbolLetterCodes(const uint8_t* record50, char codes[12][4]) {
  int16_t count = 0;
  std::memcpy(&count, record50, sizeof count);
  if (count < 0) count = 0;
  if (count > 12) count = 12;
  int32_t taken = 0;
  for (int32_t i = 0; i < count; ++i) {
    char code[4] = {};
    std::memcpy(code, record50 + 2 + 4 * i, 3);
    if (!code[0]) continue;
    std::memcpy(codes[taken++], code, sizeof code);
  }
  return taken;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK KeszulekMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != kDeviceList || g_dialog.filling) return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
          g_dialog.filling = true;
          ListRowActivate(dialog, change->iItem);
          g_dialog.filling = false;
        }
      }
      return TRUE;
    }
    case WM_HELP:
      return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    case WM_DESTROY:
      Destroy();
      return FALSE;
    default:
      return FALSE;
  }
}

int32_t DeviceDataBox(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out) {
  if (out) *out = DeviceDataResult{};
  g_dialog = DialogState{};
  g_dialog.symbolName = SymbolNameOf(placing.symbol);
  if (InitDeviceSymbolExample() != 0) return 0;

  DevicePlacing& p = DevicePlacingState();
  p = DevicePlacing{};
  p.symbolNumber = placing.symbol;
  RecordTextSet(p.symbolName, g_dialog.symbolName.c_str());
  p.x = placing.point[0];
  p.y = placing.point[1];
  uint8_t marks[kCircuitSymbolMarkBytes];
  CircuitSymbolMarkLoad(kSymbolUnit, 1, placing.symbol, marks);
  g_dialog.codeCount = SymbolLetterCodes(marks, g_dialog.codes);
  SignCodesRead(Unit());

  DeviceEditState& d = DeviceEdit();
  d = DeviceEditState{};
  d.place = placing.place;
  d.rail = placing.rail;
  d.orientation = placing.rotation & 3;
  d.device = kNewDevice;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  DeviceRail() = DeviceRailFields{};

  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszulekMegadBox", CircuitMainWindow(), KeszulekMegadDlg, 0);
  SetNewHwnd(CircuitMainWindow());
  if (result == 0) return 0;
  if (d.symbolRow < 0 || d.symbolRow >= SlotCount() || (d.device <= 0 && d.device != kNewDevice))
    return static_cast<int32_t>(result);
  RecordTextSet(g_lastLetter, Stored(d.signCode, 3).c_str());
  d.place = placing.place;
  d.rail = placing.rail;
  SymbolFrameRecordLoad(kSymbolUnit, placing.symbol);
  p.symbolTerminals = CurrentSymbolData().terminalCount;
  const int32_t stored = StoreDevice(column, row, 1, 0, 0);
  if (stored && out) {
    out->number = d.device;
    out->slot = d.symbolRow;
  }
  return stored;
}
