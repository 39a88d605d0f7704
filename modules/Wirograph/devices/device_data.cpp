// The device data dialog of a placed symbol. It works on the module library's device
// editing state (the designation, the edit buffers and the current device record) and
// its designation, type and symbol grid routines; nothing is written while it is open:
// the store after OK commits the device with the placed part.
#include "devices/device_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "boxes/name_check.h"
#include "cp1250.h"
#include "devices/append_types_dialog.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_part_placing.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "devices/multi_part_placing.h"
#include "devices/multi_part_preview.h"
#include "devices/part_selection.h"
#include "devices/symbol_list_panel.h"
#include "devices/symbol_position.h"
#include "devices/symbol_state_list.h"
#include "raster/base/module_texts.h"
#include "frame/combo_history.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/example_windows.h"
#include "frame/frame_utils.h"
#include "frame/user_settings.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "symbols/symbol_load.h"
#include "ui/shared_window_routines.h"
#include "symbols/symbol_palette.h"
#include "parts/device_palette.h"
#include "parts/rail_position.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "paths.h"
#include "plans/device_appended_types.h"
#include "plans/device_data_dialog.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/device_type.h"
#include "qualified_db.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "templates/multi_part_dialog.h"
#include "templates/multi_part_settings.h"
#include "raster/wires/raster_symbols.h"
#include "wirograph.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNewDevice = -1000;
constexpr int32_t kSymbolUnit = 4;

constexpr int kHeaderText = 1106, kTerminalBlock = 1108, kRailOption = 1501, kRailButton = 1503;
constexpr int kPrefixButton = 1511, kTypeButton = 1690, kTypeName = 1722;
constexpr int kHelpButton = 2082, kSymbolCodes = 10401;
constexpr int kMultiPartButton = 2102, kMultiModeCheck = 32103;
constexpr int kProjectCodes = 10402, kNumberButton = 10404, kDrawDesignation = 10405, kCabled = 10406;
constexpr int kDeviceList = 10408, kNameCombo = 10409, kStateCombo = 10410, kNoPageReference = 10413;
constexpr int kSlotCombo = 31102, kSymbolNameText = 31101;
constexpr int kFirstPaletteButton = 31000, kLastPaletteButton = 31015;
constexpr int kHelpTopic = 175, kNewDeviceHelpTopic = 173;
constexpr int32_t kDeviceDataPaletteLayout = 1, kNewDevicePaletteLayout = 6;
constexpr int kPlaceButton = 20118, kMultiPlaceButton = 2102;
constexpr int32_t kNewDeviceCommand = IDM_WIROGRAPH_NEW_DEVICE;
constexpr int32_t kDesignationClashQuestion = 141, kOtherPlaceQuestion = 454;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryFile[] = "TerminalsName.Ini";
constexpr char kHistorySection[] = "AparatNames";
constexpr char kPositionSection[] = "Dialog-Positions";
const char* const kSeveralPartsHint = "Több szimbólum kijelölése: SHIFT, vagy CTRL"_cp;
// No position kept: the dialog opens where its template puts it.
constexpr int32_t kUnsetPosition = -32768;

// What one opening of the dialog knows besides the edit state.
struct DialogState {
  char codes[12][4] = {};
  int32_t codeCount = 0;
  std::string symbolName;
  HWND list = nullptr;
  ToolTipList tips{};
  bool filling = false;
  bool newDevice = false;  // the new device dialog: the parts are placed after it
};
DialogState g_dialog;
// Where each of the two dialogs stood at its first opening while the module is loaded:
// system command 1006 puts it back there.
struct FirstOpening {
  bool kept = false;
  RECT rect{};
};
FirstOpening g_firstOpening[2];
constexpr WPARAM kRestoreLayout = 1006;
// The letter used last, offered first to a symbol without letter codes.
char g_lastLetter[4] = "";

int Unit() { return FieldUnit().unit; }

std::string Stored(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void HelpShow(int topic) {
  char help[MAX_PATH];
  SetSystemHelpName("Logical", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, topic);
}

}  // namespace

void NewDeviceRecordSet() {
  DeviceEditState& d = DeviceEdit();
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  s.record.railPosition = -1;
  RecordTextSet(d.typeText, Stored(s.record.typeText, sizeof s.record.typeText).c_str());
  d.typeNumber = 0;
  d.nominal[0] = 0;
  DeviceRail() = DeviceRailFields{};
}

std::string SymbolNameOf(int32_t symbol) {
  if (symbol < 1) return "?";
  const int32_t unit = UnitNumber_From_SymbolNumber(kSymbolUnit, symbol, 0);
  char name[37] = {};
  if (DataBaseNameRead(unit, 1, SymbolNumber_From_SymbolNumber(symbol), name, 36) != 0) return "?";
  return Stored(name, 36);
}

