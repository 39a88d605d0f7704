// The catalogue browser "WeidmullerDataBox": the maker's database made available, the
// tab control with the terminal page, the accessory page and one tab per function list,
// the database source switch, help topics, the default column layout and the version
// check once the dialog shows.
#include "../model/catalogue_browser.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "base_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/project_open.h"
#include "frame/list_routines.h"
#include "frame/segment_readers.h"
#include "qualified_db.h"
#include "segbase.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_logs.h"
#include "../model/terminal_catalogue_state.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

using terminalcatalogue::Globals;

constexpr int32_t kTerminalKind = 7;
constexpr int kTabs = 1651, kSourceCombo = 1111, kSheet = 4103, kTitle = 1110, kSourceLabel = 4004,
              kRefresh = 1114, kTerminalDatabase = 1237, kGeneral = 1108, kHelp = 2082, kAbout = 21006,
              kFirstPaint = 4001;
constexpr UINT_PTR kVersionTimer = 4002;
constexpr WPARAM kColumnsReset = 1006;
constexpr int32_t kTabTitles = 10101, kTabTips = 10201, kProjectSourceText = 142, kSheetTip = 1673;
constexpr int32_t kAboutText = 101;
constexpr char kAboutVersion[] = "V3.22.220410";
// The accessory page.
constexpr int kGroups = 1402, kTypes = 1408, kItems = 1421, kGroupShown = 10401, kTypeShown = 10411,
              kItemFields = 10421, kCost = 1220, kItemText = 1221, kPicture = 32101, kOnline = 32102;
constexpr int32_t kMostElement[3] = {2048, 4096, 8192};

struct Browser {
  HWND dialog = nullptr, tabs = nullptr, page = nullptr;
  COLORREF colour = 0;
  HBRUSH brush = nullptr;
  ToolTipList tips{};
  bool versionChecked = false;
  bool defaultsKept = false;
  QualifiedVersionsRecord versions{};
};
Browser& B() {
  static Browser browser;
  return browser;
}

CatalogueBrowserState& S() { return CatalogueBrowser(); }
int32_t Unit() { return CatalogueSource().unit; }
std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
void Name(char* slot, const char* text) {
  std::memset(slot, 0, kCatalogNameSize);
  std::memcpy(slot, text, strnlen(text, kCatalogNameSize - 1));
}

QualifiedDatabaseTable* Table() {
  const Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}
QualifiedKindState* KindState() {
  QualifiedDatabaseTable* table = Table();
  return table ? &table->Kind[kTerminalKind] : nullptr;
}
int32_t SlotUnit(int32_t slot) {
  QualifiedDatabaseTable* table = Table();
  if (!table || slot < 0 || slot >= QUALIFIED_SLOTS) return -1;
  return table->Manufacturer[kTerminalKind - QUALIFIED_SYMBOL_KINDS][slot].Unit;
}

// The maker's state file of a part ("Terminal": the accessory selection).
std::string DataFolderFile(const char* part) {
  return SystemPathsDataFolder() + Text(S().makerDatabase, sizeof S().makerDatabase) + "-" + part + ".Sta";
}

