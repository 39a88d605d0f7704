// The function pages of the catalogue browser: a maker's function list (sets of up to
// three items on "WeidFunkcio1Box", single items on "WeidFunkcio2Box") as groups, types
// and entries narrowed to what fits the strip's terminal, the choice kept in the page's
// function slot.
#include <cstring>
#include <string>
#include <vector>

#include "../model/catalogue_browser.h"
#include "moduleentry/list_editors.h"
#include "../model/terminal_catalogue_state.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

using terminalcatalogue::Globals;

constexpr int kGroups = 1402, kTypes = 1408, kEntries = 1421, kAllTypes = 2061, kOnlyThis = 1108,
              kColorIs = 1828, kMaterialIs = 1616, kCost = 1220, kItemText = 1221, kPicture = 32101,
              kGroupShown = 10401, kTypeShown = 10411, kSetFields = 10412, kItemFields = 10421;
constexpr char kNone[] = " <Nincs>...";

struct Filter {
  int16_t key = 0;
  uint8_t rail = 0, needed = 0;
  char colour[24] = {}, material[24] = {};
};

struct FunctionPage {
  HWND page = nullptr;
  HWND lists[3] = {};
  int32_t kind = 0;  // 1 sets, 2-4 items
  Filter filter;
  std::vector<int32_t> rows[3];  // list row -> entry index
  ListColumnEdits fields{};
  bool fieldsKept = false;
};
FunctionPage& P() {
  static FunctionPage page;
  return page;
}

CatalogueBrowserState& S() { return CatalogueBrowser(); }
FunctionSlot& Slot() { return S().slots[S().slotIndex]; }
int32_t Unit() { return CatalogueSource().unit; }
bool Sets() { return P().kind == 1; }
CatalogueListKind TypeKind() { return Sets() ? kWeidFunctLis1 : kWeidFunctLis2; }
CatalogueListKind EntryKind() { return Sets() ? kWeidKodList1 : kWeidKodList2; }
std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t EntryCount() {
  const FunctionListHead* head = FunctionListLoaded();
  return head ? head->count : 0;
}
// The catalogue item an entry names first (a set's first reference).
const ItemRefGroup& Ref(int32_t i) { return Sets() ? FunctionSetList()[i].items[0] : FunctionItemList()[i].item; }
bool Discontinued(int32_t i) {
  return (Sets() ? FunctionSetList()[i].flags : FunctionItemList()[i].flags) & 1;
}

// Whether an entry belongs to the strip's terminal (sets: with the capacity it needs).
bool TerminalPass(int32_t i, bool capacity) {
  const Filter& f = P().filter;
  switch (P().kind) {
    case 1: {
      const FunctionSetEntry& e = FunctionSetList()[i];
      return e.terminalType == f.key && (!capacity || e.capacity >= f.needed);
    }
    case 2: return FunctionItemList()[i].terminalType == f.key;
    case 3: return FunctionItemList()[i].terminalType == f.rail;
    default: return false;
  }
}
bool EntryPass(int32_t i) {
  if (!TerminalPass(i, true)) return false;
  if (P().kind != 2 && P().kind != 4) return true;
  const FunctionItemEntry& e = FunctionItemList()[i];
  const CatalogFilterFlags& flags = S().flags;
  if (flags.colorIs && std::strncmp(e.colour, P().filter.colour, sizeof e.colour) != 0) return false;
  return !flags.materialIs || std::strncmp(e.material, P().filter.material, sizeof e.material) == 0;
}

void Show(int id, const std::string& text) { SetDlgItemTextA(P().page, id, text.c_str()); }
void Enable(HWND window, bool on) {
  if (window) EnableWindow(window, on ? TRUE : FALSE);
}
HWND BrowserOk() { return GetDlgItem(GetParent(GetParent(P().page)), IDOK); }