namespace {

int32_t SlotCount() {
  const int32_t count = DeviceSymbolGrid().rowCount;
  return count < 0 ? 0 : (count > kApparatusSymbols ? kApparatusSymbols : count);
}

void DeviceDataOkEnable(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  EnableWindow(GetDlgItem(dialog, IDOK), DeviceDataOkAllowed(d.symbolRow, SlotCount(), d.device) ? TRUE : FALSE);
}

// The new device dialog places the symbol of the selected slot: OK and the placing
// buttons need one, the placing buttons a slot of the record's own parts as well.
void NewDeviceOkEnable(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  const bool allowed =
      DevicePlacingState().symbolNumber > 0 && DeviceDataOkAllowed(d.symbolRow, SlotCount(), d.device);
  EnableWindow(GetDlgItem(dialog, IDOK), allowed ? TRUE : FALSE);
  const bool own = allowed && d.symbolRow < Apparatus().record.symbolCount;
  for (int id : {kPlaceButton, kMultiPlaceButton}) EnableWindow(GetDlgItem(dialog, id), own ? TRUE : FALSE);
}

void OkEnable(HWND dialog) {
  if (g_dialog.newDevice) NewDeviceOkEnable(dialog);
  else DeviceDataOkEnable(dialog);
}

void RailPairEnable(HWND dialog) { EnableOptionPair(dialog, DeviceEdit().optionB != 0, DeviceRail().option); }

void RailDefaultsApply() {
  const DeviceEditState& d = DeviceEdit();
  DeviceRailDefaultsApply(d.optionB != 0, d.place);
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
  std::string header(1, d.devicePrefix);
  header.append(Stored(d.deviceName, 16)).append("  :  ");
  header.append(raster::CircuitTextGet(d.device < 1 ? raster::kTextNewDevice : raster::kTextExistingDevice));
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

// The new device dialog places the symbol of the selected slot.
void SlotSymbolTake(int32_t slot) {
  DevicePlacing& p = DevicePlacingState();
  const int32_t symbol = slot >= 0 && slot < kApparatusSymbols ? Apparatus().symbols.symbol[slot].symbolNumber : -1;
  p.symbolNumber = symbol > 0 ? symbol : -1;
  g_dialog.symbolName = SymbolNameOf(p.symbolNumber);
  RecordTextSet(p.symbolName, g_dialog.symbolName.c_str());
}

// The slots of the current record offered, the first fitting one selected: the one that
// takes the placed symbol, or in the new device dialog the first with a symbol that is
// not placed.
void SlotsLoad(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  if (g_dialog.newDevice) {
    DeviceDataLoad(0);
    PartSelectionClear();
  } else {
    LoadDeviceIntoEditState(dialog, 0, 1, 0, 0);
    d.symbolRow = FirstSlotFor(DevicePlacingState().symbolNumber);
  }
  SymbolListTextsForPlacing(d.symbolRow);
}

// The device the designation names made current: a stored one read with its parts, a
// new one with the defaults of a device without type; the place and rail of the picked
// cell stay the edit state's.
void DeviceLoad(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const int32_t place = d.place, rail = d.rail;
  if (d.device == kNewDevice) {
    NewDeviceRecordSet();
  } else {
    ApparatusRecordRead(Unit(), d.device, 1, 1);
    circuit::LoadEditFields(nullptr);
  }
  d.place = place;
  d.rail = rail;
  SlotsLoad(dialog);
  RailDefaultsApply();
}

void DeviceListRefill(HWND dialog);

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
  if (dialog) DeviceListRefill(dialog);
}

// The letter's devices in the list view, the current entry among them. The fill reads
// each listed device: the current record is kept over it.
void DeviceListRefill(HWND) {
  if (!g_dialog.list) return;
  static ApparatusRecord kept;
  std::memcpy(&kept, &Apparatus().record, sizeof kept);
  DeviceListMemory().selectedIndex = DeviceEdit().entryIndex;
  DeviceListMemory().rememberedRow = -1;
  const bool filling = g_dialog.filling;
  g_dialog.filling = true;
  FillCircuitDeviceListView(0, g_dialog.list, &DeviceListRecord(kAparatList));
  g_dialog.filling = filling;
  std::memcpy(&Apparatus().record, &kept, sizeof kept);
}

// The palette's buttons over the device's slots from the first visible one, the
// selected slot's button framed, its scroll bar set.
void PaletteShow(HWND dialog) {
  SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t slot = DeviceEdit().symbolRow, count = SlotCount();
  grid.selectedId = slot >= 0 && slot < count ? grid.rows[slot].number : -1;
  if (grid.firstRow >= count) grid.firstRow = 0;
  grid.firstRow = PaletteFirstShowing(grid.firstRow, count, slot);
  if (!dialog) return;
  PaletteRefresh(dialog);
  SetDeviceListScrollPos();
}

void Refresh(HWND dialog) {
  PaletteShow(dialog);
  SlotsShow(dialog);
  HeaderShow(dialog);
  OkEnable(dialog);
}

bool SlotSelectable(int32_t slot) {
  if (slot < 0 || slot >= kApparatusSymbols) return false;
  const ApparatusSymbolRecord& part = Apparatus().symbols.symbol[slot];
  return part.symbolNumber > 0 && part.placed <= 0;
}

// The parts of the new device dialog are placed one after the other.
bool g_partsInOrder = false;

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

// The palette's grid from a point that follows the template's size, in its layout: the
// device data dialog's row of buttons, or the new device dialog's with its placing ones.
void PaletteLayout(HWND dialog) {
  RECT window{};
  GetWindowRect(dialog, &window);
  const int32_t x = static_cast<int32_t>((window.right - window.left) * 339.0 / 372.0);
  const int32_t y = static_cast<int32_t>((window.bottom - window.top) * 2.0 / 194.0);
  LayoutSymbolButtonGrid(dialog, g_dialog.newDevice ? kNewDevicePaletteLayout : kDeviceDataPaletteLayout, x, y);
}

void Init(HWND dialog) {
  SetNewHwnd(dialog);
  PaletteLayout(dialog);
  DeviceStateAndNameCombosFill(dialog);
  g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAparatList), kUserList);
  DeviceListViewUse(g_dialog.list, DeviceListRefill);
  LetterListsFill(dialog);
  if (g_dialog.newDevice) ShowWindow(GetDlgItem(dialog, kSymbolCodes), SW_HIDE);
  // The tooltips: the name history's buttons, the designation's, the data sheet's and
  // the rail's.
  const int32_t tips[][2] = {{2072, 15002}, {2071, 15001}, {kPrefixButton, 4602}, {kNumberButton, 4603},
                             {4103, 1673}, {kRailButton, 4669}, {kRailOption, 4672}};
  for (const auto& tip : tips) SetToolTipWindow(&g_dialog.tips, dialog, tip[0], tip[1], 0);
  DeviceDialogPositionRead(g_dialog.newDevice);
  const DeviceDialogPosition& at = DeviceDialogPositionOf(g_dialog.newDevice);
  if (at.known) SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetDlgSysMenu(dialog);
  FirstOpening& first = g_firstOpening[g_dialog.newDevice ? 1 : 0];
  if (!first.kept) first.kept = GetWindowRect(dialog, &first.rect) != FALSE;
  std::string letter = g_dialog.codeCount > 0 ? g_dialog.codes[0] : g_lastLetter;
  if (letter.empty() && LetterLists().codeCount > 0) letter = Stored(LetterLists().codes[0].code, 3);
  if (letter.empty()) letter.assign(1, '?');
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


