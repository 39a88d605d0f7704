// The manufacturer terminal catalogue dialog: the maker's terminals on the page
// "WeidTerminalBox" (the terminal tree of the general dialog), the maker's accessories
// on "WeidTartozekBox" (accessory kinds, accessories, article numbers under element 2 of
// the root), the maker's checks when a choice is confirmed, the maker's help topics and
// the switch to the general dialog.
#include "manufacturer_terminals.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "accessory_list.h"
#include "catpicker_frame.h"
#include "cp1250.h"
#include "frame/list_routines.h"
#include "segbase.h"
#include "terminal_maker_check.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

namespace catpicker {
namespace {

// These numbers and the child ids below must match the dialog templates, since each control is
// reached by GetDlgItem or SetDlgItemTextA with its id alone.
constexpr int kTabs = 1651, kGeneral = 1108, kHelp = 2082, kRefresh = 1114, kTerminalDatabase = 1237;
constexpr int kKindList = 1402, kItemList = 1408, kNumberList = 1421, kKindName = 1401, kItemName = 1407,
              kNumberName = 1420, kNumberShown = 10421, kMaterialShown = 1221, kPicture = 32101, kOnline = 32102,
              kFirstPaint = 4001, kVersionTimer = 4002;
// Order matters: NumberDetailsShow fills these three controls with columns 4, 5 and 6 of
// AccessoryRowText, so index 0 takes column 4 and index 2 takes column 6.
constexpr int kNumberDetails[3] = {10422, 10423, 10424};
constexpr int32_t kTabTitles = 10101, kTabTips = 10201;

// The entries on show at the three accessory levels. Only the first kindCount, itemCount and
// numberCount entries are valid. The items hang on the chosen kind and the numbers on the chosen
// item, so a change at one level makes the levels below it stale until they are read again.
struct AccessoryLists {
  TerminalListEntry kinds[kTerminalMostKinds] = {};
  TerminalListEntry items[kTerminalMostKinds] = {};
  TerminalListEntry numbers[kTerminalMostCodes] = {};
  int32_t kindCount = 0, itemCount = 0, numberCount = 0;
};

// Outlives the dialog and is handed out by ManufacturerTerminals(). The selection lives in
// g_run.accessory, while g_accessories holds just the lists it is picked from.
ManufacturerTerminalRun g_run;
AccessoryLists g_accessories;
// Set at the start of DialogInit and cleared on WM_DESTROY. The pages post their OK to it, and
// ConfirmEnable does nothing while it is null.
HWND g_main = nullptr;
HWND g_page = nullptr;
ToolTipList g_tips;
// Keeps the version check of the first paint to one run per dialog; DialogInit sets it back.
bool g_versionsChecked = false;

// The online catalogue button of a page: its caption ends with the page the item code
// opens; it is enabled for a maker's item.
void OnlineShow(HWND page, const char* code, bool item) {
  std::string caption = cp1250::FromUtf8(" Az 'OnLine' gyártói adatlap megtekintése:");
  const std::string address = item ? MakerOnlineAddress(g_run.maker, code) : "";
  // An address longer than 40 characters is cut to 37 plus three dots: one of 41 characters
  // becomes 40, one of exactly 40 stays whole.
  if (!address.empty()) caption += " " + (address.size() > 40 ? address.substr(0, 37) + "..." : address);
  SetDlgItemTextA(page, kOnline, caption.c_str());
  EnableWindow(GetDlgItem(page, kOnline), item && g_run.maker > 0 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kPicture), item && g_run.maker > 0 ? TRUE : FALSE);
}

// For fixed-size name fields: strnlen stops at the field's end, so a name that fills its field
// without a terminator is still read within bounds.
std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
// The one gate for accessories. Reading the maker level, building the marked accessory, and
// loading and saving the accessory state all ask it, so they agree on which makers have an
// accessory state.
bool MakerWithAccessories() { return g_run.maker >= 1 && g_run.maker <= kMakerChecked; }

// Gives the system folder, the manufacturer's name and the fixed ending as one path, or an empty
// string when that does not fit into kPathSize. Callers take the empty string as "no state file"
// and neither load nor save.
std::string AccessoryStateFile() {
  const Run& r = G().run;
  char file[kPathSize] = "";
  const int length = std::snprintf(file, sizeof file, "%s%s-Terminal.Sta", SystemFolder(kPathsManufacturerFolder).c_str(),
                                   Text(r.manufacturerName, sizeof r.manufacturerName).c_str());
  return length > 0 && length < static_cast<int>(sizeof file) ? file : "";
}

// The selection at one level with the name the list gives it.
void LevelTake(const TerminalListEntry* entries, int32_t count, bool takeFirst, int16_t* number, char* name,
               const char* noName) {
  // TerminalLevelTake settles the number first. The loop then looks that number up and replaces
  // the name, so a name that came from a state file gives way to the one in the catalogue. The
  // first entry with the number wins; without a match the name stays as TerminalLevelTake left it.
  TerminalLevelTake(entries, count, takeFirst, number, name, noName);
  int16_t taken;
  std::memcpy(&taken, number, sizeof taken);
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].element == taken) {
      std::memcpy(name, entries[i].name, kTerminalNameSize);
      return;
    }
}