// The web catalogue page of the chosen item opened with the shell's "open" verb.
void OnlineOpen(HWND page, const CatalogSelectionRecord& selection) {
  const std::string address = CatalogWebAddress(S().makerIndex, selection.codeName);
  if (address.empty()) {
    MessageBeep(0);
    return;
  }
  ShellExecuteA(page, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CostOpen(HWND page, const CatalogSelectionRecord& selection) {
  KoltsegMegadas(page, Unit(), 3, selection.code, kCostDataSegment, 0, 0);
}

// --- the terminal tree taken from a page choice -------------------------------------

void TerminalTypeRead() {
  CatalogueBrowserState& s = S();
  TypeDataRead(Unit(), s.terminal.type, &s.typeData);
  s.typeDiscontinued = s.typeData.lifeCycle;
  s.itemDiscontinued = 0;
}

void TerminalItemRead() {
  CatalogueBrowserState& s = S();
  TerminalDataRead(Unit(), s.terminal.code, s.terminalData);
  s.itemDiscontinued = s.terminalData[kTerminalDataLifeCycleAt];
}

// A row of level 0-2 chosen: the selection takes it and the levels below start at their
// first entry (a level with an empty list has none).
void TreeChoose(CatalogSelectionRecord& r, const CatalogTreeLists& l, int32_t level, int32_t row) {
  r.changed = 1;
  const TerminalListEntry* entries = level == 0 ? l.groups : level == 1 ? l.types : l.items;
  int16_t* elements[3] = {&r.kind, &r.type, &r.code};
  char* names[3] = {r.kindName, r.typeName, r.codeName};
  PackedStore(elements[level], entries[row].element);
  Name(names[level], Text(entries[row].name, kCatalogNameSize).c_str());
  for (int32_t below = level + 1; below < 3; ++below) PackedStore(elements[below], 0);
}

void TerminalSelectionTake(int32_t level, int32_t row) {
  CatalogueBrowserState& s = S();
  TreeChoose(s.terminal, TerminalTreeLists(), level, row);
  if (level < 2) TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  // A new group or type starts at the first entry below it.
  const CatalogTreeLists& l = TerminalTreeLists();
  if (level == 0) {
    s.terminal.type = l.typeCount > 0 && l.types[0].element > 0 ? l.types[0].element : -1;
    TerminalSelectionLoad(s.terminal.kind, s.terminal.type, 0);
  }
  if (level <= 1) {
    s.terminal.code = l.itemCount > 0 && l.items[0].element > 0 ? l.items[0].element : -1;
    TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  }
  s.terminal.changed = 1;
  TerminalTypeRead();
  TerminalItemRead();
}

std::string& ItemText() {
  static std::string text;
  return text;
}
// The item's 15-character text (level 3).
std::string ItemTextOf(int32_t item) {
  char text[16];
  CatalogItemTextRead(Unit(), 3, item, text);
  return text;
}

void TerminalFieldsRefresh(HWND page) {
  ItemText() = ItemTextOf(S().terminal.code);
  SetDlgItemTextA(page, kItemText, ItemText().c_str());
  HWND ok = B().dialog ? GetDlgItem(B().dialog, IDOK) : nullptr;
  if (ok) EnableWindow(ok, TerminalTreeLists().itemCount > 0 && !S().stripMode ? TRUE : FALSE);
}

HWND TerminalPageCreate(HWND tabs) {
  CatalogueBrowserState& s = S();
  if (s.mode == 0 && s.requestedPage == 0) s.stripMode = 0;
  TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  TerminalTypeRead();
  TerminalItemRead();
  ItemText() = ItemTextOf(s.terminal.code);
  static std::string maker;
  maker = CatalogMakerDisplayName();
  const CatalogTreeLists& l = TerminalTreeLists();
  TerminalPageModel model;
  model.unit = Unit();
  model.maker = s.makerIndex;
  model.main = B().dialog;
  model.selection = &s.terminal;
  model.kinds = l.groups;
  model.kindCount = &l.groupCount;
  model.types = l.types;
  model.typeCount = &l.typeCount;
  model.codes = l.items;
  model.codeCount = &l.itemCount;
  model.typeData = &s.typeData;
  model.material = ItemText().c_str();
  model.activate = CatalogRowActivate;
  model.makerName = maker.c_str();
  model.choose = TerminalSelectionTake;
  model.cost = [](HWND page) { CostOpen(page, S().terminal); };
  model.online = [](HWND page) { OnlineOpen(page, S().terminal); };
  model.refresh = TerminalFieldsRefresh;
  model.reread = [](int32_t level) {
    if (level == 2) {
      TerminalItemRead();
      return;
    }
    TypeDataRead(Unit(), S().terminal.type, &S().typeData);
    S().typeDiscontinued = S().typeData.lifeCycle;
  };
  TerminalPageModelSet(model);
  return CreateDialogParamA(Globals().resources, "WeidTerminalBox", tabs, TerminalPageDlgProc, 0);
}

// --- the accessory page --------------------------------------------------------------

struct AccessoryPage {
  HWND page = nullptr;
  HWND lists[3] = {};
  HFONT font = nullptr;
  ListColumnEdits fields{};
  bool fieldsKept = false;
  std::vector<std::vector<uint8_t>> itemRows;
  AssignedTerminalEntry assigned[kAssignedTerminalsSize / kAssignedTerminalSize] = {};
};
AccessoryPage& A() {
  static AccessoryPage page;
  return page;
}

std::string NameCell(void* context, int32_t row, int32_t) {
  const TerminalListEntry* entries = static_cast<const TerminalListEntry*>(context);
  return Text(entries[row].name, kCatalogNameSize);
}

std::string ItemCell(void*, int32_t row, int32_t column) {
  const CatalogTreeLists& l = AccessoryTreeLists();
  if (column == 0) return Text(l.items[row].name, kCatalogNameSize);
  const std::vector<uint8_t>& d = A().itemRows[static_cast<size_t>(row)];
  return d.empty() ? "?" : Text(reinterpret_cast<const char*>(d.data()) + 24 * (column - 1), 24);
}

void AccessoryItemRead() {
  CatalogueBrowserState& s = S();
  NominalDataRead(Unit(), s.accessory.code, s.nominalData);
  int32_t count = 0;
  std::memcpy(&count, s.nominalData + 100, sizeof count);
  AssignedTerminalsRead(Unit(), s.accessory.code, count, A().assigned);
}

void AccessoryTypeNameShow() {
  SetDlgItemTextA(A().page, kTypeShown, Text(S().accessory.typeName, kCatalogNameSize).c_str());
}

void AccessoryItemFieldsShow() {
  AccessoryPage& p = A();
  const CatalogueBrowserState& s = S();
  const CatalogTreeLists& l = AccessoryTreeLists();
  const int32_t n = l.itemCount;
  SetDlgItemTextA(p.page, kGroupShown, Text(s.accessory.kindName, kCatalogNameSize).c_str());
  AccessoryTypeNameShow();
  SetDlgItemTextA(p.page, kItemFields, Text(s.accessory.codeName, kCatalogNameSize).c_str());
  for (int i = 1; i <= 3; ++i)
    SetDlgItemTextA(p.page, kItemFields + i,
                    n > 0 ? Text(reinterpret_cast<const char*>(s.nominalData) + 24 * (i - 1), 24).c_str() : "");
  EnableWindow(GetDlgItem(p.page, kCost), n > 0 ? TRUE : FALSE);
  if (B().dialog) EnableWindow(GetDlgItem(B().dialog, IDOK), n > 0 && !s.stripMode ? TRUE : FALSE);
  SetDlgItemTextA(p.page, kItemText, ItemTextOf(s.accessory.code).c_str());
  const bool picture = n > 0 && s.accessory.code >= 1 && !CatalogPictureMissing(Unit(), s.accessory.code);
  EnableWindow(GetDlgItem(p.page, kPicture), picture ? TRUE : FALSE);
  EnableWindow(GetDlgItem(p.page, kOnline), s.makerIndex >= 1 && n > 0 ? TRUE : FALSE);
}

// The no longer recommended marks of a group or type list (bit 0 of segment 3's byte 1).
std::vector<uint8_t> AccessoryLevelMarks(int32_t level, const TerminalListEntry* entries, int32_t count) {
  std::vector<uint8_t> marks(static_cast<size_t>(count) + 1, 0);
  for (int32_t i = 0; i < count; ++i)
    marks[static_cast<size_t>(i)] = CatalogueGroupFlagged(Unit(), level, entries[i].element, true);
  return marks;
}

void AccessoryGroupListFill() {
  const CatalogTreeLists& l = AccessoryTreeLists();
  const std::vector<uint8_t> marks = AccessoryLevelMarks(1, l.groups, l.groupCount);
  CatalogueListFill(A().lists[0], kWeidMiscList, l.groups, l.groupCount, S().accessory.kind, NameCell,
                    const_cast<TerminalListEntry*>(l.groups), reinterpret_cast<const bool*>(marks.data()));
}

void AccessoryTypeListFill() {
  const CatalogTreeLists& l = AccessoryTreeLists();
  const std::vector<uint8_t> marks = AccessoryLevelMarks(2, l.types, l.typeCount);
  CatalogueListFill(A().lists[1], kWeidTartList, l.types, l.typeCount, S().accessory.type, NameCell,
                    const_cast<TerminalListEntry*>(l.types), reinterpret_cast<const bool*>(marks.data()));
}

void AccessoryItemListFill() {
  AccessoryPage& p = A();
  const CatalogTreeLists& l = AccessoryTreeLists();
  p.itemRows.assign(static_cast<size_t>(l.itemCount), {});
  std::vector<uint8_t> marks(static_cast<size_t>(l.itemCount) + 1, 0);
  for (int32_t i = 0; i < l.itemCount; ++i) {
    std::vector<uint8_t>& d = p.itemRows[static_cast<size_t>(i)];
    d.assign(kNominalDataSize, 0);
    if (NominalDataRead(Unit(), l.items[i].element, d.data()) != 0) d.clear();
    marks[static_cast<size_t>(i)] = !d.empty() && (d[kNominalDataLifeCycleAt] & 1) != 0;
  }
  CatalogueListFill(p.lists[2], kWeidCikkList, l.items, l.itemCount, S().accessory.code, ItemCell, nullptr,
                    reinterpret_cast<const bool*>(marks.data()));
  AccessoryItemFieldsShow();
}

void AccessoryListsFill() {
  AccessoryGroupListFill();
  AccessoryTypeListFill();
  AccessoryItemListFill();
}

void AccessoryRowSelect(int32_t level, int32_t row) {
  CatalogueBrowserState& s = S();
  const CatalogTreeLists& l = AccessoryTreeLists();
  const TerminalListEntry* entries = level == 0 ? l.groups : level == 1 ? l.types : l.items;
  const int32_t count = level == 0 ? l.groupCount : level == 1 ? l.typeCount : l.itemCount;
  if (row < 0 || row >= count || entries[row].element < 1 || entries[row].element > kMostElement[level]) {
    MessageBeep(0);
    return;
  }
  const int16_t current = level == 0 ? s.accessory.kind : level == 1 ? s.accessory.type : s.accessory.code;
  if (entries[row].element != current) {
    TreeChoose(s.accessory, l, level, row);
    AccessorySelectionLoad(s.accessory.kind, s.accessory.type, s.accessory.code);
    // A level below whose list is empty has none.
    if (s.accessory.type < 1) s.accessory.type = -1;
    if (s.accessory.code < 1) s.accessory.code = -1;
    s.accessory.changed = 1;
    AccessoryItemRead();
    if (level < 2) {
      AccessoryListsFill();
      return;
    }
  } else if (level == 2) {
    AccessoryItemRead();
  }
  AccessoryItemFieldsShow();
}

void AccessoryGroupSelect(int32_t row) { AccessoryRowSelect(0, row); }
void AccessoryTypeSelect(int32_t row) { AccessoryRowSelect(1, row); }
void AccessoryItemSelect(int32_t row) { AccessoryRowSelect(2, row); }

void AccessoryPageStart(HWND page) {
  AccessoryPage& p = A();
  CatalogueBrowserState& s = S();
  p.page = page;
  if (s.stripMode) {
    const FunctionSlot& slot = s.slots[s.slotIndex];
    if (slot.groups[0] > 0 && slot.types[0] > 0 && slot.items[0] != 0)
      AccessorySelectionLoad(slot.groups[0], slot.types[0], slot.items[0]);
  }
  if (s.mode == 0) s.stripMode = 1;
  if (s.mode == 1) s.stripMode = 0;
  AccessorySelectionLoad(s.accessory.kind, s.accessory.type, s.accessory.code);
  const int ids[3] = {kGroups, kTypes, kItems};
  for (int i = 0; i < 3; ++i) {
    p.lists[i] = CatalogueListCreate(page, static_cast<CatalogueListKind>(kWeidMiscList + i));
    if (!p.lists[i]) p.lists[i] = GetDlgItem(page, ids[i]);
  }
  ListCtrlButtonBarInit(page, &CatalogueListDesc(kWeidCikkList), &p.fields, kItemFields, 1);
  p.fieldsKept = p.fields.edits[0] != nullptr;
  AccessoryItemRead();
  AccessoryListsFill();
  p.font = UnderlinedFontCreate(6, 10, 400, "MS Sans Serif", 238);
  if (p.font) SendDlgItemMessageA(page, kOnline, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), TRUE);
}

void AccessoryHoverSourceSet() {
  const CatalogueBrowserState& s = S();
  const CatalogTreeLists& l = AccessoryTreeLists();
  static std::string maker;
  maker = CatalogMakerDisplayName();
  HoverInfoSource h;
  h.unit = Unit();
  h.page = 1;
  h.maker = s.makerIndex;
  h.makerName = maker.c_str();
  h.selection = &s.accessory;
  h.types = l.types;
  h.typeCount = l.typeCount;
  h.items = l.items;
  h.itemCount = l.itemCount;
  HoverInfoSourceSet(h);
}

INT_PTR AccessoryPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  AccessoryPage& p = A();
  switch (message) {
    case WM_INITDIALOG:
      AccessoryPageStart(page);
      return TRUE;
    case WM_SETCURSOR:
      terminalcatalogue::HoverInfoTimerRestart(lParam, page);
      return FALSE;
    case WM_TIMER:
      if (wParam != static_cast<WPARAM>(terminalcatalogue::kHoverTimer)) return FALSE;
      AccessoryHoverSourceSet();
      HoverInfoTimerCheck(page, p.lists[1], p.lists[2], 1);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      switch (item->CtlID) {
        case kGroups: CatalogListItemDraw(item, p.lists[0], kWeidMiscList); return TRUE;
        case kTypes: CatalogListItemDraw(item, p.lists[1], kWeidTartList); return TRUE;
        case kItems: CatalogListItemDraw(item, p.lists[2], kWeidCikkList); return TRUE;
        case kOnline: LinkButtonDraw(item); return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      const int id = static_cast<int>(header->idFrom);
      const int32_t level = id == kGroups ? 0 : id == kTypes ? 1 : id == kItems ? 2 : -1;
      if (level < 0) return FALSE;
      if (level == 2 && p.fieldsKept && ListCtrlEditsPlace(p.lists[2], &CatalogueListDesc(kWeidCikkList), &p.fields))
        AccessoryItemFieldsShow();
      bool doubleClick = false;
      const int32_t row = CatalogueListChosen(header, &doubleClick);
      if (row < 0) return FALSE;
      if (doubleClick) CatalogRowActivate();
      else if (level == 0) AccessoryGroupSelect(row);
      else if (level == 1) AccessoryTypeSelect(row);
      else AccessoryItemSelect(row);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPicture:
          TerminalPictureShow(page, Text(S().accessory.typeName, kCatalogNameSize).c_str(),
                          Text(S().accessory.codeName, kCatalogNameSize).c_str(), Unit(), S().accessory.code);
          return TRUE;
        case kOnline: OnlineOpen(page, S().accessory); return TRUE;
        case kCost: CostOpen(page, S().accessory); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      terminalcatalogue::HoverInfoWindowClose(page);
      for (int i = 0; i < 3; ++i) CatalogueListSave(&p.lists[i], static_cast<CatalogueListKind>(kWeidMiscList + i));
      if (p.font) DeleteObject(p.font);
      p = AccessoryPage{};
      return FALSE;
  }
  return FALSE;
}

// --- the dialog ----------------------------------------------------------------------

HWND PageMake(HWND tabs, int32_t page) {
  S().currentPage = page;
  HWND made = CatalogPageCreate(tabs, page);
  if (made) TabPagePlace(tabs, made);
  return made;
}

void PageRecreate(int32_t page) {
  Browser& b = B();
  if (b.page) DestroyWindow(b.page);
  b.page = nullptr;
  TabCtrl_SetCurSel(b.tabs, page);
  b.page = PageMake(b.tabs, page);
}

// In the help file the strip editor names; none named: a beep.
void HelpShow(HWND dialog) {
  const char* helpFile = StripEditorHelpFile();
  if (!helpFile || !*helpFile) {
    MessageBeep(0);
    return;
  }
  HtmlHelpA(dialog, helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(CatalogHelpTopic()));
}

void TabTipText(NMTTDISPINFOA* info) {
  char what[64] = {};
  LoadStringA(Globals().resources, static_cast<UINT>(kTabTips + info->hdr.idFrom), what, sizeof what);
  std::snprintf(info->szText, sizeof info->szText, "'%s' %s", CatalogMakerDisplayName().c_str(), what);
  info->lpszText = info->szText;
}

// The terminal selection rebuilt from the new source's state file: the first group,
// type and item where none is set.
void TerminalSelectionRebuild() {
  CatalogueBrowserState& s = S();
  TerminalSelectionReset();
  s.terminal.changed = 255;
  s.terminal.kind = s.terminal.type = s.terminal.code = -1;
  Name(s.terminal.kindName, "Nincs elnevezve...");
  Name(s.terminal.typeName, "Nincs elnevezve...");
  Name(s.terminal.codeName, "Nincs...  ");
  if (CatalogueSource().statePath[0]) LoadDataState(CatalogueSource().statePath, &s.terminal, sizeof s.terminal);
  TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  const CatalogTreeLists& l = TerminalTreeLists();
  if (s.terminal.kind < 1 && l.groupCount > 0) TreeChoose(s.terminal, l, 0, 0);
  TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  if (s.terminal.type < 1 && l.typeCount > 0) TreeChoose(s.terminal, l, 1, 0);
  TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  ApparatTypeDataRead(Unit(), s.terminal.type);
  if (s.terminal.code < 1 && l.itemCount > 0) TreeChoose(s.terminal, l, 2, 0);
  TerminalSelectionLoad(s.terminal.kind, s.terminal.type, s.terminal.code);
  ItemText() = ItemTextOf(s.terminal.code);
}

void SourceChange(HWND dialog) {
  CatalogueSourceState& source = CatalogueSource();
  CatalogueBrowserState& s = S();
  HWND combo = GetDlgItem(dialog, kSourceCombo);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  const int32_t v = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (v == -1 || v == source.items[6] || v < source.items[5]) return;
  if (source.statePath[0]) SaveDataState(source.statePath, &s.terminal, sizeof s.terminal);
  if (s.makerIndex >= 1 && s.makerIndex <= 3)
    SaveDataState(DataFolderFile("Terminal").c_str(), &s.accessory, sizeof s.accessory);
  if (SelectQualifiedManufacturerDatabase(dialog, v - source.items[5], 1) != 0) {
    EndDialog(dialog, 0);
    return;
  }
  std::memcpy(s.makerDatabase, source.manufacturer, sizeof s.makerDatabase);
  TerminalSelectionRebuild();
  source.items[6] = static_cast<uint8_t>(v);
  TerminalMakerIndexFind();
  AccessorySelectionReset();
  if (s.makerIndex >= 1 && s.makerIndex <= 3) {
    s.manufacturerNumber = GetTerminalManufacturerNumber(Unit(), nullptr);
    LoadDataState(DataFolderFile("Terminal").c_str(), &s.accessory, sizeof s.accessory);
    AccessorySelectionLoad(s.accessory.kind, s.accessory.type, s.accessory.code);
  } else {
    CatalogSelectionSave(0, "");
  }
  Browser& b = B();
  for (int32_t tab = TabCtrl_GetItemCount(b.tabs) - 1; tab >= 2; --tab) TabCtrl_DeleteItem(b.tabs, tab);
  FunctionListNamesRead();
  FunctionTabsInsert(b.tabs);
  if (b.page) DestroyWindow(b.page);
  b.page = nullptr;
  const int32_t page = (s.currentPage == 0 || s.currentPage == 1) && s.makerIndex >= 1 ? s.currentPage : 0;
  TabCtrl_SetCurSel(b.tabs, page);
  b.page = PageMake(b.tabs, page);
  CheckQualifiedPlanVersions(dialog, -1, -1, 2, Unit(), &b.versions);
}

void DialogInit(HWND dialog) {
  Browser& b = B();
  CatalogueBrowserState& s = S();
  b.dialog = dialog;
  b.versionChecked = false;
  SetNewHwnd(dialog);
  if (!b.defaultsKept) CatalogueListDefaultsKeep();
  b.defaultsKept = true;
  SetDlgSysMenu(dialog);
  b.colour = FillCatalogueSourceCombo(dialog) == 1 ? RGB(208, 208, 208) : RGB(208, 225, 225);
  b.brush = CreateSolidBrush(b.colour);
  EnableQualifiedSheetButton(dialog);
  b.tabs = TabItemsInsert(dialog, Globals().resources, kTabs, 2, kTabTitles);
  if (!b.tabs) b.tabs = GetDlgItem(dialog, kTabs);
  FunctionListNamesRead();
  FunctionTabsInsert(b.tabs);
  if (s.manufacturerNumber >= 1 && s.makerIndex == 0 && s.requestedPage >= 2) {
    s.requestedPage = s.currentPage = 1;
  } else if (s.requestedPage >= 0) {
    s.currentPage = s.requestedPage;
  }
  TabCtrl_SetCurSel(b.tabs, s.currentPage);
  b.page = PageMake(b.tabs, s.currentPage);
  FunctionRowBitmap();
  for (int id : {kRefresh, kTerminalDatabase}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  WindowTitleVersionAppend(dialog);
  SetModulRc(Globals().resources);
  SetToolTipWindow(&b.tips, dialog, kSheet, kSheetTip, 1);
  if (s.requestedPage >= 0) {
    SendMessageA(b.tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(s.currentPage), 0);
    SetFocus(b.tabs);
  }
}

void DialogEnd() {
  Browser& b = B();
  DestroyToolTipWindow(&b.tips, b.dialog);
  FunctionRowBitmapFree();
  if (b.page) {
    DestroyWindow(b.page);
    FunctionListRelease();
  }
  b.page = nullptr;
  if (b.brush) DeleteObject(b.brush);
  b.brush = nullptr;
  b.dialog = b.tabs = nullptr;
}

}  // namespace

HWND CatalogPageCreate(HWND tabs, int32_t page) {
  if (page == 0) return TerminalPageCreate(tabs);
  if (page == 1) return CreateDialogParamA(Globals().resources, "WeidTartozekBox", tabs, AccessoryPageDlgProc, 0);
  CatalogueBrowserState& s = S();
  const int32_t kind = FunctionListRead(Unit(), page + 1);
  s.functionKind = static_cast<int16_t>(kind);
  if (kind < 0) return CreateDialogParamA(Globals().resources, "WeidFunkcioErrBox", tabs, FunctionErrorPageDlgProc, 0);
  s.slotIndex = page - 2 < 0 ? 0 : page - 2;
  if (kind == 1) return CreateDialogParamA(Globals().resources, "WeidFunkcio1Box", tabs, FunctionSetPageDlgProc, 0);
  if (kind >= 2 && kind <= 4)
    return CreateDialogParamA(Globals().resources, "WeidFunkcio2Box", tabs, FunctionItemPageDlgProc, 0);
  return nullptr;
}

INT_PTR CALLBACK AccessoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return AccessoryPageMessage(page, message, wParam, lParam);
}