void SlotSelect(HWND dialog, int32_t slot) {
  DeviceEdit().symbolRow = slot;
  SymbolListTextsForPlacing(slot);
  PaletteShow(dialog);
  SlotsShow(dialog);
  OkEnable(dialog);
}

// The slot chosen in combo 31102 of the device data dialog: mode 1 takes only a placed
// slot, mode 2 refuses a slot that is placed or holds another symbol (a refused slot is
// still taken while none is selected). 1 the slot is the selected one, 0 not.
int32_t SymbolComboSelect(int32_t slot, HWND dialog, int32_t mode) {
  DeviceEditState& d = DeviceEdit();
  if (slot < 0 || slot >= SlotCount()) return 0;
  if (slot == d.symbolRow) return 1;
  if (mode == 1 && Apparatus().symbols.symbol[slot].placed <= 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (mode == 2 && RejectPlacedSymbol(dialog, slot, 1) != 0 && d.symbolRow >= 0) {
    SlotsShow(dialog);
    return 0;
  }
  SlotSelect(dialog, slot);
  return 1;
}

// The slot chosen in combo 31102 of the new device dialog: the selection of parts to
// place follows SHIFT and CONTROL, and the slot's symbol is the one placed next. 1 the
// slot is (or a valid slot stays) the selected one, 0 not.
int32_t DevicePartClickSelect(int32_t slot, HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  if (slot < 0 || slot >= SlotCount()) return 0;
  if (slot == d.symbolRow) return 1;
  if (Apparatus().symbols.symbol[slot].symbolNumber <= 0) {
    SlotsShow(dialog);
    return d.symbolRow >= 0 && d.symbolRow < SlotCount() ? 1 : 0;
  }
  if (RejectPlacedSymbol(dialog, slot, 0) != 0 && d.symbolRow >= 0) {
    SlotsShow(dialog);
    return 0;
  }
  PartSelectionUpdate(GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, slot, d.symbolRow, SlotCount(),
                      SlotSelectable);
  SlotSymbolTake(slot);
  SlotSelect(dialog, slot);
  return 1;
}

void SlotChoose(HWND dialog, int32_t slot) {
  if (slot < 0 || slot >= SlotCount()) return void(MessageBeep(MB_OK));
  if (g_dialog.newDevice) DevicePartClickSelect(slot, dialog);
  else SymbolComboSelect(slot, dialog, 2);
}

}  // namespace

int32_t DevicePaletteButtonClick(HWND dialog, int32_t buttonId) {
  if (buttonId < kFirstPaletteButton || buttonId > kLastPaletteButton) return -1;
  const int32_t slot = DeviceSymbolGrid().firstRow + (buttonId - kFirstPaletteButton);
  SlotChoose(dialog, slot);
  PaletteShow(dialog);
  return DeviceEdit().symbolRow;
}

