// The device search dialog and its two companions.
#include "searches/device_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "devices/device_lists.h"
#include "raster/base/module_texts.h"
#include "circuitshell/connection_names.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "highlight.h"
#include "user_transform.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "moduleentry/module_entry.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "raster/wires/element_show.h"
#include "raster/wires/marks.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kPositionSection[] = "Dialog-Positions";
constexpr int32_t kCommandButton = IDM_WIROGRAPH_DEVICE_SEARCH;
constexpr int kLetterCodes = 10401, kLetters = 10402, kDeviceList = 10408, kStateCombo = 10410;
constexpr int kCabled = 10406, kTerminalDevice = 1108, kPlacementText = 1103, kLogo = 4104;
constexpr int kDataSheet = 4103, kMakerButton = 4105, kSymbolsButton = 1106, kBoxesButton = 10412;
constexpr int kClearMarks = 26018, kHelpButton = 2082, kShowButton = 10414, kRestoreWidths = 1006;
constexpr int kBoxList = 10412, kFirstCell = 31000, kLastCell = 31015, kSymbolCombo = 31102;
constexpr int kHelpTopic = 122;
constexpr int32_t kPlacedCode = 2, kNotPlacedCode = 32001;
constexpr int32_t kDarkBackgroundColour = 7895160;
constexpr int kNominalLabels[3] = {1628, 1629, 1630};
constexpr int32_t kProtectionDevice = 0x20;
constexpr int32_t kCoverEntries = 12, kCoverEntryBytes = 28;
// The shell's "lap.." and the module's own words of the placement line (the shell's
// string table holds other texts under the ids the placement words once had).
constexpr int32_t kPageWord = 101, kCoverWord = 35400, kSingleLineWord = 35401, kNotPlacedWord = 35402;

ListControlDesc& DeviceSearchListRecord() {
  static const int32_t widths[12] = {56, 68, 66, 100, 102, 120, 72, 72, 72, 68, 72, 96};
  static ListControlDesc record = ListCtrlRecordMake("DeviceSearchList", 12, 20201, kDeviceList, widths);
  return record;
}
ListControlDesc& BoxConnectSearchListRecord() {
  static const int32_t widths[6] = {50, 124, 244, 22, 82, 105};
  static ListControlDesc record = ListCtrlRecordMake("BoxConnectSearchList", 6, 22561, kBoxList, widths);
  return record;
}

struct Layout {
  bool positionRead = false;
  int32_t x = DIALOG_POS_UNSET, y = DIALOG_POS_UNSET, savedX = DIALOG_POS_UNSET, savedY = DIALOG_POS_UNSET;
  HWND list = nullptr, boxList = nullptr;
  ToolTipList tips{};
  HBRUSH face = nullptr;
  bool filling = false;
};
Layout& L() {
  static Layout layout;
  return layout;
}

int Unit() { return FieldUnit().unit; }

uint32_t BackgroundColour() { return ModuleBaseState() ? ModuleBaseState()->BackgroundColor : RGB(255, 255, 255); }