void CatalogRowActivate() {
  const CatalogueBrowserState& s = S();
  if (s.mode < 0) return;
  if (!s.stripMode || s.okAllowed) {
    PostMessageA(B().dialog, WM_COMMAND, IDOK, 0);
    return;
  }
  MessageBeep(0);
}

void FunctionTabsInsert(HWND tabs) {
  const FunctionListNames& names = S().names;
  for (int32_t i = 0; i < names.count; ++i) {
    char title[17] = {};
    std::memcpy(title, names.entries[i].title, sizeof names.entries[i].title);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    TabCtrl_InsertItem(tabs, 2 + i, &item);
  }
}

INT_PTR CALLBACK TerminalCatalogDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Browser& b = B();
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if ((id != kTitle && id != kSourceLabel) || !b.brush) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), b.colour);
      return reinterpret_cast<INT_PTR>(b.brush);
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!measure || measure->CtlID != static_cast<UINT>(kSourceCombo)) return FALSE;
      measure->itemHeight = 20;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == static_cast<UINT>(kSourceCombo)) {
        DatabaseSourceItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      // The hidden one-pixel button: its first paint means the dialog is on screen.
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID != kFirstPaint) return FALSE;
      if (!b.versionChecked) SetTimer(dialog, kVersionTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) {
        CallTimerToolTipWindow(&b.tips, dialog);
        return TRUE;
      }
      if (wParam != kVersionTimer) return FALSE;
      KillTimer(dialog, kVersionTimer);
      EnableWindow(GetDlgItem(dialog, kFirstPaint), FALSE);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      if (!b.versionChecked) CheckQualifiedPlanVersions(dialog, -1, -1, 2, Unit(), &b.versions);
      b.versionChecked = true;
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&b.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&b.tips, dialog);
      return FALSE;
    case WM_SYSCOMMAND: {
      if (wParam != kColumnsReset) return FALSE;
      const int32_t page = S().currentPage;
      if (!b.page) return TRUE;
      if (page <= 1) {
        CatalogueListDefaultsRestore(b.page, page == 1 ? kWeidMiscList : kWeidTypeList);
      } else {
        const bool sets = S().functionKind == 1;
        CatalogueListDefaultRestore(b.page, kWeidModList);
        CatalogueListDefaultRestore(b.page, sets ? kWeidFunctLis1 : kWeidFunctLis2);
        CatalogueListDefaultRestore(b.page, sets ? kWeidKodList1 : kWeidKodList2);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->code == TTN_NEEDTEXTA && header->hwndFrom == TabCtrl_GetToolTips(b.tabs)) {
        TabTipText(reinterpret_cast<NMTTDISPINFOA*>(lParam));
        return TRUE;
      }
      if (static_cast<int>(header->idFrom) != kTabs || header->code != TCN_SELCHANGE) return FALSE;
      PageRecreate(TabCtrl_GetCurSel(b.tabs));
      return TRUE;
    }
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kGeneral:
          S().editorResult = 0;
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: HelpShow(dialog); return TRUE;
        case kSheet: ShowQualifiedDataSheet(dialog, kTerminalKind, kSheet); return TRUE;
        case kAbout: BoxAbout(dialog, Globals().resources, kAboutText, kAboutVersion); return TRUE;
        case kSourceCombo:
          if (HIWORD(wParam) != CBN_SELCHANGE || !(CatalogueSource().flags & kSourceManufacturers)) return FALSE;
          SourceChange(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DialogEnd();
      return FALSE;
  }
  return FALSE;
}