namespace {

// The slot's text in caption 31101 of the window under the cursor's palette, written
// once per slot and window; away from the buttons the caption gets `away`.
void SlotCaptionShow(HWND under, HWND dialog, const char* away) {
  static int32_t shown = -2;
  static HWND shownIn = nullptr;
  if (dialog != shownIn) {
    shown = -2;
    shownIn = dialog;
  }
  const int32_t id = under ? GetDlgCtrlID(under) : 0;
  const SymbolGridState& grid = DeviceSymbolGrid();
  const bool button = id >= kFirstPaletteButton && id <= kLastPaletteButton;
  const int32_t cell = id - kFirstPaletteButton;
  const int32_t slot = button && grid.cells[cell].gridId > 0 ? grid.firstRow + cell : -1;
  if (slot >= 0 && slot < SlotCount()) {
    if (slot != shown) {
      SetDlgItemTextA(dialog, kSymbolNameText, Stored(grid.rows[slot].name, sizeof grid.rows[slot].name).c_str());
      shown = slot;
    }
    return;
  }
  if (shown == -1) return;
  SetDlgItemTextA(dialog, kSymbolNameText, away);
  shown = -1;
}

}  // namespace

void SymbolPaletteHoverCaption(HWND under, HWND dialog) {
  // Away from the buttons the new device dialog tells how several parts are selected;
  // the device data dialog clears the caption.
  SlotCaptionShow(under, dialog, g_dialog.newDevice ? kSeveralPartsHint : "");
}

void SymbolPaletteSlotCaption(HWND under, HWND window) { SlotCaptionShow(under, window, ""); }

namespace {

// The letter's device entry of a list row, -1 (with a beep) for a row without one.
int32_t ListRowEntry(int32_t row) {
  const DeviceListState& m = DeviceListMemory();
  const int32_t index = row >= 0 && row < 256 ? m.rowIndex[row] : -1;
  if (index < 0 || index >= LetterLists().numberCount || LetterLists().numbers[index].apparatus < 0) {
    MessageBeep(MB_OK);
    return -1;
  }
  return index;
}

void EntryLoad(HWND dialog, int32_t index) {
  DeviceEdit().entryIndex = index;
  SelectCurrentDeviceEntry();
  DeviceLoad(dialog);
  Refresh(dialog);
}

// A row of the letter's devices in the device data dialog: its device loaded.
void DeviceListRowActivate(HWND dialog, int32_t row) {
  const int32_t index = ListRowEntry(row);
  if (index >= 0) EntryLoad(dialog, index);
}

// The same in the new device dialog, where the current device's own row keeps the
// parts already selected.
void NewDeviceListRowActivate(HWND dialog, int32_t row) {
  const int32_t index = ListRowEntry(row);
  if (index >= 0 && index != DeviceEdit().entryIndex) EntryLoad(dialog, index);
}

bool Command(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  switch (id) {
    case IDOK:
      // Connection names too long for their group, or given twice, are put to the user
      // before the device is taken: back to the dialog, cancel, or go on.
      RecordTextSet(Apparatus().record.designation, d.deviceName);
      switch (NameLengthCheck(dialog)) {
        case 2: return true;
        case 7:
          d.symbolRow = -1;
          EndDialog(dialog, 0);
          return true;
        default: break;
      }
      NameRead(dialog);
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL:
      d.symbolRow = -1;
      EndDialog(dialog, 0);
      return true;
    case kTerminalBlock:
      d.optionB = d.optionB ? 0 : 1;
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
    case kRailButton:
      RailPositionDlg(dialog, GetDlgItem(dialog, kRailButton), d.place, PlaceFixedRail(d.place, d.rail),
                      DeviceRail().position, DeviceRail().number);
      return true;
    case kPrefixButton:
    case kNumberButton: {
      NameRead(dialog);
      const std::string before = Stored(d.signCode, 3);
      const std::string number = d.numberText;
      // The boxes take the new designation with its list; the device it names is loaded here.
      const int result = id == kPrefixButton ? EnterSignLetterBox(dialog, id) : EnterSignNumberBox(dialog, id);
      if (result == 1 && (before != Stored(d.signCode, 3) || number != d.numberText)) {
        DeviceLoad(dialog);
        Refresh(dialog);
      }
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
      // A typed device with a placed part keeps its type: the button appends types.
      if (UpdateTypeButtonCaption(dialog) == 0) {
        if (DeviceDataAppendTypes(dialog, g_dialog.newDevice ? 0 : 1) == 1) {
          SlotsLoad(dialog);
          Refresh(dialog);
        }
      } else if (AssignDeviceTypeFromCatalogue(dialog, g_dialog.newDevice ? 0 : 1, 1)) {
        SlotsLoad(dialog);
        Refresh(dialog);
      }
      return true;
    case kMultiPartButton:
      if (!g_dialog.newDevice) return false;
      if (const int32_t chosen = MultiDevicePartPlacingDlg(dialog); chosen != 0) {
        NameRead(dialog);
        EndDialog(dialog, chosen == 2 ? 2 : IDOK);
      }
      return true;
    case kMultiModeCheck:
      if (!g_dialog.newDevice) return false;
      MultiModeToggle(dialog);
      return true;
    case kHelpButton:
      HelpShow(kHelpTopic);
      return true;
    case kSlotCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT item = SendDlgItemMessageA(dialog, kSlotCombo, CB_GETCURSEL, 0, 0);
        SlotChoose(dialog, item < 0 ? -1 : static_cast<int32_t>(SendDlgItemMessageA(dialog, kSlotCombo, CB_GETITEMDATA,
                                                                                     static_cast<WPARAM>(item), 0)));
      }
      return true;
    default:
      if (id >= kFirstPaletteButton && id <= kLastPaletteButton) {
        DevicePaletteButtonClick(dialog, id);
        return true;
      }
      return DeviceDialogCommonCommand(dialog, id, code);
  }
}

void Destroy(HWND dialog) {
  ZoomExampleHoverSet(dialog, nullptr, 0, 0);
  if (DeviceListView().list == g_dialog.list) DeviceListViewUse(nullptr, nullptr);
  ListCtrlColumnWidthsSave(&g_dialog.list, &DeviceListRecord(kAparatList), kUserList);
  DeviceDialogPositionWrite(g_dialog.newDevice);
  SetNewHwnd(ModuleMainWindow());
}

}  // namespace