// The texts of an entry's columns on the entry list.
std::string EntryCell(int32_t i, int32_t column) {
  if (Sets()) {
    const FunctionSetEntry& e = FunctionSetList()[i];
    switch (column) {
      case 0: return Text(e.items[0].itemName, kCatalogNameSize);
      case 1: return Text(e.name, kCatalogNameSize);
      case 2: return Text(e.items[1].typeName, kCatalogNameSize);
      case 3: return Text(e.items[1].itemName, kCatalogNameSize);
      case 4: return Text(e.items[2].typeName, kCatalogNameSize);
      default: return Text(e.items[2].itemName, kCatalogNameSize);
    }
  }
  const FunctionItemEntry& e = FunctionItemList()[i];
  switch (column) {
    case 0: return Text(e.item.itemName, kCatalogNameSize);
    case 1: return Text(e.colour, sizeof e.colour);
    case 2: return Text(e.material, sizeof e.material);
    case 3: return Text(e.supplement, sizeof e.supplement);
    default: return Text(e.terminalTypeName, sizeof e.terminalTypeName);
  }
}

std::string RowCell(void* context, int32_t row, int32_t column) {
  const int32_t list = static_cast<int32_t>(reinterpret_cast<intptr_t>(context));
  const int32_t i = P().rows[list][static_cast<size_t>(row)];
  if (list == 0) return Text(Ref(i).groupName, kCatalogNameSize);
  if (list == 1) return Text(Ref(i).typeName, kCatalogNameSize);
  return EntryCell(i, column);
}

void SlotTake(int32_t i) {
  FunctionSlot& slot = Slot();
  if (Sets()) {
    const FunctionSetEntry& e = FunctionSetList()[i];
    for (int r = 0; r < 3; ++r) {
      slot.groups[r] = e.items[r].group;
      slot.types[r] = e.items[r].type;
      slot.items[r] = e.items[r].item;
    }
  } else {
    const ItemRefGroup& ref = FunctionItemList()[i].item;
    slot.groups[0] = ref.group;
    slot.types[0] = ref.type;
    slot.items[0] = ref.item;
    slot.items[1] = slot.items[2] = 0;
  }
  slot.entry = static_cast<int16_t>(i);
}

void FunctionPageOkEnable() {
  CatalogueBrowserState& s = S();
  s.okAllowed = s.requestedPage - 2 == s.slotIndex ? 1 : 0;
  Enable(BrowserOk(), s.okAllowed != 0);
}

// The fields of a set page's type (its name, the set fields " <Nincs>..."; -1: only the
// name field " <Nincs>...") and of an item page's type.
void FunctionTypeFieldsShow1(int32_t i) {
  Show(kTypeShown, i >= 0 ? Text(Ref(i).typeName, kCatalogNameSize) : kNone);
  if (i < 0) return;
  for (int c = 0; c < 6; ++c) Show(kSetFields + c, kNone);
}
void FunctionTypeFieldsShow2(int32_t i) {
  Show(kTypeShown, S().flags.allTypes ? S().everyText : Text(Ref(i).typeName, kCatalogNameSize));
}
// The entry fields of a set (six) and of an item (five); -1 " <Nincs>..." in each.
void FunctionItemFieldsShow1(int32_t i) {
  for (int c = 0; c < 6; ++c) Show(kSetFields + c, i >= 0 ? EntryCell(i, c) : kNone);
}
void FunctionItemFieldsShow2(int32_t i) {
  for (int c = 0; c < 5; ++c) Show(kItemFields + c, i >= 0 ? EntryCell(i, c) : kNone);
}

void FunctionGroupListFill1();
void FunctionGroupListFill2();
void FunctionTypeListFill1();
void FunctionTypeListFill2();
void FunctionItemListFill1();
void FunctionItemListFill2();
void FunctionGroupSelect1(int32_t row);
void FunctionGroupSelect2(int32_t row);
void FunctionTypeSelect1(int32_t row);
void FunctionTypeSelect2(int32_t row);
void FunctionItemSelect1(int32_t row);
void FunctionItemSelect2(int32_t row);