std::string Stored(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string SystemText(int32_t id, const char* fallback) {
  char text[128] = {};
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void HelpShow() { LogicalHelpShow(GetDesktopWindow(), kHelpTopic); }

int32_t SymbolCount() { return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols); }
int32_t TerminalCount() { return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }

bool PlacedOnCircuitPage() {
  const ApparatusStore& s = Apparatus();
  for (int32_t i = 0; i < SymbolCount(); ++i)
    if (s.symbols.symbol[i].placed > 0) return true;
  for (int32_t t = 0; t < TerminalCount(); ++t)
    if (s.terminals.point[t].placement > 0) return true;
  return false;
}

// The device the dialog opens on, taken by its opening.
DeviceSearchStart g_start;

// The device of the search made the store's current record again (the list fills read
// every listed device into it).
void CurrentDeviceRead() {
  DeviceSearchState& s = DeviceSearch();
  if (s.device > 0) ApparatusRecordRead(Unit(), s.device, 1, 1);
  else Apparatus().number = 0;
}

// The letter's devices listed; no device is chosen until a row is.
void LetterDevicesFill(HWND dialog) {
  DeviceSearchState& s = DeviceSearch();
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, s.letter);
  const int32_t group = FindSignLetterGroup(s.letter, &d.codeIndex);
  if (group > 0) SignNumbersRead(Unit(), group);
  else LetterLists().numberCount = 0;
  SendDlgItemMessageA(dialog, kLetters, LB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  s.device = -1;
  s.entry = -1;
  DeviceListMemory().selectedIndex = -1;
  DeviceListMemory().rememberedRow = -1;
  L().filling = true;
  FillCircuitDeviceListView(0, L().list, &DeviceSearchListRecord());
  L().filling = false;
  // The row the list shows selected names the current device.
  const ListControlDesc& record = DeviceSearchListRecord();
  const int32_t row = record.rowCount > 0 ? record.currentRow : -1;
  const int32_t index = row >= 0 && row < 256 ? DeviceListMemory().rowIndex[row] : -1;
  if (index >= 0 && index < LetterLists().numberCount && LetterLists().numbers[index].apparatus > 0) {
    s.device = LetterLists().numbers[index].apparatus;
    s.entry = index;
    DeviceEdit().entryIndex = index;
  }
  CurrentDeviceRead();
}

void CompanionsRefill() {
  DeviceSearchState& s = DeviceSearch();
  s.selectedSymbol = s.selectedBoxPart = -1;
  if (s.symbolWindow) FillSymbolWindow(s.symbolWindow);
  if (s.boxWindow) FillBoxConnectList(s.boxWindow);
}

void LetterTake(HWND dialog, const char* letter) {
  RecordTextSet(DeviceSearch().letter, letter);
  LetterDevicesFill(dialog);
  FillSignLetterCodeList(dialog, 1);
  ShowSearchedDeviceData(dialog);
  CompanionsRefill();
}

std::string Key(const char* axis) { return std::string("DeviceSearch.Point.") + axis; }

void PositionRestore(HWND dialog) {
  Layout& l = L();
  if (!l.positionRead) {
    SettingIntRead(kPositionSection, Key("X").c_str(), &l.x, &l.savedX, -16000, 16000);
    SettingIntRead(kPositionSection, Key("Y").c_str(), &l.y, &l.savedY, -16000, 16000);
    l.positionRead = true;
  }
  if (l.x != DIALOG_POS_UNSET && l.y != DIALOG_POS_UNSET) WindowMoveToSaved(dialog, l.x, l.y);
}

void PositionSave(HWND dialog) {
  Layout& l = L();
  RECT r{};
  GetWindowRect(dialog, &r);
  l.x = r.left, l.y = r.top;
  SettingIntWrite(kPositionSection, Key("X").c_str(), l.savedX, l.x);
  SettingIntWrite(kPositionSection, Key("Y").c_str(), l.savedY, l.y);
  l.savedX = l.x, l.savedY = l.y;
}

// The requested device's row of the letter's list made the selection and the current device.
void StartDeviceSelect(int32_t device) {
  DeviceSearchState& s = DeviceSearch();
  const ListControlDesc& record = DeviceSearchListRecord();
  for (int32_t row = 0; row < record.rowCount && row < 256; ++row) {
    const int32_t index = DeviceListMemory().rowIndex[row];
    if (index < 0 || index >= LetterLists().numberCount || LetterLists().numbers[index].apparatus != device) continue;
    L().filling = true;
    ListRowFocus(L().list, row);
    L().filling = false;
    s.device = device;
    s.entry = index;
    DeviceEdit().entryIndex = index;
    CurrentDeviceRead();
    return;
  }
}

void DialogOpen(HWND dialog) {
  DeviceSearchState& s = DeviceSearch();
  Layout& l = L();
  s.dialog = dialog;
  SetDlgSysMenu(dialog);
  PositionRestore(dialog);
  l.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceSearchListRecord(), kUserList);
  HWND states = GetDlgItem(dialog, kStateCombo);
  for (int32_t state = 0; state < 5; ++state)
    SendMessageA(states, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(raster::CircuitTextGet(static_cast<raster::CircuitText>(raster::kTextNewInstallation + state))));
  SignCodesRead(Unit());
  const LetterListStore& lists = LetterLists();
  if (!s.letter[0] && lists.codeCount > 0) RecordTextSet(s.letter, Stored(lists.codes[0].code, 3).c_str());
  RecordTextSet(DeviceEdit().signCode, s.letter);
  const DeviceSearchStart start = g_start;
  g_start = DeviceSearchStart{};
  if (start.device > 0 && start.letter[0]) {
    RecordTextSet(s.letter, Stored(start.letter, 3).c_str());
    RecordTextSet(DeviceEdit().signCode, s.letter);
    s.reopenSymbols = start.symbols;
    s.reopenBoxes = start.boxes;
  }
  FillSignLetterCodeList(dialog, 1);
  FillSignLetterList(dialog);
  LetterDevicesFill(dialog);
  if (start.device > 0) StartDeviceSelect(start.device);
  ShowSearchedDeviceData(dialog);
  const int32_t tips[][2] = {{kClearMarks, 4801}, {kBoxesButton, 4804}, {kSymbolsButton, 4805}};
  for (const auto& tip : tips) SetToolTipWindow(&l.tips, dialog, tip[0], tip[1], 0);
  SetToolTipWindow(&l.tips, dialog, kDataSheet, 1673, 1);
  l.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (s.reopenSymbols) ToggleSymbolWindow(dialog);
  if (s.reopenBoxes) ToggleBoxConnectWindow(dialog);
}

