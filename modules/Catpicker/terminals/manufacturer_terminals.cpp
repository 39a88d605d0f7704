// The manufacturer terminal catalogue dialog: the maker's terminals on the page
// "WeidTerminalBox" (the terminal tree of the general dialog), the maker's accessories
// on "WeidTartozekBox" (accessory kinds, accessories, article numbers under element 2 of
// the root), the maker's checks when a choice is confirmed, the maker's help topics and
// the switch to the general dialog.
#include "terminals/manufacturer_terminals.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "terminals/accessory_list.h"
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "frame/list_routines.h"
#include "moduleentry/list_editors.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminals/terminal_maker_check.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr int kTabs = 1651, kGeneral = 1108, kHelp = 2082, kRefresh = 1114, kTerminalDatabase = 1237;
constexpr int kKindList = 1402, kItemList = 1408, kNumberList = 1421, kKindHeader = 10401, kItemHeader = 10411,
              kNumberShown = 10421, kMaterialShown = 1221, kPicture = 32101, kOnline = 32102,
              kFirstPaint = 4001, kVersionTimer = 4002;
constexpr int kNumberDetails[3] = {10422, 10423, 10424};
constexpr int32_t kTabTitles = 10101, kTabTips = 10201;
constexpr UINT_PTR kHoverTimer = 64400;
constexpr WPARAM kColumnsReset = 1006;

struct AccessoryLists {
  TerminalListEntry kinds[kTerminalMostKinds] = {};
  TerminalListEntry items[kTerminalMostKinds] = {};
  TerminalListEntry numbers[kTerminalMostCodes] = {};
  int32_t kindCount = 0, itemCount = 0, numberCount = 0;
};

ManufacturerTerminalRun g_run;
AccessoryLists g_accessories;
HWND g_main = nullptr;
HWND g_page = nullptr;
ToolTipList g_tips;
bool g_versionsChecked = false;

// The online catalogue button of a page: its caption ends with the page the item code
// opens; it is enabled for a maker's item.
void OnlineShow(HWND page, const char* code, bool item) {
  std::string caption = cp1250::FromUtf8(" Az 'OnLine' gyártói adatlap megtekintése:");
  const std::string address = item ? MakerOnlineAddress(g_run.maker, code) : "";
  if (!address.empty()) caption += " " + (address.size() > 40 ? address.substr(0, 37) + "..." : address);
  SetDlgItemTextA(page, kOnline, caption.c_str());
  EnableWindow(GetDlgItem(page, kOnline), item && g_run.maker > 0 ? TRUE : FALSE);
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
bool MakerWithAccessories() { return g_run.maker >= 1 && g_run.maker <= kMakerChecked; }

std::string AccessoryStateFile() {
  const Run& r = Selection().run;
  char file[kPathSize] = "";
  const int length = std::snprintf(file, sizeof file, "%s%s-Terminal.Sta", SystemFolder(kPathsManufacturerFolder).c_str(),
                                   Text(r.manufacturerName, sizeof r.manufacturerName).c_str());
  return length > 0 && length < static_cast<int>(sizeof file) ? file : "";
}

// The selection at one level with the name the list gives it.
void LevelTake(const TerminalListEntry* entries, int32_t count, bool takeFirst, int16_t* number, char* name,
               const char* noName) {
  TerminalLevelTake(entries, count, takeFirst, number, name, noName);
  int16_t taken;
  std::memcpy(&taken, number, sizeof taken);
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].element == taken) {
      std::memcpy(name, entries[i].name, kTerminalNameSize);
      return;
    }
}

void NumbersRead(bool takeFirst) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  a.numberCount = TerminalListRead(Selection().run.unit, 2, s.type, a.numbers, kTerminalMostCodes, true);
  LevelTake(a.numbers, a.numberCount, takeFirst, &s.code, s.codeName, PickerTexts().none);
}

void ItemsRead(bool takeFirst) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  a.itemCount = TerminalListRead(Selection().run.unit, 1, s.kind, a.items, kTerminalMostKinds, false);
  LevelTake(a.items, a.itemCount, takeFirst, &s.type, s.typeName, PickerTexts().unnamed);
  NumbersRead(takeFirst);
}