// The list fills and selection callbacks of a set page and of an item page; the two
// kinds share the bodies below where they do the same.
struct PageRoutines {
  void (*groupFill)();
  void (*typeFill)();
  void (*entryFill)();
  void (*groupSelect)(int32_t row);
  void (*typeSelect)(int32_t row);
  void (*entrySelect)(int32_t row);
};
constexpr PageRoutines kSetPage{FunctionGroupListFill1, FunctionTypeListFill1, FunctionItemListFill1,
                                FunctionGroupSelect1,   FunctionTypeSelect1,   FunctionItemSelect1};
constexpr PageRoutines kItemPage{FunctionGroupListFill2, FunctionTypeListFill2, FunctionItemListFill2,
                                 FunctionGroupSelect2,   FunctionTypeSelect2,   FunctionItemSelect2};
const PageRoutines& Routines() { return Sets() ? kSetPage : kItemPage; }

// Fills one list with `rows` (entry indexes), the row of `current` (an element of the
// list's level; 0 the first row) made current; the selection callback then runs for it.
void ListFill(int32_t list, CatalogueListKind kind, const std::vector<int32_t>& rows, int16_t current,
              const std::vector<uint8_t>& marks, bool enabled, void (*choose)(int32_t row)) {
  FunctionPage& p = P();
  p.rows[list] = rows;
  std::vector<TerminalListEntry> entries(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const ItemRefGroup& ref = Ref(rows[r]);
    entries[r].element = list == 0 ? ref.group : list == 1 ? ref.type : ref.item;
  }
  int32_t selected = -1;
  for (size_t r = 0; r < rows.size() && current != 0; ++r)
    if (entries[r].element == current) selected = static_cast<int32_t>(r);
  if (selected < 0 && !rows.empty()) selected = 0;
  const int16_t shown = selected >= 0 ? entries[static_cast<size_t>(selected)].element : 0;
  CatalogueListFill(p.lists[list], kind, entries.data(), static_cast<int32_t>(rows.size()), shown, RowCell,
                    reinterpret_cast<void*>(static_cast<intptr_t>(list)), reinterpret_cast<const bool*>(marks.data()));
  if (!enabled) Enable(p.lists[list], false);
  if (selected >= 0) {
    ListView_SetItemState(p.lists[list], selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    choose(selected);
  }
}

// Whether every entry of the run from `first` on (the same group, and type when asked)
// is no longer recommended.
bool RunDiscontinued(int32_t first, bool byType) {
  const ItemRefGroup& start = Ref(first);
  for (int32_t j = first; j < EntryCount(); ++j) {
    if (!TerminalPass(j, byType)) continue;
    const ItemRefGroup& ref = Ref(j);
    if (ref.group != start.group || (byType && ref.type != start.type)) break;
    if (!Discontinued(j)) return false;
  }
  return true;
}

// The entry index of a list's row; -1 (a beep) beyond the list.
int32_t RowEntry(int32_t list, int32_t row) {
  const std::vector<int32_t>& rows = P().rows[list];
  if (row < 0 || row >= static_cast<int32_t>(rows.size())) {
    MessageBeep(0);
    return -1;
  }
  return rows[static_cast<size_t>(row)];
}

void FunctionItemSelect1(int32_t row) {
  const int32_t i = RowEntry(2, row);
  if (i < 0) return;
  SlotTake(i);
  FunctionItemFieldsShow1(i);
  if (S().stripMode) FunctionPageOkEnable();
}

void FunctionItemSelect2(int32_t row) {
  FunctionPage& p = P();
  const int32_t i = RowEntry(2, row);
  if (i < 0) return;
  SlotTake(i);
  FunctionItemFieldsShow2(i);
  Enable(GetDlgItem(p.page, kCost), true);
  if (S().stripMode) FunctionPageOkEnable();
  else Enable(BrowserOk(), true);
  const int16_t item = Ref(i).item;
  char text[16];
  CatalogItemTextRead(Unit(), 3, item, text);
  Show(kItemText, text);
  Enable(GetDlgItem(p.page, kPicture), item >= 1 && !CatalogPictureMissing(Unit(), item));
}

void EntryListFill() {
  FunctionPage& p = P();
  const FunctionSlot& slot = Slot();
  const bool all = S().flags.allTypes != 0;
  std::vector<int32_t> rows;
  std::vector<uint8_t> marks(1, 0);
  for (int32_t i = 0; i < EntryCount(); ++i) {
    const ItemRefGroup& ref = Ref(i);
    if (!all && (ref.group != slot.groups[0] || ref.type != slot.types[0])) continue;
    if (!EntryPass(i)) continue;
    marks.back() = rows.size() < kFunctionListMost - 1 && Discontinued(i);
    marks.push_back(0);
    rows.push_back(i);
  }
  if (rows.empty()) {
    FunctionSlot& s = Slot();
    s.items[0] = s.items[1] = s.items[2] = 0;
    s.entry = -1;
    S().okAllowed = 0;
    Enable(BrowserOk(), false);
    if (Sets()) {
      Show(kTypeShown, kNone);
    } else {
      Enable(GetDlgItem(p.page, kCost), false);
      Enable(GetDlgItem(p.page, kPicture), false);
      Show(kItemText, " - ");
      FunctionItemFieldsShow2(-1);
    }
  }
  ListFill(2, EntryKind(), rows, slot.items[0], marks, true, Routines().entrySelect);
}

void FunctionTypeSelect1(int32_t row) {
  const int32_t i = RowEntry(1, row);
  if (i < 0) return;
  FunctionTypeFieldsShow1(i);
  SlotTake(i);
  Routines().entryFill();
}

void FunctionTypeSelect2(int32_t row) {
  const int32_t i = RowEntry(1, row);
  if (i < 0) return;
  FunctionTypeFieldsShow2(i);
  Slot().groups[0] = Ref(i).group;
  Slot().types[0] = Ref(i).type;
  Routines().entryFill();
}

void TypeListFill() {
  const FunctionSlot& slot = Slot();
  const bool all = S().flags.allTypes != 0;
  std::vector<int32_t> rows;
  std::vector<uint8_t> marks;
  for (int32_t i = 0; i < EntryCount(); ++i) {
    if (!all && Ref(i).group != slot.groups[0]) continue;
    if (!TerminalPass(i, true)) continue;
    if (!rows.empty() && Ref(rows.back()).type == Ref(i).type) continue;
    rows.push_back(i);
    marks.push_back(RunDiscontinued(i, true));
  }
  marks.push_back(0);
  if (rows.empty()) {
    Slot().types[0] = 0;
    Show(kTypeShown, kNone);
    ListFill(1, TypeKind(), rows, 0, marks, false, Routines().typeSelect);
    Routines().entryFill();
    return;
  }
  ListFill(1, TypeKind(), rows, slot.types[0], marks, !all, Routines().typeSelect);
}

void GroupSelect(int32_t row) {
  const int32_t i = RowEntry(0, row);
  if (i < 0) return;
  Show(kGroupShown, S().flags.allTypes ? S().everyText : Text(Ref(i).groupName, kCatalogNameSize));
  Slot().groups[0] = Ref(i).group;
  Routines().typeFill();
}

void GroupListFill() {
  std::vector<int32_t> rows;
  std::vector<uint8_t> marks;
  for (int32_t i = 0; i < EntryCount(); ++i) {
    if (!TerminalPass(i, false)) continue;
    if (!rows.empty() && Ref(rows.back()).group == Ref(i).group) continue;
    rows.push_back(i);
    marks.push_back(RunDiscontinued(i, false));
  }
  marks.push_back(0);
  if (rows.empty()) {
    ListFill(0, kWeidModList, rows, 0, marks, false, Routines().groupSelect);
    Routines().typeFill();
    Show(kGroupShown, kNone);
    Slot().groups[0] = 0;
    return;
  }
  ListFill(0, kWeidModList, rows, Slot().groups[0], marks, S().flags.allTypes == 0, Routines().groupSelect);
}

void FunctionGroupListFill1() { GroupListFill(); }
void FunctionGroupListFill2() { GroupListFill(); }
void FunctionTypeListFill1() { TypeListFill(); }
void FunctionTypeListFill2() { TypeListFill(); }
void FunctionItemListFill1() { EntryListFill(); }
void FunctionItemListFill2() { EntryListFill(); }
void FunctionGroupSelect1(int32_t row) { GroupSelect(row); }
void FunctionGroupSelect2(int32_t row) { GroupSelect(row); }

void FilterSet() {
  const CatalogueBrowserState& s = S();
  Filter& f = P().filter;
  if (s.stripMode) {
    f.key = static_cast<int16_t>(s.strip.terminalType);
    f.rail = s.strip.railKind;
    f.needed = s.strip.needed;
    std::memcpy(f.colour, s.strip.colour, sizeof f.colour);
    std::memcpy(f.material, s.strip.material, sizeof f.material);
    return;
  }
  f.key = s.terminal.type;
  f.rail = s.typeData.rail;
  f.needed = 0;
  std::memcpy(f.colour, s.terminalData, sizeof f.colour);
  std::memcpy(f.material, s.terminalData + 24, sizeof f.material);
}

void Check(int id, int32_t on) { CheckDlgButton(P().page, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Start(HWND page) {
  FunctionPage& p = P();
  p = FunctionPage{};
  p.page = page;
  p.kind = S().functionKind;
  FilterSet();
  const CatalogueListKind kinds[3] = {kWeidModList, TypeKind(), EntryKind()};
  const int ids[3] = {kGroups, kTypes, kEntries};
  for (int i = 0; i < 3; ++i) {
    p.lists[i] = CatalogueListCreate(page, kinds[i]);
    if (!p.lists[i]) p.lists[i] = GetDlgItem(page, ids[i]);
  }
  ListCtrlButtonBarInit(page, &CatalogueListDesc(EntryKind()), &p.fields, Sets() ? kSetFields : kItemFields, 1);
  p.fieldsKept = p.fields.edits[0] != nullptr;
  Routines().groupFill();
  const CatalogFilterFlags& flags = S().flags;
  Check(kAllTypes, flags.allTypes);
  Check(kOnlyThis, flags.onlyThisTerminal);
  Enable(GetDlgItem(page, kOnlyThis), false);
  if (p.kind == 2) {
    Check(kColorIs, flags.colorIs);
    Check(kMaterialIs, flags.materialIs);
  }
  if (p.kind >= 3)
    for (int id : {kColorIs, kMaterialIs}) ShowWindow(GetDlgItem(page, id), SW_HIDE);
  if (p.kind == 4)
    for (int id : {kAllTypes, kOnlyThis}) ShowWindow(GetDlgItem(page, id), SW_HIDE);
}

void CostOpen(HWND page, int16_t item) {
  if (item <= 0) {
    MessageBeep(0);
    return;
  }
  KoltsegMegadas(page, Unit(), 3, item, kCostDataSegment, 0, 0);
}

// A double click on a set: the cost entry of the reference under the cursor, else the
// row taken as on the other lists.
void FunctionItemDoubleClick(const NMITEMACTIVATE* activate) {
  FunctionPage& p = P();
  const FunctionSlot& slot = Slot();
  if (slot.entry < 0 || slot.entry >= EntryCount()) {
    CatalogRowActivate();
    return;
  }
  int32_t w[6] = {};
  for (int c = 0; c < 6; ++c) w[c] = ListView_GetColumnWidth(p.lists[2], c);
  RECT row{};
  ListView_GetItemRect(p.lists[2], activate->iItem, &row, LVIR_BOUNDS);
  const int32_t x = activate->ptAction.x - row.left;
  const FunctionSetEntry& e = FunctionSetList()[slot.entry];
  int32_t reference = -1;
  if (x > 0 && x < w[0]) reference = 0;
  else if (x > w[0] + w[1] && x < w[0] + w[1] + w[2] + w[3]) reference = 1;
  else if (x > w[0] + w[1] + w[2] + w[3] && x < w[0] + w[1] + w[2] + w[3] + w[4] + w[5]) reference = 2;
  if (reference < 0) {
    CatalogRowActivate();
    return;
  }
  CostOpen(p.page, e.items[reference].item);
}

void Toggle(int32_t* flag, int id) {
  *flag = *flag ? 0 : 1;
  Check(id, *flag);
}

}  // namespace

namespace {

INT_PTR FunctionPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  FunctionPage& p = P();
  switch (message) {
    case WM_INITDIALOG:
      Start(page);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      switch (item->CtlID) {
        case kGroups: CatalogListItemDraw(item, p.lists[0], kWeidModList); return TRUE;
        case kTypes: CatalogListItemDraw(item, p.lists[1], TypeKind()); return TRUE;
        case kEntries: CatalogListItemDraw(item, p.lists[2], EntryKind()); return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      const int id = static_cast<int>(header->idFrom);
      const int32_t list = id == kGroups ? 0 : id == kTypes ? 1 : id == kEntries ? 2 : -1;
      if (list < 0) return FALSE;
      if (list == 2 && p.fieldsKept && ListCtrlEditsPlace(p.lists[2], &CatalogueListDesc(EntryKind()), &p.fields)) {
        const int32_t entry = Slot().entry < EntryCount() ? Slot().entry : -1;
        if (Sets()) FunctionItemFieldsShow1(entry);
        else FunctionItemFieldsShow2(entry);
      }
      bool doubleClick = false;
      const int32_t row = CatalogueListChosen(header, &doubleClick);
      if (row < 0) return FALSE;
      if (doubleClick) {
        if (list == 2 && Sets()) FunctionItemDoubleClick(reinterpret_cast<const NMITEMACTIVATE*>(header));
        else if (list != 1 || !Sets()) CatalogRowActivate();
        return TRUE;
      }
      if (list == 0) Routines().groupSelect(row);
      else if (list == 1) Routines().typeSelect(row);
      else Routines().entrySelect(row);
      return TRUE;
    }
    case WM_COMMAND: {
      CatalogFilterFlags& flags = S().flags;
      switch (LOWORD(wParam)) {
        case kAllTypes:
          Toggle(&flags.allTypes, kAllTypes);
          Routines().groupFill();
          return TRUE;
        case kColorIs:
        case kMaterialIs:
          if (Sets() || p.kind == 3) return FALSE;
          Toggle(LOWORD(wParam) == kColorIs ? &flags.colorIs : &flags.materialIs, LOWORD(wParam));
          Routines().entryFill();
          return TRUE;
        case kCost:
          if (!Sets()) CostOpen(page, Slot().items[0]);
          return TRUE;
        case kPicture:
          if (!Sets() && Slot().entry >= 0 && Slot().entry < EntryCount())
            TerminalPictureShow(page, "-", Text(Ref(Slot().entry).itemName, kCatalogNameSize).c_str(), Unit(),
                            Slot().items[0]);
          return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY: {
      const CatalogueListKind kinds[3] = {kWeidModList, TypeKind(), EntryKind()};
      for (int i = 0; i < 3; ++i) CatalogueListSave(&p.lists[i], kinds[i]);
      p.page = nullptr;
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK FunctionSetPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return FunctionPageMessage(page, message, wParam, lParam);
}

INT_PTR CALLBACK FunctionItemPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return FunctionPageMessage(page, message, wParam, lParam);
}

INT_PTR CALLBACK FunctionErrorPageDlgProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace terminalcatalogue