void DialogClose(HWND dialog, int result) {
  DeviceSearchState& s = DeviceSearch();
  Layout& l = L();
  s.reopenSymbols = s.symbolWindow != nullptr;
  s.reopenBoxes = s.boxWindow != nullptr;
  CloseSymbolWindow();
  CloseBoxConnectWindow();
  ListCtrlColumnWidthsSave(&l.list, &DeviceSearchListRecord(), kUserList);
  PositionSave(dialog);
  if (l.face) DeleteObject(l.face);
  l.face = nullptr;
  s.dialog = nullptr;
  EndDialog(dialog, result);
}

BOOL DeviceListNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kDeviceList) || L().filling) return FALSE;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  if (n->code == LVN_ITEMCHANGED && (change->uNewState & LVIS_SELECTED)) {
    DeviceSearchRowSelected(dialog, change->iItem);
    return TRUE;
  }
  if (n->code == NM_CLICK && change->iItem < 0) MessageBeep(MB_OK);
  return FALSE;
}

void LetterChosen(HWND dialog, int id) {
  const LRESULT row = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
  if (row < 0 || SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) > 3) {
    MessageBeep(MB_OK);
    return;
  }
  char letter[8] = {};
  SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(letter));
  LetterTake(dialog, letter);
}

bool DeviceCommand(HWND dialog, int id, int code) {
  DeviceSearchState& s = DeviceSearch();
  switch (id) {
    case kLetterCodes:
    case kLetters:
      if (code == LBN_SELCHANGE) LetterChosen(dialog, id);
      return true;
    case kSymbolsButton: ToggleSymbolWindow(dialog); return true;
    case kBoxesButton: ToggleBoxConnectWindow(dialog); return true;
    case kDataSheet: {
      if (s.device <= 0) return true;
      ManufacturerReference reference{};
      std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
      GetQualifiedDataBase_Property(dialog, reference, 5, kDataSheet);
      return true;
    }
    case kHelpButton: HelpShow(); return true;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return true;
    case IDOK:
    case IDCANCEL: DialogClose(dialog, id); return true;
    default: return false;
  }
}