void DeviceStateAndNameCombosFill(HWND dialog) {
  HWND states = GetDlgItem(dialog, kStateCombo);
  for (int32_t state = 0; state < 5; ++state)
    SendMessageA(states, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(raster::CircuitTextGet(static_cast<raster::CircuitText>(raster::kTextNewInstallation + state))));
  ComboHistoryLoad(dialog, kNameCombo, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 30, 0);
}

int32_t DeviceDataAppendTypes(HWND owner, int32_t refreshMode) {
  DeviceEditState& d = DeviceEdit();
  const int32_t symbol = DevicePlacingState().symbolNumber, slot = d.symbolRow;
  SetAppendDialogMode(refreshMode == 1 ? 1 : 0);
  const int result = AppendTypesBox(owner, AppendMaterialDlgProc);
  DevicePlacingState().symbolNumber = symbol;
  d.symbolRow = slot;
  // The device data dialog lists the slots by their state, the new device dialog by
  // what placing takes next.
  if (refreshMode == 1) SymbolListTextsForPlacing(slot);
  else PartSelectionClear();
  return result;
}

DeviceDialogPosition& DeviceDialogPositionOf(bool newDevice) {
  static DeviceDialogPosition positions[2];
  return positions[newDevice ? 1 : 0];
}

void DeviceDialogPositionRead(bool newDevice) {
  DeviceDialogPosition& at = DeviceDialogPositionOf(newDevice);
  if (at.read) return;
  at.read = true;
  const std::string prefix = newDevice ? "DataDevice" : "SymbolDevice";
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  at.savedX = at.x = kUnsetPosition;
  at.savedY = at.y = kUnsetPosition;
  SettingIntRead(kPositionSection, (prefix + ".Point.X").c_str(), &at.x, &at.savedX, left,
                 left + GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(kPositionSection, (prefix + ".Point.Y").c_str(), &at.y, &at.savedY, top,
                 top + GetSystemMetrics(SM_CYMAXTRACK));
  at.known = at.x != kUnsetPosition && at.y != kUnsetPosition;
}

void DeviceDialogPositionWrite(bool newDevice) {
  DeviceDialogPosition& at = DeviceDialogPositionOf(newDevice);
  if (!at.known) return;
  const std::string prefix = newDevice ? "DataDevice" : "SymbolDevice";
  SettingIntWrite(kPositionSection, (prefix + ".Point.X").c_str(), at.savedX, at.x);
  SettingIntWrite(kPositionSection, (prefix + ".Point.Y").c_str(), at.savedY, at.y);
  at.savedX = at.x;
  at.savedY = at.y;
}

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
  if (DialogToolTipMessage(&g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      if (g_dialog.newDevice) MultiModeShow(dialog);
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
          if (g_dialog.newDevice) NewDeviceListRowActivate(dialog, change->iItem);
          else DeviceListRowActivate(dialog, change->iItem);
          g_dialog.filling = false;
        }
      }
      return TRUE;
    }
    case WM_MOVE: {
      // The place the frame is given while it is made, before its controls, is not one
      // to keep.
      if (!GetWindow(dialog, GW_CHILD)) return FALSE;
      RECT window{};
      if (!GetWindowRect(dialog, &window)) return FALSE;
      DeviceDialogPosition& at = DeviceDialogPositionOf(g_dialog.newDevice);
      at.x = window.left;
      at.y = window.top;
      at.known = true;
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID >= static_cast<UINT>(kFirstPaletteButton) &&
          item->CtlID <= static_cast<UINT>(kLastPaletteButton)) {
        PaletteCellDrawItem(dialog, static_cast<int32_t>(item->CtlID), item);
        return TRUE;
      }
      DeviceSymbolStateList(item, g_dialog.newDevice ? kListNewDevice : kListDeviceData);
      return TRUE;
    }
    case WM_SETCURSOR: {
      HWND under = reinterpret_cast<HWND>(wParam);
      SymbolPaletteHoverCaption(under, dialog);
      // The enlarged example follows the pointer over the buttons only.
      if (LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE) PaletteHoverSet(dialog, under);
      else ZoomExampleHoverSet(dialog, nullptr, 0, 0);
      return FALSE;
    }
    case WM_TIMER:
      if (wParam != kZoomExampleTimer) return FALSE;
      PaletteZoomTimer(dialog);
      return TRUE;
    case WM_VSCROLL:
      ListScrollByCommand(static_cast<int32_t>(wParam), dialog);
      return TRUE;
    case WM_HELP:
      return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    case WM_SYSCOMMAND: {
      if ((wParam & 0xFFFF) != kRestoreLayout) return FALSE;
      const FirstOpening& first = g_firstOpening[g_dialog.newDevice ? 1 : 0];
      if (first.kept)
        MoveWindow(dialog, first.rect.left, first.rect.top, first.rect.right - first.rect.left,
                   first.rect.bottom - first.rect.top, TRUE);
      const ListControlDesc& record = DeviceListRecord(kAparatList);
      ListCtrlColumnWidthsSet(g_dialog.list, record.storedWidths, record.columnCount);
      return TRUE;
    }
    case WM_DESTROY:
      Destroy(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

void DeviceDataLoad(int32_t reload) {
  DeviceEditState& d = DeviceEdit();
  LoadDeviceIntoEditState(ModuleMainWindow(), reload, 1, 0, 0);
  d.symbolRow = -1;
  const ApparatusSymbolBlock& symbols = Apparatus().symbols;
  for (int32_t i = 0; i < SlotCount() && d.symbolRow < 0; ++i)
    if (symbols.symbol[i].symbolNumber > 0 && symbols.symbol[i].placed <= 0) d.symbolRow = i;
  SlotSymbolTake(d.symbolRow);
  SymbolListTextsForPlacing(d.symbolRow);
}

void ListScrollByCommand(int32_t code, HWND dialog) {
  const int32_t kind = LOWORD(code);
  if (kind < 0 || kind > SB_THUMBTRACK) return;
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t first = SymbolPaletteScrollTarget(grid.firstRow, grid.rowCount, kind, HIWORD(code));
  if (first < 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (first == grid.firstRow) return;
  ScrollSymbolGridTo(dialog, first);
  SetDeviceListScrollPos();
}

void BuildDeviceFromCatalogueType(HWND owner) { LoadNewDeviceType(owner); }

void LoadDeviceIntoEditState(HWND owner, int32_t load, int32_t palette, int32_t boxPart, int32_t warn) {
  DeviceEditState& d = DeviceEdit();
  const bool build = load && d.device == kNewDevice && d.chosenType > 0;
  if (build) BuildDeviceFromCatalogueType(owner);
  ReloadCurrentDeviceState(owner, load && !build ? 1 : 0, palette, boxPart, warn);
  if (!load || d.device <= 0) return;
  // The dialogs tell a placed part by its mark until the device is stored again.
  PlacedPartsMark(Apparatus());
}

INT_PTR CALLBACK NewDeviceDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // F1 opens the new device's own help topic; the help button the device data's.
  if (message == WM_HELP) {
    HelpShow(kNewDeviceHelpTopic);
    return TRUE;
  }
  return KeszulekMegadDlg(dialog, message, wParam, lParam);
}

namespace {

// The edit state and the placing afresh for one opening of a device data dialog.
void DialogPrepare(int32_t symbol, int32_t place, int32_t rail, int32_t rotation) {
  g_dialog = DialogState{};
  // The field and place signs of the header and the device list need the field's places.
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  g_dialog.symbolName = SymbolNameOf(symbol);
  DevicePlacing& p = DevicePlacingState();
  p = DevicePlacing{};
  p.symbolNumber = symbol;
  RecordTextSet(p.symbolName, g_dialog.symbolName.c_str());
  DeviceEditState& d = DeviceEdit();
  d = DeviceEditState{};
  d.place = place;
  d.rail = rail;
  d.orientation = rotation & 3;
  d.device = kNewDevice;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  DeviceRail() = DeviceRailFields{};
  circuit::DeviceEdit().partsRearranged = false;
  SignCodesRead(Unit());
}

// The device of the edit state stored with its selected part placed at the cell.
int32_t StoreAt(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out) {
  DeviceEditState& d = DeviceEdit();
  if (d.symbolRow < 0 || d.symbolRow >= SlotCount() || (d.device <= 0 && d.device != kNewDevice)) return 0;
  // Parts rearranged by a type change or appended types in the dialog are renumbered on
  // their pages, the device's cells drawn again under their new codes.
  if (circuit::DeviceEdit().partsRearranged && d.device > 0) {
    MarkDevicePlacedSymbols();
    MarkDeviceSymbolsOnPage(0);
    RenumberPlacedParts();
    RedrawMarkedDeviceSymbols();
    MarkDeviceSymbolsOnPage(1);
  }
  RecordTextSet(g_lastLetter, Stored(d.signCode, 3).c_str());
  d.place = placing.place;
  d.rail = placing.rail;
  d.orientation = placing.rotation & 3;
  DevicePlacing& p = DevicePlacingState();
  p.symbolNumber = placing.symbol;
  p.x = placing.point[0];
  p.y = placing.point[1];
  SymbolFrameRecordLoad(kSymbolUnit, placing.symbol);
  p.symbolTerminals = CurrentSymbolData().terminalCount;
  const int32_t stored = StoreDevice(column, row, 1, 0, 0);
  if (stored && out) {
    out->number = d.device;
    out->slot = d.symbolRow;
  }
  return stored;
}

}  // namespace

namespace {

// The dialog alone: 0 cancelled, else its result with the device and the slot it chose in
// the module library's editing state.
int32_t DeviceDataDialog(const DeviceDataPlacing& placing) {
  DialogPrepare(placing.symbol, placing.place, placing.rail, placing.rotation);
  if (InitDeviceSymbolExample() != 0) return 0;
  uint8_t marks[kCircuitSymbolMarkBytes];
  CircuitSymbolMarkLoad(kSymbolUnit, 1, placing.symbol, marks);
  g_dialog.codeCount = SymbolLetterCodes(marks, g_dialog.codes);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszulekMegadBox", ModuleMainWindow(), KeszulekMegadDlg, 0);
  SetNewHwnd(ModuleMainWindow());
  return static_cast<int32_t>(result);
}

bool DeviceAndSlotChosen() {
  const DeviceEditState& d = DeviceEdit();
  return d.symbolRow >= 0 && d.symbolRow < SlotCount() && (d.device > 0 || d.device == kNewDevice);
}

// The placing of the free symbol whose origin is the cell.
bool PlacedSymbolPlacing(int32_t column, int32_t row, int32_t symbol, DeviceDataPlacing& placing) {
  placing = DeviceDataPlacing{};
  placing.symbol = symbol;
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  placing.rotation = static_cast<int32_t>((flags & raster::kCellRotationMask) >> raster::kCellRotationShift);
  int32_t frameBit = 0;
  placing.place = logical::LogicalCellPlaceNumber(column, row, &frameBit, &placing.rail);
  GridCellToPoint(column, row, &placing.point[0], &placing.point[1]);
  return SymbolFrameRecordLoad(kSymbolUnit, symbol) == 0;
}

// The free symbol at the cell becomes the stored device's part: its cells carry the
// device and the slot, drawn again.
void PartCellsOccupy(int32_t column, int32_t row, const DeviceDataPlacing& placing, const DeviceDataResult& stored) {
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  if (stored.slot >= 0 && (stored.number > 0 || stored.number == kNewDevice)) {
    raster::RasterSymbolOccupy(CurrentSymbolData(), stored.number, stored.slot + 1, placing.rotation, column, row, 0);
    PageNumberRegister(CurrentFieldState().pageNumber);
  }
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
}

}  // namespace

int32_t DeviceDataBox(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out) {
  if (out) *out = DeviceDataResult{};
  const int32_t result = DeviceDataDialog(placing);
  if (result == 0) return 0;
  if (!DeviceAndSlotChosen()) return result;
  return StoreAt(column, row, placing, out);
}

int32_t PlacedSymbolDeviceDataChoose(int32_t column, int32_t row, int32_t symbol, DeviceDataPlacing& placing) {
  if (!PlacedSymbolPlacing(column, row, symbol, placing)) return 0;
  const int32_t result = DeviceDataDialog(placing);
  return result != 0 && DeviceAndSlotChosen() ? result : 0;
}

int32_t PlacedSymbolDeviceDataStore(int32_t column, int32_t row, const DeviceDataPlacing& placing) {
  if (!DeviceAndSlotChosen() || SymbolFrameRecordLoad(kSymbolUnit, placing.symbol) != 0) return 0;
  DeviceDataResult stored{};
  if (StoreAt(column, row, placing, &stored) == 0) return 0;
  PartCellsOccupy(column, row, placing, stored);
  return 1;
}

int32_t EditPlacedSymbolDeviceData(int32_t column, int32_t row, int32_t symbol, int32_t highlight) {
  DeviceDataPlacing placing;
  if (!PlacedSymbolPlacing(column, row, symbol, placing)) return 0;
  if (highlight) SetHighLight();
  if (highlight) logical::LogicalCellRedraw(3, column, row);
  if (highlight) SetDrawLight();
  DeviceDataResult stored{};
  const int32_t result = DeviceDataBox(column, row, placing, &stored);
  if (highlight) logical::LogicalCellRedraw(3, column, row);
  if (result == 0) return 0;
  PartCellsOccupy(column, row, placing, stored);
  return result;
}

int32_t DevicePartStore(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out) {
  if (out) *out = DeviceDataResult{};
  return StoreAt(column, row, placing, out);
}

int32_t DesignationClashEntry(const char* designation, int32_t place, int32_t rail, int32_t device) {
  const LetterListStore& lists = LetterLists();
  const int32_t count = lists.numberCount < 0 ? 0 : (lists.numberCount > kSignEntries ? kSignEntries : lists.numberCount);
  for (int32_t i = 0; i < count; ++i) {
    const SignNumberEntry& e = lists.numbers[i];
    if (e.apparatus != device && e.apparatus > 0 && e.place == place && e.rail == rail &&
        std::strncmp(e.designation, designation, sizeof e.designation) == 0)
      return i;
  }
  return -1;
}

DevicePartPlaceAnswer DevicePartPlaceQuestions(HWND owner, int32_t place, int32_t rail) {
  const DeviceEditState& d = DeviceEdit();
  if (d.symbolRow < 0 || (d.device <= 0 && d.device != kNewDevice)) return kPartPlaceGoOn;
  if (DesignationClashEntry(d.deviceName, place, rail, d.device) >= 0) {
    const std::string full =
        DeviceFieldSign(place) + DevicePlaceSign(place, rail) + std::string(1, d.devicePrefix) + Stored(d.deviceName, 16);
    const int32_t answer = VolmarkBoxQuestion(owner, ModuleResourceInstance(), kDesignationClashQuestion, full.c_str(),
                                              MB_ICONQUESTION, MB_YESNOCANCEL);
    if (answer == IDYES) return kPartPlaceAnotherPoint;
    return answer == IDNO ? kPartPlaceBackToDialog : kPartPlaceCancel;
  }
  const ApparatusRecord& r = Apparatus().record;
  if (d.device > 0 && (r.place != place || r.rail != rail)) {
    const int32_t answer = VolmarkBoxQuestion(owner, ModuleResourceInstance(), kOtherPlaceQuestion, "",
                                              MB_ICONQUESTION, MB_YESNOCANCEL);
    if (answer == IDYES) return kPartPlaceAnotherPoint;
    if (answer != IDNO) return kPartPlaceCancel;
  }
  return kPartPlaceGoOn;
}

void NewDeviceDataBox() {
  PressedToolBar(kNewDeviceCommand);
  DialogPrepare(-1, Places().currentPlace, 0, 0);
  if (InitDeviceSymbolExample() != 0) {
    EnabledToolBarAll();
    return;
  }
  // The new device takes the letter used last.
  if (g_lastLetter[0]) {
    std::memcpy(g_dialog.codes[0], g_lastLetter, sizeof g_dialog.codes[0]);
    g_dialog.codeCount = 1;
  }
  g_dialog.newDevice = true;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "NewKeszulekMegadBox", ModuleMainWindow(), NewDeviceDataDlgProc, 0);
  SetNewHwnd(ModuleMainWindow());
  const DeviceEditState& d = DeviceEdit();
  const int32_t symbol = DevicePlacingState().symbolNumber;
  if (result == 0 || symbol <= 0 || d.symbolRow < 0 || d.symbolRow >= SlotCount() ||
      (d.device <= 0 && d.device != kNewDevice)) {
    EnabledToolBarAll();
    return;
  }
  g_partsInOrder = PartSelectionMax() > 1;
  if (g_partsInOrder && (result == 2 || IsMultiModeActive())) {
    // The selected parts go onto the page together as one row.
    g_partsInOrder = false;
    MultiPartRowLoad();
    MultiPartPreviewRebuild();
    MultiPartPlacingStart();
    return;
  }
  if (g_partsInOrder && PartSelectionRank(d.symbolRow) == 0) {
    // The selected part starts the run although it is not one of the selected.
    PartSelectionUpdate(false, true, d.symbolRow, d.symbolRow, SlotCount(), SlotSelectable);
  }
  StartDevicePartPlacing(symbol);
}