// The accessory lists of the selection, for a catalogue with a manufacturer header only.
void AccessoryListsRead() {
  AccessoryLists& a = g_accessories;
  a = AccessoryLists{};
  if (!MakerWithAccessories() || g_run.makerLevel < 1) return;
  TerminalSelectionRecord& s = g_run.accessory;
  a.kindCount = TerminalListRead(Selection().run.unit, 0, 2, a.kinds, kTerminalMostKinds, false);
  LevelTake(a.kinds, a.kindCount, false, &s.kind, s.kindName, PickerTexts().unnamed);
  ItemsRead(false);
}

// OK of the main dialog: on the accessory tab only when accessories may be taken and
// the accessory has article numbers.
void ConfirmEnable() {
  if (!g_main) return;
  const bool allowed = g_run.tab != 1 || (g_run.accessoryMode != 0 && g_accessories.numberCount > 0);
  EnableWindow(GetDlgItem(g_main, IDOK), allowed ? TRUE : FALSE);
}

// The accessory page's lists and the fields under the article numbers' columns.
struct AccessoryPage {
  HWND page = nullptr;
  HWND lists[3] = {};
  ListColumnEdits fields{};
  bool fieldsKept = false;
  HFONT font = nullptr;
  std::vector<AccessoryListItem> numbers;
};
AccessoryPage g_accessoryPage;
bool g_accessoryLock = false;

void NumberFieldsPlace() {
  AccessoryPage& p = g_accessoryPage;
  if (!p.fieldsKept || !p.lists[2]) return;
  ListControlDesc& d = terminalcatalogue::CatalogueListDesc(terminalcatalogue::kWeidCikkList);
  for (int32_t c = 0; c < d.columnCount; ++c)
    d.currentWidths[c] = static_cast<int32_t>(SendMessageA(p.lists[2], LVM_GETCOLUMNWIDTH, c, 0));
  ListCtrlEditsPlace(p.lists[2], &d, &p.fields);
}

// The chosen article number: its number, colour, material and size, its material number.
void NumberDetailsShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  const TerminalSelectionRecord& s = g_run.accessory;
  const bool number = a.numberCount > 0 && s.code >= 1;
  AccessoryListItem item;
  item.number = s.code;
  if (number) AccessoryNumberRead(Selection().run.unit, &item);
  SetDlgItemTextA(page, kNumberShown, number ? Text(s.codeName, kTerminalNameSize).c_str() : "");
  for (int i = 0; i < 3; ++i)
    SetDlgItemTextA(page, kNumberDetails[i], number ? AccessoryRowText(item, 4 + i).c_str() : "");
  SetDlgItemTextA(page, kMaterialShown, number ? item.material : "?");
  EnableWindow(GetDlgItem(page, kPicture),
               number && !terminalcatalogue::CatalogPictureMissing(Selection().run.unit, s.code) ? TRUE : FALSE);
  OnlineShow(page, s.codeName, number);
  NumberFieldsPlace();
}

std::string EntryCell(void* context, int32_t row, int32_t column) {
  const auto* entries = static_cast<const TerminalListEntry*>(context);
  return column == 0 ? Text(entries[row].name, kTerminalNameSize) : "";
}

std::string NumberCell(void*, int32_t row, int32_t column) {
  const AccessoryLists& a = g_accessories;
  if (column == 0) return Text(a.numbers[row].name, kTerminalNameSize);
  const AccessoryListItem& item = g_accessoryPage.numbers[static_cast<size_t>(row)];
  return AccessoryRowText(item, 3 + column);
}

void NumbersShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  AccessoryPage& p = g_accessoryPage;
  p.numbers.assign(static_cast<size_t>(a.numberCount), AccessoryListItem{});
  std::vector<uint8_t> marks(static_cast<size_t>(a.numberCount) + 1, 0);
  for (int32_t i = 0; i < a.numberCount; ++i) {
    AccessoryListItem& item = p.numbers[static_cast<size_t>(i)];
    item.number = a.numbers[i].element;
    AccessoryNumberRead(Selection().run.unit, &item);
    uint8_t nominal[terminalcatalogue::kNominalDataSize] = {};
    marks[static_cast<size_t>(i)] =
        terminalcatalogue::NominalDataRead(Selection().run.unit, item.number, nominal) == 0 && (nominal[terminalcatalogue::kNominalDataLifeCycleAt] & 0x01) != 0;
  }
  terminalcatalogue::CatalogueListFill(p.lists[2], terminalcatalogue::kWeidCikkList, a.numbers, a.numberCount, g_run.accessory.code, NumberCell, nullptr,
                    reinterpret_cast<const bool*>(marks.data()));
  NumberDetailsShow(page);
  EnableWindow(GetDlgItem(page, kIdCost), a.numberCount > 0 ? TRUE : FALSE);
  ConfirmEnable();
}

void ItemsShow(HWND page) {
  AccessoryLists& a = g_accessories;
  if (a.itemCount == 0) SetDlgItemTextA(page, kItemHeader, Text(g_run.accessory.typeName, kTerminalNameSize).c_str());
  std::vector<uint8_t> marks(static_cast<size_t>(a.itemCount) + 1, 0);
  for (int32_t i = 0; i < a.itemCount; ++i)
    marks[static_cast<size_t>(i)] = terminalcatalogue::CatalogueGroupFlagged(Selection().run.unit, 2, a.items[i].element, true);
  terminalcatalogue::CatalogueListFill(g_accessoryPage.lists[1], terminalcatalogue::kWeidTartList, a.items, a.itemCount, g_run.accessory.type, EntryCell,
                    a.items, reinterpret_cast<const bool*>(marks.data()));
  NumbersShow(page);
}

void AccessoriesShow(HWND page) {
  AccessoryLists& a = g_accessories;
  SetDlgItemTextA(page, kKindHeader, Text(g_run.accessory.kindName, kTerminalNameSize).c_str());
  std::vector<uint8_t> marks(static_cast<size_t>(a.kindCount) + 1, 0);
  for (int32_t i = 0; i < a.kindCount; ++i)
    marks[static_cast<size_t>(i)] = terminalcatalogue::CatalogueGroupFlagged(Selection().run.unit, 1, a.kinds[i].element, true);
  terminalcatalogue::CatalogueListFill(g_accessoryPage.lists[0], terminalcatalogue::kWeidMiscList, a.kinds, a.kindCount, g_run.accessory.kind, EntryCell,
                    a.kinds, reinterpret_cast<const bool*>(marks.data()));
  ItemsShow(page);
}

void EntryTake(const TerminalListEntry& entry, int16_t* number, char* name) {
  *number = entry.element;
  std::memset(name, 0, kTerminalNameSize);
  std::memcpy(name, entry.name, kTerminalNameSize - 1);
}

// A row chosen in one of the accessory lists: a new kind or accessory brings its first
// accessory and article number; the current row again only refreshes what is shown.
void AccessoryChoose(HWND page, int32_t level, int32_t i) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  const int32_t count = level == 0 ? a.kindCount : level == 1 ? a.itemCount : a.numberCount;
  const int32_t most = level == 0 ? 2048 : level == 1 ? 4096 : 8192;
  if (i < 0 || i >= count) return;
  const TerminalListEntry& entry = level == 0 ? a.kinds[i] : level == 1 ? a.items[i] : a.numbers[i];
  if (entry.element < 1 || entry.element > most) {
    MessageBeep(0);
    return;
  }
  const int16_t current = level == 0 ? s.kind : level == 1 ? s.type : s.code;
  if (entry.element == current) {
    SetDlgItemTextA(page, kKindHeader, Text(s.kindName, kTerminalNameSize).c_str());
    NumberDetailsShow(page);
    return;
  }
  if (level == 0) {
    EntryTake(entry, &s.kind, s.kindName);
    ItemsRead(true);
    SetDlgItemTextA(page, kKindHeader, Text(s.kindName, kTerminalNameSize).c_str());
    ItemsShow(page);
  } else if (level == 1) {
    EntryTake(entry, &s.type, s.typeName);
    NumbersRead(true);
    NumbersShow(page);
  } else {
    EntryTake(entry, &s.code, s.codeName);
    NumberDetailsShow(page);
  }
  s.changed = 1;
}