// The companions stand under the device dialog: the symbol window at its left edge, the
// box window at its right edge in the width the symbol window leaves.
void CompanionsPlace() {
  DeviceSearchState& s = DeviceSearch();
  if (!s.dialog) return;
  RECT d{};
  GetWindowRect(s.dialog, &d);
  int32_t symbolWidth = 0, height = 0;
  if (s.symbolWindow) {
    RECT w{};
    GetWindowRect(s.symbolWindow, &w);
    symbolWidth = w.right - w.left;
    height = w.bottom - w.top;
    SetWindowPos(s.symbolWindow, nullptr, d.left, d.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (s.boxWindow) {
    RECT w{};
    GetWindowRect(s.boxWindow, &w);
    const int32_t width = s.symbolWindow ? (d.right - d.left) - symbolWidth : w.right - w.left;
    if (!height) height = w.bottom - w.top;
    SetWindowPos(s.boxWindow, nullptr, d.right - width, d.bottom, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void RequestShow(int32_t kind, int32_t part, int32_t symbol) {
  DeviceSearchState& s = DeviceSearch();
  s.requestKind = kind;
  s.requestPart = part;
  s.requestSymbol = symbol;
}

// ---- the symbol window

void SymbolGridLoad(HWND window) {
  DeviceSearchState& s = DeviceSearch();
  SymbolGridState& g = DeviceSymbolGrid();
  DeviceGridIdsSet();
  const int32_t count = static_cast<int32_t>(s.symbolTexts.size());
  g.rowCount = count;
  g.partRows = 0;
  const bool dark = IsWorkColorLow() != 0;
  for (int32_t i = 0; i < count; ++i) {
    std::memset(g.rows[i].name, 0, sizeof g.rows[i].name);
    std::memcpy(g.rows[i].name, s.symbolTexts[i].data(), std::min(s.symbolTexts[i].size(), sizeof g.rows[i].name - 1));
    const ApparatusSymbolRecord& r = Apparatus().symbols.symbol[i];
    if (s.symbolCodes[i] >= kNotPlacedCode) g.colours[i] = 2;
    else if (r.placed < 1) g.colours[i] = static_cast<int32_t>(BackgroundColour());
    else g.colours[i] = dark ? kDarkBackgroundColour : 1;
  }
  ResetSymbolGrid(s.selectedSymbol >= 0 ? g.rows[s.selectedSymbol].number : -1);
  RefreshSymbolGridCells(window);
  SetDeviceListScrollPos();
  HWND combo = GetDlgItem(window, kSymbolCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int32_t i = 0; i < count; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.symbolTexts[i].c_str()));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(s.selectedSymbol), 0);
  EnableWindow(GetDlgItem(window, IDOK), s.selectedSymbol >= 0);
  EnableWindow(GetDlgItem(window, kShowButton), s.selectedSymbol >= 0);
}

// A placed symbol becomes the selected one; one that is not placed beeps and keeps the
// selection. 1 when the slot is the selected one.
int32_t SymbolChoose(HWND window, int32_t slot) {
  DeviceSearchState& s = DeviceSearch();
  if (slot < 0 || slot >= static_cast<int32_t>(s.symbolCodes.size()) || s.symbolCodes[slot] >= kNotPlacedCode ||
      Apparatus().symbols.symbol[slot].placed < 1) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (slot == s.selectedSymbol) return 1;
  s.selectedSymbol = slot;
  SymbolGridLoad(window);
  return 1;
}

// ---- the box connection window

int32_t BoxRowCount() {
  const ApparatusStore& s = Apparatus();
  const int32_t count = TerminalCount();
  if (s.record.typeNumber > 0) return count;
  int32_t last = 0;
  for (int32_t t = 0; t < count; ++t)
    if (s.terminals.point[t].placement > 0) last = t + 1;
  return last;
}

void BoxButtonsEnable(HWND window) {
  DeviceSearchState& s = DeviceSearch();
  const bool boxed = s.selectedBoxPart >= 0 && Apparatus().terminals.point[s.selectedBoxPart].placement > 0;
  EnableWindow(GetDlgItem(window, IDOK), boxed);
  EnableWindow(GetDlgItem(window, kShowButton), boxed);
}

void BoxConnectRowSelected(HWND window, int32_t row) {
  DeviceSearchState& s = DeviceSearch();
  if (row < 0 || row >= static_cast<int32_t>(s.boxRows.size())) {
    MessageBeep(MB_OK);
    return;
  }
  s.selectedBoxPart = s.boxRows[static_cast<size_t>(row)];
  BoxButtonsEnable(window);
}

HWND CompanionOpen(HWND parent, const char* name, DLGPROC proc) {
  HWND window = CreateDialogParamA(ModuleResourceInstance(), name, parent, proc, 0);
  if (window) ShowWindow(window, SW_SHOW);
  return window;
}

}  // namespace

DeviceSearchState& DeviceSearch() {
  static DeviceSearchState state;
  return state;
}

std::string DevicePlacementText(const ApparatusRecord& r, bool placedOnCircuitPage, bool* red) {
  *red = false;
  const std::string pageWord = SystemText(kPageWord, "lap..");
  const std::string cover = ModuleString(kCoverWord, " -Fedőlap- ...."_cp.c_str());
  char text[160];
  if (r.placementBits & kProtectionDevice) {
    for (int32_t k = 0; k < kCoverEntries; ++k) {
      int32_t page = 0;
      std::memcpy(&page, r.placedPart + k * kCoverEntryBytes, sizeof page);
      if (page <= 0) continue;
      std::snprintf(text, sizeof text, "%s:%i.%s [%s]", cover.c_str(), page, pageWord.c_str(),
                    "Védelmi/irányítástechnikai"_cp.c_str());
      *red = true;
      return text;
    }
  }
  if (r.singleLinePage > 0) {
    const bool onCover = r.singleLinePageKind == 1;
    const std::string kind = onCover ? cover : ModuleString(kSingleLineWord, " -Egyvonalas- ....");
    std::snprintf(text, sizeof text, "%s:%i.%s ", kind.c_str(), r.singleLinePage, pageWord.c_str());
    *red = onCover || !placedOnCircuitPage;
    return text;
  }
  return ModuleString(kNotPlacedWord, "Nincs elhelyezve!...");
}

std::vector<std::string> BoxConnectRowTexts(int32_t part) {
  const ApparatusStore& s = Apparatus();
  const TerminalPointRecord& p = s.terminals.point[part];
  std::vector<std::string> row = {circuitshell::BoxTerminalName(part), Stored(p.label, sizeof p.label),
                                  Stored(p.secondLabel, sizeof p.secondLabel), "", "", ""};
  if (p.placement < 1 || p.placement > kApparatusSymbols) return row;
  const TerminalPlacementRecord& box = s.terminals.placement[p.placement - 1];
  char number[16];
  std::snprintf(number, sizeof number, "(%2i): ", p.placement);
  row[3] = number;
  const int32_t offset = p.x == 32000 ? box.width : p.x;
  const int32_t column = p.x == -1 ? box.column : box.column + offset / 5;
  const int32_t r = p.y > 0 ? box.row - p.y / 5 : box.row;
  char position[32] = {};
  PageGridRefFormat(box.page + PageList().firstPage, column, r, position);
  row[4] = position;
  std::string where;
  FieldSignAppend(where, s.record.place - 1, 1);
  PlaceSignAppend(where, s.record.place - 1, s.record.rail, 1);
  row[5] = where;
  return row;
}

void BuildDeviceSymbolTexts() {
  DeviceSearchState& s = DeviceSearch();
  const ApparatusStore& a = Apparatus();
  s.symbolCodes.clear();
  s.symbolTexts.clear();
  int32_t count = SymbolCount();
  if (a.record.typeNumber <= 0) {
    int32_t last = 0;
    for (int32_t i = 0; i < count; ++i)
      if (a.symbols.symbol[i].placed > 0) last = i + 1;
    count = last;
  }
  const char separator = a.terminalSeparator > 32 ? a.terminalSeparator : ':';
  for (int32_t i = 0; i < count; ++i) {
    const ApparatusSymbolRecord& r = a.symbols.symbol[i];
    const std::string list = Stored(r.terminalList, sizeof r.terminalList);
    std::string text = list.substr(0, list.find(','));
    char group[8] = {};
    if (TerminalGroupNameGet(i, 0, group) && group[0]) text = Stored(group, 7) + separator + text;
    if (r.placed > 0) {
      char position[32] = {};
      PageGridRefFormat(r.page + PageList().firstPage, r.column, r.row, position);
      text += std::string(" :") + position;
    }
    if (text.size() > 36) text.resize(36);
    s.symbolCodes.push_back(r.placed > 0 || r.placed < 0 ? kPlacedCode + i : kNotPlacedCode + i);
    s.symbolTexts.push_back(text);
  }
}

void ShowSearchedDeviceData(HWND dialog) {
  DeviceSearchState& s = DeviceSearch();
  DeviceEditState& d = DeviceEdit();
  const int texts[] = {1511, 1690, 10504, 10409, 10501, 10502, 10503, kPlacementText};
  if (s.device <= 0 || ApparatusRecordRead(Unit(), s.device, 1, 1) < 0) {
    s.device = -1;
    Apparatus().number = 0;
    for (int id : texts) SetDlgItemTextA(dialog, id, "");
    for (int id : kNominalLabels) SetDlgItemTextA(dialog, id, "");
    SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, 0, 0);
    Check(dialog, kCabled, false);
    Check(dialog, kTerminalDevice, false);
    SetDlgItemTextA(dialog, 4102, "-");
    EnableWindow(GetDlgItem(dialog, kDataSheet), FALSE);
    EnableWindow(GetDlgItem(dialog, kMakerButton), FALSE);
    s.placementRed = false;
    InvalidateRect(GetDlgItem(dialog, kLogo), nullptr, TRUE);
    return;
  }
  d.device = s.device;
  const ApparatusRecord& r = Apparatus().record;
  LoadDeviceEditFields(nullptr);
  SetNominalDataLabels(dialog, r.nominalFieldName, kNominalLabels);
  ShowNominalDataValues(dialog, r.typeNumber, r.nominal);
  ShowDeviceHeader(dialog);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, std::min<WPARAM>(r.state, 4), 0);
  Check(dialog, kCabled, r.cablable != 0);
  Check(dialog, kTerminalDevice, r.terminalDevice != 0);
  bool red = false;
  SetDlgItemTextA(dialog, kPlacementText, DevicePlacementText(r, PlacedOnCircuitPage(), &red).c_str());
  s.placementRed = red;
  InvalidateRect(GetDlgItem(dialog, kPlacementText), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kLogo), nullptr, TRUE);
}