int32_t TerminalCatalogOpen(HWND owner, int32_t mode, int32_t startPage) {
  CatalogueBrowserState& s = S();
  QualifiedKindState* kind = KindState();
  const QualifiedKindState kept = kind ? *kind : QualifiedKindState{};
  std::memset(s.makerDatabase, 0, sizeof s.makerDatabase);
  s.makerIndex = -1;
  CatalogueSourceState& source = CatalogueSource();
  if (s.editorMaker < 1) {
    if (LoadStringA(Globals().resources, kProjectSourceText, s.projectSourceText, sizeof s.projectSourceText) <= 0)
      std::snprintf(s.projectSourceText, sizeof s.projectSourceText, "%s", "Project...");
    source.flags = kSourceProject;
    source.selected = kSourceProject;
    if (kind) kind->Qualified = 0;
  } else {
    std::memcpy(s.makerDatabase, s.editorMakerDatabase, sizeof s.makerDatabase);
    TerminalMakerIndexFind();
    int32_t slot = GetQualifiedDataBase_Manufacturer_ListaNumber(owner, kTerminalKind, s.makerDatabase);
    if (slot < 0) {
      if (OpenQualifiedDataBase_Manufacturer(owner, kTerminalKind, s.makerDatabase, 1) < 17) return 0;
      slot = GetQualifiedDataBase_Manufacturer_ListaNumber(owner, kTerminalKind, s.makerDatabase);
    }
    if (slot < 0 || slot > 47) return 0;
    source.flags = kSourceManufacturers | kSourceSelectedOnly;
    source.selected = kSourceManufacturers;
    source.unit = SlotUnit(slot);
    if (kind) {
      kind->SelectedSlot = slot;
      kind->Qualified = 1;
      std::memcpy(kind->Name, s.makerDatabase, sizeof kind->Name);
    }
  }
  s.mode = mode;
  s.requestedPage = startPage;
  HWND keptOwner = GetDatabaseHwnd();
  const INT_PTR result =
      DialogBoxParamA(Globals().resources, "WeidmullerDataBox", owner, TerminalCatalogDlgProc, 0);
  SetNewHwnd(keptOwner);
  if (kind) {
    kind->Qualified = kept.Qualified;
    std::memcpy(kind->Name, kept.Name, sizeof kind->Name);
    kind->SelectedSlot = kept.SelectedSlot;
  }
  FunctionRowBitmap();
  return result == 1 ? 1 : 0;
}

}  // namespace terminalcatalogue