// A double click on an article number posts OK to the main dialog unless the
// accessories cannot be taken here.
void ArticleRowActivate() {
  if (g_accessoryLock) {
    MessageBeep(0);
    return;
  }
  PostMessageA(g_main, WM_COMMAND, IDOK, 0);
}

void TerminalOnlineShow(HWND page) {
  const TerminalSelectionRecord& s = TerminalState();
  OnlineShow(page, s.codeName, s.code >= 1);
}

void TerminalOnlineOpen(HWND page) {
  const TerminalSelectionRecord& s = TerminalState();
  if (s.code >= 1) MakerOnlinePageOpen(page, g_run.maker, s.codeName);
  else MessageBeep(0);
}

std::string DisplayName() { return MakerDisplayName(g_run.maker, Selection().run.manufacturerName); }

void AccessoryHoverSourceSet() {
  const AccessoryLists& a = g_accessories;
  static std::string name;
  name = DisplayName();
  terminalcatalogue::HoverInfoSource source;
  source.unit = Selection().run.unit;
  source.page = 1;
  source.maker = g_run.maker;
  source.makerName = name.c_str();
  source.selection = &g_run.accessory;
  source.types = a.items;
  source.typeCount = a.itemCount;
  source.items = a.numbers;
  source.itemCount = a.numberCount;
  terminalcatalogue::HoverInfoSourceSet(source);
}

void AccessoryPageStart(HWND page) {
  AccessoryPage& p = g_accessoryPage;
  p.page = page;
  g_accessoryLock = g_run.accessoryMode == 0;
  const int ids[3] = {kKindList, kItemList, kNumberList};
  for (int i = 0; i < 3; ++i) {
    p.lists[i] = terminalcatalogue::CatalogueListCreate(page, static_cast<terminalcatalogue::CatalogueListKind>(terminalcatalogue::kWeidMiscList + i));
    if (!p.lists[i]) p.lists[i] = GetDlgItem(page, ids[i]);
  }
  ListCtrlButtonBarInit(page, &terminalcatalogue::CatalogueListDesc(terminalcatalogue::kWeidCikkList), &p.fields, kNumberShown, 1);
  RECT at{};
  p.fieldsKept = p.fields.edits[0] && GetWindowRect(p.fields.edits[0], &at);
  if (p.fieldsKept) {
    POINT corner{at.left, at.top};
    ScreenToClient(page, &corner);
    p.fields.x = corner.x;
    p.fields.y = corner.y;
  }
  AccessoriesShow(page);
  p.font = terminalcatalogue::UnderlinedFontCreate(6, 10, 400, "MS Sans Serif", 238);
  if (p.font) SendDlgItemMessageA(page, kOnline, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), TRUE);
}

void AccessoryPageEnd(HWND page) {
  AccessoryPage& p = g_accessoryPage;
  terminalcatalogue::HoverInfoWindowClose(page);
  for (int i = 0; i < 3; ++i) terminalcatalogue::CatalogueListSave(&p.lists[i], static_cast<terminalcatalogue::CatalogueListKind>(terminalcatalogue::kWeidMiscList + i));
  if (p.font) DeleteObject(p.font);
  p = AccessoryPage{};
}