// Reads the numbers below s.type, so the type must be settled before this runs. takeFirst is true
// after the user picked a level above and false when a kept selection is to be shown again.
void NumbersRead(bool takeFirst) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  a.numberCount = TerminalListRead(G().run.unit, 2, s.type, a.numbers, kTerminalMostCodes, true);
  LevelTake(a.numbers, a.numberCount, takeFirst, &s.code, s.codeName, G().texts.none);
}

// LevelTake settles s.type before NumbersRead uses it as the parent element. In the other order
// the numbers of the previous item would be listed.
void ItemsRead(bool takeFirst) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  a.itemCount = TerminalListRead(G().run.unit, 1, s.kind, a.items, kTerminalMostKinds, false);
  LevelTake(a.items, a.itemCount, takeFirst, &s.type, s.typeName, G().texts.unnamed);
  NumbersRead(takeFirst);
}

// The accessory lists of the selection, for a catalogue with a manufacturer header only.
void AccessoryListsRead() {
  AccessoryLists& a = g_accessories;
  // Emptied before the test, so a source without accessories leaves three counts of zero and not
  // the lists of the source before it.
  a = AccessoryLists{};
  if (!MakerWithAccessories() || g_run.makerLevel < 1) return;
  TerminalSelectionRecord& s = g_run.accessory;
  a.kindCount = TerminalListRead(G().run.unit, 0, 2, a.kinds, kTerminalMostKinds, false);
  LevelTake(a.kinds, a.kindCount, false, &s.kind, s.kindName, G().texts.unnamed);
  ItemsRead(false);
}

// OK of the main dialog: on the accessory tab only when accessories may be taken and
// the accessory has article numbers.
void ConfirmEnable() {
  if (!g_main) return;
  // Tab 0 is never blocked here. On tab 1 both conditions must hold: with accessoryMode 1 and no
  // article numbers OK stays disabled.
  const bool allowed = g_run.tab != 1 || (g_run.accessoryMode != 0 && g_accessories.numberCount > 0);
  EnableWindow(GetDlgItem(g_main, IDOK), allowed ? TRUE : FALSE);
}

// The chosen article number: its number, colour, material and size, its material number.
void NumberDetailsShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  const TerminalSelectionRecord& s = g_run.accessory;
  // A code of -1, as AccessorySelectionReset leaves it, or an empty list means no number. The
  // detail fields are then blanked, the material number shows "?" and the item is not read.
  const bool number = a.numberCount > 0 && s.code >= 1;
  AccessoryListItem item;
  item.number = s.code;
  if (number) AccessoryNumberRead(G().run.unit, &item);
  SetDlgItemTextA(page, kNumberShown, number ? Text(s.codeName, kTerminalNameSize).c_str() : "");
  for (int i = 0; i < 3; ++i)
    SetDlgItemTextA(page, kNumberDetails[i], number ? AccessoryRowText(item, 4 + i).c_str() : "");
  SetDlgItemTextA(page, kMaterialShown, number ? item.material : "?");
  OnlineShow(page, s.codeName, number);
}

void NumbersShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  const TerminalSelectionRecord& s = g_run.accessory;
  SelectionListFill(page, kNumberList, a.numbers, a.numberCount, s.code, true);
  SetDlgItemTextA(page, kNumberName, Text(s.codeName, kTerminalNameSize).c_str());
  NumberDetailsShow(page);
  EnableWindow(GetDlgItem(page, kIdCost), a.numberCount > 0 ? TRUE : FALSE);
  // The count of article numbers has just changed with the item, and OK depends on it.
  ConfirmEnable();
}

void ItemsShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  SelectionListFill(page, kItemList, a.items, a.itemCount, g_run.accessory.type, true);
  SetDlgItemTextA(page, kItemName, Text(g_run.accessory.typeName, kTerminalNameSize).c_str());
  NumbersShow(page);
}

// AccessoriesShow, ItemsShow and NumbersShow form a chain: each fills its own list and name, then
// calls the next one down. Calling the one for the changed level therefore refreshes the levels
// below it as well.
void AccessoriesShow(HWND page) {
  const AccessoryLists& a = g_accessories;
  SelectionListFill(page, kKindList, a.kinds, a.kindCount, g_run.accessory.kind, false);
  SetDlgItemTextA(page, kKindName, Text(g_run.accessory.kindName, kTerminalNameSize).c_str());
  ItemsShow(page);
}

void EntryTake(const TerminalListEntry& entry, int16_t* number, char* name) {
  *number = entry.element;
  // Clearing the field and copying one byte less than its size leaves the last byte zero, so the
  // name is terminated whatever the entry holds.
  std::memset(name, 0, kTerminalNameSize);
  std::memcpy(name, entry.name, kTerminalNameSize - 1);
}

// Serves the three lists; an id that is neither the kind nor the item list counts as the number
// list. A pick is stored first, then the levels below are read with takeFirst true, and only then
// is the page redrawn from the new lists.
void AccessoryChoose(HWND page, int id) {
  AccessoryLists& a = g_accessories;
  TerminalSelectionRecord& s = g_run.accessory;
  const bool kinds = id == kKindList, items = id == kItemList;
  const int32_t count = kinds ? a.kindCount : items ? a.itemCount : a.numberCount;
  const int32_t most = kinds ? 2048 : items ? 4096 : 8192;
  const int32_t i = SelectedListEntry(page, id, count);
  if (i < 0) return;
  const TerminalListEntry& entry = kinds ? a.kinds[i] : items ? a.items[i] : a.numbers[i];
  // An element outside 1 to the level's limit is refused with a beep before the selection is
  // touched. For a kind, 2048 is still taken and 2049 is not.
  if (entry.element < 1 || entry.element > most) {
    MessageBeep(0);
    return;
  }
  if (kinds) {
    EntryTake(entry, &s.kind, s.kindName);
    ItemsRead(true);
    AccessoriesShow(page);
  } else if (items) {
    EntryTake(entry, &s.type, s.typeName);
    NumbersRead(true);
    ItemsShow(page);
  } else {
    EntryTake(entry, &s.code, s.codeName);
    NumbersShow(page);
  }
  s.changed = 1;
}

void AccessoryRowDraw(const DRAWITEMSTRUCT* item) {
  const AccessoryLists& a = g_accessories;
  const bool items = item->CtlID == static_cast<UINT>(kItemList);
  if (!items && item->CtlID != static_cast<UINT>(kNumberList)) return;
  const TerminalListEntry* entries = items ? a.items : a.numbers;
  const int32_t count = items ? a.itemCount : a.numberCount;
  // Windows sends itemID -1 for an owner-drawn list without items. The cast turns that into index
  // -1, so the entry array is not read and the row is drawn with its notice.
  const int index = static_cast<int>(item->itemID);
  const bool past = index < 0 || index >= count;
  SelectionRowDraw(item, past, past ? "" : Text(entries[index].name, kTerminalNameSize), false,
                   items ? "Nincsenek tartozékok!!!" : "Nincsenek cikkszámok!!!");
}