bool DevicePartsInOrder() { return g_partsInOrder; }

int32_t DevicePartSelect(int32_t slot) {
  if (slot < 0 || slot >= SlotCount()) return 0;
  DeviceEdit().symbolRow = slot;
  SlotSymbolTake(slot);
  const int32_t symbol = DevicePlacingState().symbolNumber;
  return symbol > 0 ? symbol : 0;
}

int32_t NextDevicePart() {
  DeviceEditState& d = DeviceEdit();
  if (d.symbolRow < 0 || d.symbolRow >= SlotCount() || (d.device <= 0 && d.device != kNewDevice)) return 0;
  // The part just placed (or passed over) leaves the selection; the lowest rank left is next.
  PartSelectionDrop(d.symbolRow);
  for (int32_t slot = PartSelectionRowOfRank(1); slot >= 0; slot = PartSelectionRowOfRank(1)) {
    PartSelectionDrop(slot);
    if (slot == d.symbolRow || slot >= SlotCount() || !SlotSelectable(slot)) continue;
    d.symbolRow = slot;
    SlotSymbolTake(slot);
    const int32_t symbol = DevicePlacingState().symbolNumber;
    if (symbol <= 0) continue;
    StartDevicePartPlacing(symbol);
    return 1;
  }
  PartSelectionClear();
  NewDeviceDataBox();
  return 0;
}