INT_PTR CALLBACK AccessoryPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  AccessoryPage& p = g_accessoryPage;
  switch (message) {
    case WM_INITDIALOG:
      AccessoryPageStart(page);
      return TRUE;
    case WM_SETCURSOR:
      terminalcatalogue::HoverInfoTimerRestart(lParam, page);
      return FALSE;
    case WM_TIMER:
      if (wParam != kHoverTimer) return FALSE;
      AccessoryHoverSourceSet();
      terminalcatalogue::HoverInfoTimerCheck(page, p.lists[1], p.lists[2], 1);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      switch (item->CtlID) {
        case kKindList: terminalcatalogue::CatalogListItemDraw(item, p.lists[0], terminalcatalogue::kWeidMiscList); return TRUE;
        case kItemList: terminalcatalogue::CatalogListItemDraw(item, p.lists[1], terminalcatalogue::kWeidTartList); return TRUE;
        case kNumberList: terminalcatalogue::CatalogListItemDraw(item, p.lists[2], terminalcatalogue::kWeidCikkList); return TRUE;
        case kOnline: terminalcatalogue::LinkButtonDraw(item); return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      const int id = static_cast<int>(header->idFrom);
      const int32_t level = id == kKindList ? 0 : id == kItemList ? 1 : id == kNumberList ? 2 : -1;
      if (level < 0) return FALSE;
      if (level == 2) NumberFieldsPlace();
      bool doubleClick = false;
      const int32_t row = terminalcatalogue::CatalogueListChosen(header, &doubleClick);
      if (row < 0) return FALSE;
      if (doubleClick) {
        if (level == 2) ArticleRowActivate();
        return TRUE;
      }
      AccessoryChoose(page, level, row);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOnline:
          if (g_run.accessory.code >= 1) MakerOnlinePageOpen(page, g_run.maker, g_run.accessory.codeName);
          else MessageBeep(0);
          return TRUE;
        case kPicture:
          terminalcatalogue::TerminalPictureShow(page, Text(g_run.accessory.typeName, kTerminalNameSize).c_str(),
                          Text(g_run.accessory.codeName, kTerminalNameSize).c_str(), Selection().run.unit,
                          g_run.accessory.code);
          return TRUE;
        case IDOK: ArticleRowActivate(); return TRUE;
        case kIdCost: CostDataShow(page, 3, g_run.accessory.code, 1); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      AccessoryPageEnd(page);
      return FALSE;
  }
  return FALSE;
}

HWND PageCreate(HWND tabs, int32_t tab) {
  g_run.tab = tab;
  HWND page = nullptr;
  if (tab == 0) {
    if (g_run.accessoryMode == 0) g_accessoryLock = false;
    TerminalTreeRead();
    static std::string name;
    name = DisplayName();
    terminalcatalogue::TerminalPageModel model;
    TerminalTreeModel(&model);
    model.maker = g_run.maker;
    model.main = g_main;
    model.accessoryLock = &g_accessoryLock;
    model.makerName = name.c_str();
    model.cost = [](HWND page) { CostDataShow(page, 3, TerminalState().code, 1); };
    model.online = TerminalOnlineOpen;
    model.refresh = TerminalOnlineShow;
    terminalcatalogue::TerminalPageModelSet(model);
    page = CreateDialogParamA(PickerResources().instance, "WeidTerminalBox", tabs, terminalcatalogue::TerminalPageDlgProc, 0);
  }
  if (tab == 1) page = CreateDialogParamA(PickerResources().instance, "WeidTartozekBox", tabs, AccessoryPageProc, 0);
  TabPagePlace(tabs, page);
  ConfirmEnable();
  return page;
}

void PageRecreate(HWND dialog, int32_t tab) {
  if (g_page) DestroyWindow(g_page);
  HWND tabs = GetDlgItem(dialog, kTabs);
  TabCtrl_SetCurSel(tabs, tab);
  g_page = PageCreate(tabs, tab);
}

// After a change of the source: the maker of the new one, and its page.
// "A módosításra kijelölt elem" takes both marked records: the lists that follow show
// the caller's accessory, on the tab the call starts on.
bool g_markedTaken = false;
void MarkedTake() {
  TerminalPresetTake();
  g_markedTaken = true;
}

void SourceListsFill(HWND dialog) {
  const bool marked = g_markedTaken;
  g_markedTaken = false;
  ManufacturerMakerRead();
  if (marked && g_run.markedIsAccessory) g_run.accessory = g_run.accessoryMarked;
  AccessoryListsRead();
  const int32_t tab = marked ? (g_run.startTab == 1 ? 1 : 0) : g_run.tab;
  PageRecreate(dialog, (tab == 0 || tab == 1) && g_run.maker > 0 ? tab : 0);
  TitleVersionShow(dialog);
  CheckQualifiedPlanVersions(dialog, 0, 1, 2, Selection().run.unit, nullptr);
}