void DeviceSearchRowSelected(HWND dialog, int32_t row) {
  DeviceSearchState& s = DeviceSearch();
  const DeviceListState& m = DeviceListMemory();
  const int32_t index = row >= 0 && row < 256 ? m.rowIndex[row] : -1;
  if (index < 0 || index >= LetterLists().numberCount || LetterLists().numbers[index].apparatus <= 0) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t device = LetterLists().numbers[index].apparatus;
  if (device == s.device) return;
  s.device = device;
  s.entry = index;
  DeviceEdit().entryIndex = index;
  ShowSearchedDeviceData(dialog);
  CompanionsRefill();
}

void FillBoxConnectList(HWND window) {
  DeviceSearchState& s = DeviceSearch();
  HWND list = GetDlgItem(window, kBoxList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  s.boxRows.clear();
  s.selectedBoxPart = -1;
  if (s.device > 0) {
    const int32_t count = BoxRowCount();
    for (int32_t t = 0; t < count; ++t) {
      const std::vector<std::string> texts = BoxConnectRowTexts(t);
      ListRowTextsInsert(list, static_cast<int32_t>(s.boxRows.size()), static_cast<LPARAM>(s.boxRows.size()), texts.data(),
                         static_cast<int32_t>(texts.size()));
      s.boxRows.push_back(t);
      if (s.selectedBoxPart < 0 && Apparatus().terminals.point[t].placement > 0) s.selectedBoxPart = t;
    }
  }
  BoxConnectSearchListRecord().rowCount = static_cast<int32_t>(s.boxRows.size());
  const auto at = std::find(s.boxRows.begin(), s.boxRows.end(), s.selectedBoxPart);
  if (at != s.boxRows.end()) ListRowFocus(list, static_cast<int32_t>(at - s.boxRows.begin()));
  BoxButtonsEnable(window);
}

void FillSymbolWindow(HWND window) {
  DeviceSearchState& s = DeviceSearch();
  BuildDeviceSymbolTexts();
  s.selectedSymbol = -1;
  for (size_t i = 0; i < s.symbolCodes.size() && s.selectedSymbol < 0; ++i)
    if (s.symbolCodes[i] < kNotPlacedCode && Apparatus().symbols.symbol[i].placed > 0) s.selectedSymbol = static_cast<int32_t>(i);
  SymbolGridLoad(window);
}

void ToggleSymbolWindow(HWND parent) {
  DeviceSearchState& s = DeviceSearch();
  if (s.symbolWindow) return CloseSymbolWindow();
  s.symbolWindow = CompanionOpen(parent, "SzimbolKeresBox", SymbolWindowDlgProc);
  CompanionsPlace();
}

void ToggleBoxConnectWindow(HWND parent) {
  DeviceSearchState& s = DeviceSearch();
  if (s.boxWindow) return CloseBoxConnectWindow();
  s.boxWindow = CompanionOpen(parent, "DobozKapocsKeresBox", BoxConnectSearchDlgProc);
  CompanionsPlace();
}

void CloseSymbolWindow() {
  DeviceSearchState& s = DeviceSearch();
  if (!s.symbolWindow) return;
  HWND window = s.symbolWindow;
  s.symbolWindow = nullptr;
  DestroyWindow(window);
  if (s.dialog) SetFocus(s.dialog);
}

void CloseBoxConnectWindow() {
  DeviceSearchState& s = DeviceSearch();
  if (!s.boxWindow) return;
  HWND window = s.boxWindow;
  s.boxWindow = nullptr;
  ListCtrlColumnWidthsSave(&L().boxList, &BoxConnectSearchListRecord(), kUserList);
  DestroyWindow(window);
  if (s.dialog) SetFocus(s.dialog);
}

INT_PTR CALLBACK DeviceSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DeviceSearchState& s = DeviceSearch();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&L().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: DialogOpen(dialog); return TRUE;
    case WM_NOTIFY: return DeviceListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kLogo)) return FALSE;
      ManufacturerReference reference{};
      if (s.device > 0) std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
      DrawManufacturerLogoButton(dialog, kLogo, reference, 5, s.device > 0 ? Apparatus().record.typeNumber : 0);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, kPlacementText) || !s.placementRed || !L().face)
        return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(202, 0, 0));
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<INT_PTR>(L().face);
    case WM_MOVE: CompanionsPlace(); return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(L().list, DeviceSearchListRecord().storedWidths, DeviceSearchListRecord().columnCount);
      return TRUE;
    case WM_COMMAND: return DeviceCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK SymbolWindowDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DeviceSearchState& s = DeviceSearch();
  switch (message) {
    case WM_INITDIALOG:
      FillSymbolWindow(window);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID < static_cast<UINT>(kFirstCell) || item->CtlID > static_cast<UINT>(kLastCell)) return FALSE;
      DeviceSymbolGridCellDraw(window, static_cast<int32_t>(item->CtlID), static_cast<int32_t>(item->CtlID) - kFirstCell);
      return TRUE;
    }
    case WM_VSCROLL: ScrollSymbolGrid(LOWORD(wParam), window); return TRUE;
    case WM_CLOSE: CloseSymbolWindow(); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  if (id >= kFirstCell && id <= kLastCell) {
    const int32_t slot = DeviceSymbolGrid().firstRow + (id - kFirstCell);
    const bool again = slot == s.selectedSymbol;
    if (SymbolChoose(window, slot) && again) PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  switch (id) {
    case kSymbolCombo:
      if (HIWORD(wParam) == CBN_SELCHANGE &&
          !SymbolChoose(window, static_cast<int32_t>(SendDlgItemMessageA(window, kSymbolCombo, CB_GETCURSEL, 0, 0))))
        SendDlgItemMessageA(window, kSymbolCombo, CB_SETCURSEL, static_cast<WPARAM>(s.selectedSymbol), 0);
      return TRUE;
    case kShowButton:
      if (s.selectedSymbol < 0) return TRUE;
      RequestShow(raster::kShowSymbol, 0, s.selectedSymbol);
      raster::ShowElementOnPage(raster::kShowSymbol, 0, s.selectedSymbol, 1);
      CurrentDeviceRead();
      return TRUE;
    case IDOK:
      if (s.selectedSymbol < 0) return TRUE;
      RequestShow(raster::kShowSymbol, 0, s.selectedSymbol);
      if (s.dialog) PostMessageA(s.dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case IDCANCEL:
      s.selectedSymbol = s.symbolCodes.empty() ? -1 : 0;
      CloseSymbolWindow();
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK BoxConnectSearchDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DeviceSearchState& s = DeviceSearch();
  switch (message) {
    case WM_INITDIALOG:
      L().boxList = ListCtrlColumnsCreate(window, ModuleResourceInstance(), &BoxConnectSearchListRecord(), kUserList);
      FillBoxConnectList(window);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kBoxList)) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (n->code == LVN_ITEMCHANGED && (change->uNewState & LVIS_SELECTED)) BoxConnectRowSelected(window, change->iItem);
      else if (n->code == NM_CLICK && change->iItem < 0) MessageBeep(MB_OK);
      return TRUE;
    }
    case WM_CLOSE: CloseBoxConnectWindow(); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  switch (LOWORD(wParam)) {
    case kShowButton:
      if (s.selectedBoxPart < 0) return TRUE;
      RequestShow(raster::kShowBoxPart, s.selectedBoxPart, 0);
      raster::ShowElementOnPage(raster::kShowBoxPart, s.selectedBoxPart, 0, 1);
      CurrentDeviceRead();
      return TRUE;
    case IDOK:
      if (s.selectedBoxPart < 0) return CloseBoxConnectWindow(), TRUE;
      RequestShow(raster::kShowBoxPart, s.selectedBoxPart, 0);
      if (s.dialog) PostMessageA(s.dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case IDCANCEL:
      s.selectedBoxPart = -1;
      CloseBoxConnectWindow();
      return TRUE;
    default: return FALSE;
  }
}

void DeviceSearchCommand() { DeviceSearchCommandOn(DeviceSearchStart{}); }

void DeviceSearchCommandOn(const DeviceSearchStart& start) {
  DeviceSearchState& s = DeviceSearch();
  PressedToolBar(kCommandButton);
  raster::ClearMarksAndRedraw(0);
  s.requestKind = -1;
  s.selectedSymbol = s.selectedBoxPart = -1;
  s.device = -1;
  g_start = start;
  if (InitDeviceSymbolExample() != 0) {
    EnabledToolBarAll();
    return;
  }
  const double none = 0.0;
  SetTranszform(0, &none, &none, &none);
  double view[4] = {};
  if (BaseState* base = ModuleBaseState()) std::memcpy(view, base->ViewRect, sizeof view);
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  Apparatus().number = 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszulekKeresesBox", ModuleMainWindow(), DeviceSearchDlgProc, 0);
  SetNewHwnd(ModuleMainWindow());
  DrawingDataAdress(1);
  if (BaseState* base = ModuleBaseState()) std::memcpy(base->ViewRect, view, sizeof view);
  ViewSet();
  if (result == IDOK && s.requestKind > 0 && s.device > 0) {
    CurrentDeviceRead();
    raster::ShowElementOnPage(s.requestKind, s.requestPart, s.requestSymbol, 1);
  }
  EnabledToolBarAll();
}