// A double click in a page's list posts OK to the page: the main dialog takes it unless
// the page's choice cannot be taken there.
void PageConfirm(bool accessories) {
  if (accessories && g_run.accessoryMode == 0) {
    MessageBeep(0);
    return;
  }
  // Posted, not sent: the page's handler returns before the main dialog confirms and perhaps
  // destroys that page.
  PostMessageA(g_main, WM_COMMAND, IDOK, 0);
}

void TerminalOnlineShow(HWND page) {
  const TerminalSelectionRecord& s = TerminalState();
  OnlineShow(page, s.codeName, s.code >= 1);
}

// The page's own buttons: the maker's online page and the picture of the chosen item.
bool ItemButton(HWND page, int id, const TerminalSelectionRecord& item) {
  // Returns true for both buttons even if nothing could be opened, so the page procedures stop
  // handling the command. Without an item code the online button only beeps.
  if (id == kOnline) {
    if (item.code >= 1) MakerOnlinePageOpen(page, g_run.maker, item.codeName);
    else MessageBeep(0);
    return true;
  }
  if (id == kPicture) {
    ItemPictureShowStandIn(page);
    return true;
  }
  return false;
}

INT_PTR CALLBACK TerminalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TerminalTreeMessage(page, message, wParam, lParam)) {
    // A command the tree has handled may have changed the chosen terminal, so the online caption
    // and the two item buttons are set again from TerminalState().
    if (message == WM_COMMAND) TerminalOnlineShow(page);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      TerminalTreeFill(page);
      TerminalOnlineShow(page);
      return TRUE;
    case WM_COMMAND:
      if (ItemButton(page, LOWORD(wParam), TerminalState())) return TRUE;
      switch (LOWORD(wParam)) {
        case IDOK: PageConfirm(false); return TRUE;
        case kIdCost: CostDataShow(page); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK AccessoryPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SelectionTreeMessage(page, message, wParam, lParam, {kKindList, kItemList, kNumberList}, AccessoryChoose,
                           AccessoryRowDraw))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      AccessoriesShow(page);
      return TRUE;
    case WM_COMMAND:
      if (ItemButton(page, LOWORD(wParam), g_run.accessory)) return TRUE;
      switch (LOWORD(wParam)) {
        case IDOK: PageConfirm(true); return TRUE;
        case kIdCost: CostDataShow(page); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

HWND PageCreate(HWND tabs, int32_t tab) {
  // Set before the page exists: creating the accessory page runs WM_INITDIALOG, which reaches
  // ConfirmEnable through NumbersShow, and that reads the tab.
  g_run.tab = tab;
  HWND page = nullptr;
  if (tab == 0) page = CreateDialogParamA(G().resources, "WeidTerminalBox", tabs, TerminalPageProc, 0);
  if (tab == 1) page = CreateDialogParamA(G().resources, "WeidTartozekBox", tabs, AccessoryPageProc, 0);
  if (page) {
    SetWindowPos(page, nullptr, 4, 22, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(page, SW_SHOW);
  }
  // Also needed for tab 0: OK may still be disabled from the accessory tab, and this call enables
  // it again.
  ConfirmEnable();
  return page;
}

void PageRecreate(HWND dialog, int32_t tab) {
  if (g_page) DestroyWindow(g_page);
  HWND tabs = GetDlgItem(dialog, kTabs);
  // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so TabNotifyHandle does not take part and the page
  // is made by hand below.
  TabCtrl_SetCurSel(tabs, tab);
  g_page = PageCreate(tabs, tab);
}

// After a change of the source: the maker of the new one, and its page.
// "A módosításra kijelölt elem" takes both marked records: the lists that follow show
// the caller's accessory, on the tab the call starts on.
bool g_markedTaken = false;
// Only leaves a note; SourceListsFill reads the note once and clears it, so a later change of
// source is not taken for a marked one.
void MarkedTake() {
  TerminalPresetTake();
  g_markedTaken = true;
}

void SourceListsFill(HWND dialog) {
  const bool marked = g_markedTaken;
  g_markedTaken = false;
  ManufacturerMakerRead();
  // Must follow ManufacturerMakerRead, which resets g_run.accessory and may load it from the state
  // file, and come before AccessoryListsRead, which looks up the names for it.
  if (marked && g_run.markedIsAccessory) g_run.accessory = g_run.accessoryMarked;
  AccessoryListsRead();
  const int32_t tab = marked ? (g_run.startTab == 1 ? 1 : 0) : g_run.tab;
  // A source without a known maker falls back to the terminal tab: leaving tab 1 for a source with
  // maker 0 gives tab 0.
  PageRecreate(dialog, (tab == 0 || tab == 1) && g_run.maker > 0 ? tab : 0);
  TitleVersionShow(dialog);
  CheckQualifiedPlanVersions(dialog, 0, 1, 2, G().run.unit, nullptr);
}

const FamilySource& Family() {
  static const FamilySource family{kKindTerminals, kTerminalCatalogueType, kTerminalBase, kTerminalIdentification,
                                   TerminalStateClear, TerminalStateLoad, SourceListsFill, MarkedTake};
  return family;
}

const CommonDialog& Common() {
  static const CommonDialog common{&Family(), &g_tips, false};
  return common;
}

void SelectionsSave() {
  const Run& r = G().run;
  TerminalSelectionRecord& terminal = TerminalState();
  if (r.stateFile[0]) SaveDataState(r.stateFile, &terminal, sizeof terminal);
  AccessoryStateSave();
}

void HelpShow(HWND dialog) {
  const int32_t topic = ManufacturerHelpTopic(g_run.tab, g_run.maker, g_run.makerLevel);
  HtmlHelpA(dialog, G().help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void Confirm(HWND dialog) {
  const ManufacturerTerminalRun& m = g_run;
  // The general question is asked on the terminal tab without a maker, or when the catalogue's
  // level is below the maker number: maker 3 with level 2 asks, level 3 goes straight to the
  // maker's check. No keeps the dialog open, Cancel closes it with 0, and another answer goes on
  // to the check.
  if ((m.tab == 0 && m.maker < 1) || m.makerLevel < m.maker) {
    const int32_t answer = ObsoleteItemQuestion(dialog, kKindTerminals, TerminalTypeLifeBits(), TerminalCodeLifeBits());
    if (answer == IDNO) return;
    if (answer == IDCANCEL) {
      EndDialog(dialog, 0);
      return;
    }
  }
  // The check works on copies of both records. A terminal it changes reaches TerminalState() only
  // through the comparison further down.
  TerminalCheckSubject subject;
  subject.unit = G().run.unit;
  subject.tab = m.tab;
  subject.maker = m.maker;
  subject.makerLevel = m.makerLevel;
  subject.catalogueName = G().run.manufacturerName;
  subject.terminal = TerminalState();
  subject.accessory = m.accessory;
  if (TerminalMakerCheck(dialog, &subject) == 0) {
    EndDialog(dialog, 1);
    return;
  }
  // A jump to a recommended type: the terminal page shows it.
  if (std::memcmp(&subject.terminal, &TerminalState(), sizeof subject.terminal) != 0) {
    TerminalState() = subject.terminal;
    if (g_page && m.tab == 0) TerminalTreeFill(g_page);
  }
}

void DialogInit(HWND dialog) {
  // Comes first because PageRecreate below ends in ConfirmEnable, which needs the main window.
  g_main = dialog;
  g_versionsChecked = false;
  SetNewHwnd(dialog);
  CommonDialogInit(dialog, Common());
  SetDlgSysMenu(dialog);
  for (int id : {kRefresh, kTerminalDatabase}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  TabItemsInsert(dialog, G().resources, kTabs, 2, kTabTitles);
  // A marked accessory replaces the selection and moves the start to tab 1; otherwise the marked
  // item is taken as a terminal. Both happen before the lists are read, so the lists open on the
  // marked item.
  if (G().run.startFromMarked && g_run.markedIsAccessory) {
    g_run.accessory = g_run.accessoryMarked;
    g_run.startTab = 1;
  } else if (G().run.startFromMarked) {
    TerminalPresetTake();
  }
  AccessoryListsRead();
  PageRecreate(dialog, g_run.maker > 0 ? g_run.startTab : 0);
  TitleVersionShow(dialog);
}

INT_PTR CALLBACK ManufacturerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs before CommonDialogMessage sees the change: the accessory state file is named after
  // G().run.manufacturerName, which must still be that of the source being left.
  if (message == WM_COMMAND && LOWORD(wParam) == kIdSourceCombo && HIWORD(wParam) == CBN_SELCHANGE) SelectionsSave();
  if (message == WM_COMMAND && LOWORD(wParam) == kIdAbout) {
    BoxAbout(dialog, G().resources, 0, "V10.1.220410");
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
        // The check is put off by a 10 ms timer, so it runs from the message loop and not inside
        // the paint message.
        SetTimer(dialog, kVersionTimer, 10, nullptr);
      }
      return TRUE;
    case WM_TIMER:
      if (wParam != kVersionTimer) return FALSE;
      // A timer repeats until it is killed. Killing it before the check keeps it from firing again
      // if the check shows a box with its own message loop.
      KillTimer(dialog, kVersionTimer);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      CheckQualifiedPlanVersions(dialog, 0, 1, 2, G().run.unit, nullptr);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || static_cast<int>(header->idFrom) != kTabs) return FALSE;
      const int32_t handled = TabNotifyHandle(&g_page, G().resources, kTabs, header, &g_run.tab, PageCreate, kTabTips);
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
          // The dialog ends with 0 as on Cancel; this flag alone tells the caller that the general
          // dialog is wanted.
          g_run.general = true;
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: HelpShow(dialog); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_page) DestroyWindow(g_page);
      // Cleared so that PageRecreate does not destroy a stale handle when the dialog is opened
      // again.
      g_page = nullptr;
      g_main = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace

ManufacturerTerminalRun& ManufacturerTerminals() { return g_run; }

void AccessorySelectionReset(TerminalSelectionRecord* record) {
  record->changed = 255;
  record->kind = record->type = record->code = -1;
  // One memset over three names: kindName, typeName and codeName must lie next to each other in
  // the record, kTerminalNameSize bytes each. The zeros also terminate the texts copied next,
  // which must be shorter than a field.
  std::memset(record->kindName, 0, kTerminalNameSize * 3);
  std::memcpy(record->kindName, G().texts.unnamed, std::strlen(G().texts.unnamed));
  std::memcpy(record->typeName, G().texts.unnamed, std::strlen(G().texts.unnamed));
  std::memcpy(record->codeName, G().texts.none, std::strlen(G().texts.none));
}

// Sets the maker, its level and the accessory selection from the open source. The selection is
// reset first, so the early returns leave -1 at each level. A maker above kMakerChecked keeps its
// number but gets level 0, which makes Confirm ask the general question.
void ManufacturerMakerRead() {
  ManufacturerTerminalRun& m = g_run;
  const Run& r = G().run;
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
  // The kind is not given by the caller; it is read from the type's own record. Anything but
  // exactly two bytes refuses the item, and markedIsAccessory stays false.
  if (DataBaseSegmensRead(G().run.unit, 2, type, 2, &kind, sizeof kind, &read) < 0 || read != sizeof kind) return false;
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

INT_PTR ManufacturerTerminalDialog(HWND owner) {
  g_run.general = false;
  const INT_PTR result = DialogBoxParamA(G().resources, "WeidmullerDataBox", owner, ManufacturerDlgProc, 0);
  // DialogBoxParamA gives -1 when the dialog cannot be created; that and Cancel both come back as
  // 0.
  return result > 0 ? 1 : 0;
}

}  // namespace catpicker