const FamilySource& Family() {
  static const FamilySource family = FamilySourceWith(TerminalFamilySource(), TerminalStateClear, TerminalStateLoad,
                                                      SourceListsFill, MarkedTake);
  return family;
}

const CommonDialog& Common() {
  static const CommonDialog common{&Family(), &g_tips, true};
  return common;
}

void SelectionsSave() {
  const Run& r = Selection().run;
  TerminalSelectionRecord& terminal = TerminalState();
  if (r.stateFile[0]) SaveDataState(r.stateFile, &terminal, sizeof terminal);
  AccessoryStateSave();
}

// The tooltip of a tab: the maker's display name and what the tab manages.
void TabTipText(NMTTDISPINFOA* info) {
  char what[64] = {};
  LoadStringA(PickerResources().instance, static_cast<UINT>(kTabTips + info->hdr.idFrom), what, sizeof what);
  std::snprintf(info->szText, sizeof info->szText, "'%s' %s", DisplayName().c_str(), what);
  info->lpszText = info->szText;
}

void HelpShow(HWND dialog) {
  const int32_t topic = ManufacturerHelpTopic(g_run.tab, g_run.maker, g_run.makerLevel);
  HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void Confirm(HWND dialog) {
  const ManufacturerTerminalRun& m = g_run;
  if ((m.tab == 0 && m.maker < 1) || m.makerLevel < m.maker) {
    const int32_t answer = ObsoleteItemQuestion(dialog, kKindTerminals, TerminalTypeLifeBits(), TerminalCodeLifeBits());
    if (answer == IDNO) return;
    if (answer == IDCANCEL) {
      EndDialog(dialog, 0);
      return;
    }
  }
  TerminalCheckSubject subject;
  subject.unit = Selection().run.unit;
  subject.tab = m.tab;
  subject.maker = m.maker;
  subject.makerLevel = m.makerLevel;
  subject.catalogueName = Selection().run.manufacturerName;
  subject.terminal = TerminalState();
  subject.accessory = m.accessory;
  if (TerminalMakerCheck(dialog, &subject) == 0) {
    EndDialog(dialog, 1);
    return;
  }
  // A jump to a recommended type: the terminal page shows it.
  if (std::memcmp(&subject.terminal, &TerminalState(), sizeof subject.terminal) != 0) {
    TerminalState() = subject.terminal;
    if (g_page && m.tab == 0) {
      TerminalTreeRead();
      PageRecreate(dialog, 0);
    }
  }
}

void DialogInit(HWND dialog) {
  g_main = dialog;
  terminalcatalogue::TerminalCatalogueBind(Selection().host, PickerResources().instance, Shell().question);
  terminalcatalogue::CatalogueListDefaultsKeep();
  terminalcatalogue::FunctionRowBitmap();
  g_versionsChecked = false;
  SetNewHwnd(dialog);
  CommonDialogInit(dialog, Common());
  SetDlgSysMenu(dialog);
  for (int id : {kRefresh, kTerminalDatabase}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  TabItemsInsert(dialog, PickerResources().instance, kTabs, 2, kTabTitles);
  if (Selection().run.startFromMarked && g_run.markedIsAccessory) {
    g_run.accessory = g_run.accessoryMarked;
    g_run.startTab = 1;
  } else if (Selection().run.startFromMarked) {
    TerminalPresetTake();
  }
  AccessoryListsRead();
  PageRecreate(dialog, g_run.maker > 0 ? g_run.startTab : 0);
  TitleVersionShow(dialog);
}

INT_PTR CALLBACK ManufacturerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kIdSourceCombo && HIWORD(wParam) == CBN_SELCHANGE) SelectionsSave();
  if (message == WM_COMMAND && LOWORD(wParam) == kIdAbout) {
    BoxAbout(dialog, PickerResources().instance, 0, "V10.1.220410");
    return TRUE;
  }
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_DRAWITEM:
      // The hidden one-pixel button: its first paint means the dialog is on screen.
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID != kFirstPaint) return FALSE;
      if (!g_versionsChecked) {
        g_versionsChecked = true;
        SetTimer(dialog, kVersionTimer, 10, nullptr);
      }
      return TRUE;
    case WM_TIMER:
      if (wParam != kVersionTimer) return FALSE;
      KillTimer(dialog, kVersionTimer);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      CheckQualifiedPlanVersions(dialog, 0, 1, 2, Selection().run.unit, nullptr);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return FALSE;
      if (g_page) terminalcatalogue::CatalogueListDefaultsRestore(g_page, g_run.tab == 1 ? terminalcatalogue::kWeidMiscList : terminalcatalogue::kWeidTypeList);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (ManufacturerTabTip(dialog, lParam)) return TRUE;
      if (!header || static_cast<int>(header->idFrom) != kTabs) return FALSE;
      const int32_t handled = TabNotifyHandle(&g_page, PickerResources().instance, kTabs, header, &g_run.tab, PageCreate, kTabTips);
      return handled ? TRUE : FALSE;
    }
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kGeneral:
          g_run.general = true;
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: HelpShow(dialog); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_page) DestroyWindow(g_page);
      g_page = nullptr;
      g_main = nullptr;
      terminalcatalogue::FunctionRowBitmapFree();
      return FALSE;
  }
  return FALSE;
}

}  // namespace

ManufacturerTerminalRun& ManufacturerTerminals() { return g_run; }

void AccessorySelectionReset(TerminalSelectionRecord* record) {
  record->changed = 255;
  record->kind = record->type = record->code = -1;
  std::memset(record->kindName, 0, kTerminalNameSize * 3);
  std::memcpy(record->kindName, PickerTexts().unnamed, std::strlen(PickerTexts().unnamed));
  std::memcpy(record->typeName, PickerTexts().unnamed, std::strlen(PickerTexts().unnamed));
  std::memcpy(record->codeName, PickerTexts().none, std::strlen(PickerTexts().none));
}

void ManufacturerMakerRead() {
  ManufacturerTerminalRun& m = g_run;
  const Run& r = Selection().run;
  AccessorySelectionReset(&m.accessory);
  m.makerLevel = 0;
  const QualifiedKindState* state = KindState(kKindTerminals);
  if (!state || state->Qualified != 1 || r.state != kStateManufacturer) {
    m.maker = 0;
    return;
  }
  m.maker = MakerNumberOfName(r.manufacturerName);
  if (!MakerWithAccessories()) return;
  m.makerLevel = GetTerminalManufacturerNumber(r.unit, nullptr);
  const std::string file = AccessoryStateFile();
  if (!file.empty()) LoadDataState(file.c_str(), &m.accessory, sizeof m.accessory);
}

bool AccessoryMarkedBuild(int32_t type, int32_t code) {
  ManufacturerTerminalRun& m = g_run;
  m.markedIsAccessory = false;
  if (!MakerWithAccessories() || type < 2048 || code < 4096) return false;
  int16_t kind = 0;
  int read = 0;
  if (DataBaseSegmensRead(Selection().run.unit, 2, type, 2, &kind, sizeof kind, &read) < 0 || read != sizeof kind) return false;
  AccessorySelectionReset(&m.accessoryMarked);
  m.accessoryMarked.kind = kind;
  m.accessoryMarked.type = static_cast<int16_t>(type);
  m.accessoryMarked.code = static_cast<int16_t>(code);
  m.markedIsAccessory = true;
  return true;
}

void AccessoryStateSave() {
  if (!MakerWithAccessories()) return;
  const std::string file = AccessoryStateFile();
  if (!file.empty()) SaveDataState(file.c_str(), &g_run.accessory, sizeof g_run.accessory);
}

bool ManufacturerTabTip(HWND dialog, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->code != TTN_NEEDTEXTA || !header->hwndFrom ||
      header->hwndFrom != TabCtrl_GetToolTips(GetDlgItem(dialog, kTabs)))
    return false;
  TabTipText(reinterpret_cast<NMTTDISPINFOA*>(lParam));
  return true;
}

INT_PTR ManufacturerTerminalDialog(HWND owner) {
  g_run.general = false;
  const INT_PTR result = DialogBoxParamA(PickerResources().instance, "WeidmullerDataBox", owner, ManufacturerDlgProc, 0);
  return result > 0 ? 1 : 0;
}

}  // namespace catpicker
