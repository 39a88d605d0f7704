// The accessory rows of the list of all terminals: read from a manufacturer catalogue's
// accessory tree (kinds, accessories, article numbers under root element 2), filtered by
// accessory name and article number, and the cells they show.
#include "terminals/accessory_list.h"

#include <cstring>

#include "dialogs/all_sources_list.h"
#include "dialogs/family_sources.h"
#include "frame/busy_animation.h"
#include "terminals/manufacturer_terminals.h"
#include "terminals/terminal_list.h"
#include "terminals/terminal_maker_check.h"
#include "cp1250.h"
#include "dialogs/picker_dialogs.h"
#include "frame/segment_readers.h"
#include "segbase.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int32_t kAccessoryRoot = 2;
constexpr int32_t kDetailSize = 24;
constexpr int kSourceShown = 10401, kKindShown = 10402, kAccessoryEdit = 10403, kNumberEdit = 10404,
              kAccessoryCheck = 32103, kNumberCheck = 32104, kMaterialLabel = 32127, kMaterialShown = 1221,
              kBusy = 1842, kFirstPaint = 1025, kPageList = 1402, kPicture = 32125, kOnline = 32126, kHelp = 2082;
constexpr int kDetailShown[3] = {10405, 10406, 10407};
constexpr char kAccessoryBase[] = "Terminal";

ListControlDesc g_columns = {"AccessorisList", 0, 7, 0, -1, 20821, kPageList, {0, 0, 0, 0, 0, 0, 0},
                            {140, 120, 120, 110, 80, 80, 100}, {}};
constexpr int32_t kWidths[7] = {140, 120, 120, 110, 80, 80, 100};
HWND g_busy = nullptr;

// What the page keeps of each source: its rows, the accessory its state file gave and
// the one the user has left in it.
using AccessoryRun = FamilySources<AccessoryListItem, TerminalSelectionRecord, AccessoryListFilters>;
using Source = AccessoryRun::Source;
AccessoryRun& A() {
  static AccessoryRun run;
  return run;
}
const AccessoryListItem& RowAt(int32_t source, size_t row) { return A().RowAt(source, row); }
TerminalSelectionRecord& Chosen() { return ManufacturerTerminals().accessory; }

std::string Text(const void* text, size_t size) {
  const char* chars = static_cast<const char*>(text);
  return std::string(chars, strnlen(chars, size));
}


TerminalSelectionRecord EmptyState() {
  TerminalSelectionRecord s{};
  AccessorySelectionReset(&s);
  return s;
}

void SourceRead(int32_t index, const ListSlot& slot, const std::string&) {
  Source& source = A().sources[index];
  const ManufacturerTerminalRun& m = ManufacturerTerminals();
  const bool manufacturer = slot.source.state == kStateManufacturer;
  source = Source{};
  source.fromFile = EmptyState();
  if (manufacturer)
    LoadDataState(ListSourceStateFile(slot.source, kAccessoryBase).c_str(), &source.fromFile, sizeof source.fromFile);
  source.working =
      Selection().run.startFromMarked && slot.markedSource && m.markedIsAccessory ? m.accessoryMarked : source.fromFile;
  AccessorySourceLoad(slot.source.unit, manufacturer, &source.rows);
}

bool SourceEnter(int32_t index, bool, bool marked) {
  if (marked) Chosen() = A().sources[index].working;
  return marked;
}

size_t RowCount(int32_t source) { return A().RowCount(source); }
bool RowPasses(int32_t source, size_t row) {
  return AccessoryRowPasses(RowAt(source, row), A().filters, ListCaseExact(kKindTerminals));
}
int RowCells(int32_t source, size_t row) { return AccessoryRowCells(RowAt(source, row)); }
std::string RowText(int32_t source, size_t row, int cell) { return AccessoryRowText(RowAt(source, row), cell); }
bool RowLifeCycle(int32_t, size_t) { return false; }

bool RowIsSelection(int32_t source, size_t index) {
  const AccessoryListItem& row = RowAt(source, index);
  const TerminalSelectionRecord& s = Chosen();
  return row.kind == s.kind && row.accessory == s.type && row.number == s.code;
}

void DetailsClear(HWND dialog) {
  const HWND page = ListPage(dialog);
  const AccessoryListFilters& f = A().filters;
  SetDlgItemTextA(page, kSourceShown, "-");
  SetDlgItemTextA(page, kKindShown, PickerTexts().unnamed);
  if (!f.accessoryOn) SetDlgItemTextA(page, kAccessoryEdit, PickerTexts().unnamed);
  if (!f.numberOn) SetDlgItemTextA(page, kNumberEdit, PickerTexts().none);
  for (int id : kDetailShown) SetDlgItemTextA(page, id, "-");
  SetDlgItemTextA(page, kMaterialShown, "-");
}

// The number's fields, and OK only for a number that the caller lets be taken.
void DetailsEnable(HWND dialog, bool number, int32_t maker = -1, bool manufacturer = false, bool picture = false) {
  const HWND page = ListPage(dialog);
  for (int id : {static_cast<int>(kIdCost), kMaterialShown, kMaterialLabel}) EnableWindow(GetDlgItem(page, id), number);
  EnableWindow(GetDlgItem(page, kOnline), number && maker > 0);
  EnableWindow(GetDlgItem(page, kPicture), number && maker > 0 && picture);
  EnableWindow(GetDlgItem(dialog, IDOK), number && ManufacturerTerminals().accessoryMode != 0);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet),
               manufacturer && (Selection().run.callerFlags & kFlagManufacturer) != 0);
}

bool OnlineDraw(HWND, const DRAWITEMSTRUCT* item) {
  if (item->CtlID != static_cast<UINT>(kOnline)) return false;
  terminalcatalogue::LinkButtonDraw(item);
  return true;
}

void LoadBegin(HWND dialog) {
  AccessoryControlsEnable(dialog, false);
  ListBusyShow(dialog, kBusy, &g_busy);
}

void LoadEnd(HWND dialog) {
  BusyAnimationStop(g_busy, dialog, kBusy);
  AccessoryControlsEnable(dialog, true);
}

void RowTake(HWND dialog, int32_t index, size_t at) {
  const HWND page = ListPage(dialog);
  Source& source = A().sources[index];
  const ListSource& opened = ListSlotAt(index).source;
  const AccessoryListItem& row = source.rows[at];
  const AccessoryListFilters& f = A().filters;
  const TerminalSelectionRecord s = ListRowSelection(EmptyState(), row.kind, row.kindName, row.accessory,
                                                     row.accessoryName, row.number, row.numberName);
  source.working = s;
  Chosen() = s;
  DetailsClear(dialog);
  SetDlgItemTextA(page, kSourceShown, Text(opened.label, QUALIFIED_NAME_SIZE).c_str());
  SetDlgItemTextA(page, kKindShown, Text(row.kindName, kTerminalNameSize).c_str());
  if (!f.accessoryOn) SetDlgItemTextA(page, kAccessoryEdit, Text(s.typeName, kTerminalNameSize).c_str());
  if (!f.numberOn) SetDlgItemTextA(page, kNumberEdit, Text(s.codeName, kTerminalNameSize).c_str());
  if (row.number >= 1) {
    for (int i = 0; i < 3; ++i) SetDlgItemTextA(page, kDetailShown[i], AccessoryRowText(row, 4 + i).c_str());
    SetDlgItemTextA(page, kMaterialShown, row.material[0] ? row.material : "?");
  }
  TerminalListMakerTake(index);
  const int32_t maker = TerminalListSlotMaker(index);
  TerminalListOnlineShow(page, maker, row.number >= 1 ? s.codeName : "");
  TitleVersionShow(dialog);
  DetailsEnable(dialog, row.number >= 1, maker, opened.state == kStateManufacturer,
                row.number >= 1 && !terminalcatalogue::CatalogPictureMissing(opened.unit, row.number));
}

void FiltersShow(HWND dialog) {
  const HWND page = ListPage(dialog);
  const AccessoryListFilters& f = A().filters;
  CheckDlgButton(page, kAccessoryCheck, f.accessoryOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, kNumberCheck, f.numberOn ? BST_CHECKED : BST_UNCHECKED);
  if (f.accessoryOn) SetDlgItemTextA(page, kAccessoryEdit, f.accessory);
  if (f.numberOn) SetDlgItemTextA(page, kNumberEdit, f.number);
}

void FilterText(HWND dialog, int edit) {
  AccessoryListFilters& f = A().filters;
  char* kept = edit == kAccessoryEdit ? f.accessory : f.number;
  if (!(edit == kAccessoryEdit ? f.accessoryOn : f.numberOn)) return;
  char text[kTerminalNameSize + 1] = {};
  GetDlgItemTextA(ListPage(dialog), edit, text, kTerminalNameSize);
  if (std::strncmp(kept, text, kTerminalNameSize) == 0) return;
  ListTextSet(kept, kTerminalNameSize, text);
  AccessoryLoadStart(dialog);
}

void PresetLast(HWND dialog) {
  for (int32_t index = 0; index < kListSources; ++index) A().sources[index].working = A().sources[index].fromFile;
  SourceComboFill(dialog, kKindTerminals);
}

void PresetMarked(HWND dialog) {
  const ManufacturerTerminalRun& m = ManufacturerTerminals();
  if (m.markedIsAccessory) A().PresetInMarked(m.accessoryMarked);
  SourceComboFill(dialog, kKindTerminals);
}

// The small font of the online page button, made once per run.
HFONT g_onlineFont = nullptr;
void OnlineFontSet(HWND page) {
  if (!g_onlineFont) g_onlineFont = terminalcatalogue::UnderlinedFontCreate(6, 10, 400, "MS Sans Serif", 238);
  if (g_onlineFont) SendDlgItemMessageA(page, kOnline, WM_SETFONT, reinterpret_cast<WPARAM>(g_onlineFont), TRUE);
}
void OnlineFontFree() {
  if (g_onlineFont) DeleteObject(g_onlineFont);
  g_onlineFont = nullptr;
}

void Init(HWND dialog) {
  const HWND page = ListPage(dialog);
  OnlineFontSet(page);
  for (int id : {kAccessoryEdit, kNumberEdit}) SendDlgItemMessageA(page, id, EM_LIMITTEXT, kTerminalNameSize - 1, 0);
  FiltersShow(dialog);
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  TerminalListOnlineShow(page, -1, "");
  DetailsClear(dialog);
  DetailsEnable(dialog, false);
}

void DoubleClick(HWND dialog, const NMITEMACTIVATE*) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

// OK takes a chosen article number, only when the caller takes accessories.
void Confirm(HWND dialog) {
  if (Selection().ell) Selection().ell->KeepRunning = 0;
  if (ListChosenRow() < 0 || Chosen().code < 1 || ManufacturerTerminals().accessoryMode == 0) return;
  A().taken = true;
  EndDialog(dialog, 1);
}

bool Command(HWND dialog, int id, int code) {
  AccessoryListFilters& f = A().filters;
  switch (id) {
    case kAccessoryCheck:
    case kNumberCheck: {
      bool& on = id == kAccessoryCheck ? f.accessoryOn : f.numberOn;
      on = !on;
      FiltersShow(dialog);
      AccessoryLoadStart(dialog);
      return true;
    }
    case kAccessoryEdit:
    case kNumberEdit:
      if (code == EN_CHANGE) FilterText(dialog, id);
      return true;
    case kIdCost:
    case kOnline:
    case kPicture: return TerminalListChosenCommand(dialog, id, Chosen());
    case kIdSettings:
      if (ListCaseSettingsShow(dialog, kKindTerminals) && ((f.accessoryOn && f.accessory[0]) || (f.numberOn && f.number[0])))
        AccessoryLoadStart(dialog);
      return true;
    case kHelp:
      TerminalListHelpShow(dialog);
      return true;
    case IDOK:
      Confirm(dialog);
      return true;
  }
  return false;
}

bool Taken() {
  if (!A().taken || Chosen().code < 1) return false;
  ManufacturerTerminals().tab = 1;
  return true;
}
int32_t Reopen() { return 0; }

// The accessory is kept in the result file of the chosen source, not in the run's state file.
void ResultKeep(int32_t index, const std::string&) {
  A().Kept(index, ListSourceResultFile(ListSlotAt(index).source, kAccessoryBase));
}

void Unused(HWND, ListStart*) {}
void UnusedEnd(HWND) {}

}  // namespace

const ListFamily& AccessoryFamily(const CommonDialog& common) {
  static const ListFamily family{
      .common = &common,
      .dialogName = "ListaWeidmullerData_Box",
      .columns = &g_columns,
      .widths = kWidths,
      .loadCommand = kFirstPaint,
      .worker = true,
      .runBegin = Unused,
      .taken = Taken,
      .reopen = Reopen,
      .resultKeep = ResultKeep,
      .runEnd = UnusedEnd,
      .sourceRead = SourceRead,
      .sourceEnter = SourceEnter,
      .rowCount = RowCount,
      .rowPasses = RowPasses,
      .rowCells = RowCells,
      .rowText = RowText,
      .rowLifeCycle = RowLifeCycle,
      .rowIsSelection = RowIsSelection,
      .rowTake = RowTake,
      .init = Init,
      .loadBegin = LoadBegin,
      .loadEnd = LoadEnd,
      .presetLast = PresetLast,
      .presetMarked = PresetMarked,
      .drawItem = OnlineDraw,
      .notify = ManufacturerTabTip,
      .command = Command,
      .doubleClick = DoubleClick,
      .pageName = "ListaWeidTartozek_Box",
      .listControl = kPageList,
      .firstField = kSourceShown,
      .layoutIni = terminalcatalogue::kTerminalIni,
  };
  return family;
}

void AccessoryListBegin(HWND owner) {
  AccessoryRun& a = A();
  a.Begin();
  AccessoryFiltersLoad(owner, &a.stored);
  a.filters = a.stored;
}

void AccessoryListEnd(HWND owner) {
  OnlineFontFree();
  AccessoryRun& a = A();
  AccessoryFiltersSave(owner, a.stored, a.filters);
  a.RowsForget();
}

void AccessoryLoadStart(HWND dialog) { ListRowsLoad(dialog); }

void AccessoryControlsEnable(HWND dialog, bool on) {
  const HWND page = ListPage(dialog);
  const AccessoryListFilters& f = A().filters;
  TerminalMainControlsEnable(dialog, on);
  for (int id : {kAccessoryCheck, kNumberCheck}) EnableWindow(GetDlgItem(page, id), on);
  EnableWindow(GetDlgItem(page, kAccessoryEdit), on && f.accessoryOn);
  EnableWindow(GetDlgItem(page, kNumberEdit), on && f.numberOn);
  if (on) return;
  DetailsClear(dialog);
  DetailsEnable(dialog, false);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), FALSE);
}

bool AccessoryListBuild(int32_t unit, std::vector<AccessoryListItem>* rows) {
  rows->clear();
  const Ell* ell = Selection().ell;
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  std::vector<TerminalListEntry> kinds(kTerminalMostKinds), items(kTerminalMostKinds), numbers(kTerminalMostCodes);
  const int32_t kindCount = TerminalListRead(unit, 0, kAccessoryRoot, kinds.data(), kTerminalMostKinds, false);
  for (int32_t k = 0; k < kindCount; ++k) {
    if (kinds[k].element < 1) continue;
    if (!running()) return false;
    AccessoryListItem kindRow;
    kindRow.kind = kinds[k].element;
    ListTextSet(kindRow.kindName, kTerminalNameSize, kinds[k].name);
    const int32_t itemCount = TerminalListRead(unit, 1, kindRow.kind, items.data(), kTerminalMostKinds, false);
    if (itemCount == 0) rows->push_back(kindRow);
    for (int32_t a = 0; a < itemCount; ++a) {
      if (items[a].element < 1) continue;
      if (!running()) return false;
      AccessoryListItem itemRow = kindRow;
      itemRow.accessory = items[a].element;
      ListTextSet(itemRow.accessoryName, kTerminalNameSize, items[a].name);
      const int32_t numberCount =
          TerminalListRead(unit, 2, itemRow.accessory, numbers.data(), kTerminalMostCodes, true);
      if (numberCount == 0) rows->push_back(itemRow);
      for (int32_t n = 0; n < numberCount; ++n) {
        if (numbers[n].element < 1) continue;
        AccessoryListItem numberRow = itemRow;
        numberRow.number = numbers[n].element;
        ListTextSet(numberRow.numberName, kTerminalNameSize, numbers[n].name);
        AccessoryNumberRead(unit, &numberRow);
        rows->push_back(numberRow);
      }
    }
  }
  return true;
}

bool AccessorySourceLoad(int32_t unit, bool manufacturer, std::vector<AccessoryListItem>* rows) {
  rows->clear();
  if (!manufacturer || unit < 0 || GetTerminalManufacturerNumber(unit, nullptr) < 1) return true;
  if (AccessoryListBuild(unit, rows)) return true;
  rows->clear();
  return false;
}

void AccessoryNumberRead(int32_t unit, AccessoryListItem* row) {
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, row->number, 4, row->numberData, kAccessoryNumberDataSize, &length) < 0)
    std::memset(row->numberData, 0, sizeof row->numberData);
  std::strcpy(row->material, "?");
  SegmentText15Read(unit, 3, row->number, row->material, nullptr);
}

bool AccessoryRowPasses(const AccessoryListItem& row, const AccessoryListFilters& f, bool caseExact) {
  if (f.accessoryOn && f.accessory[0] &&
      (row.accessory < 1 || !ListFieldContains(row.accessoryName, kTerminalNameSize, f.accessory, caseExact)))
    return false;
  if (f.numberOn && f.number[0] &&
      (row.number < 1 || !ListFieldContains(row.numberName, kTerminalNameSize, f.number, caseExact)))
    return false;
  return true;
}

int AccessoryRowCells(const AccessoryListItem& row) { return row.accessory < 1 ? 2 : row.number < 1 ? 3 : 7; }

std::string AccessoryRowText(const AccessoryListItem& row, int cell) {
  switch (cell) {
    case 1: return Text(row.kindName, kTerminalNameSize);
    case 2: return Text(row.accessoryName, kTerminalNameSize);
    case 3: return Text(row.numberName, kTerminalNameSize);
    case 4:
    case 5:
    case 6: return Text(row.numberData + kDetailSize * (cell - 4), kDetailSize);
  }
  return "-?";
}

void AccessoryFiltersLoad(HWND owner, AccessoryListFilters* f) {
  *f = AccessoryListFilters{};
  LoadQualifiedDataBaseState_Property(owner, kKindTerminals, "Accessory", "", f->accessory, kTerminalNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindTerminals, "Number", "", f->number, kTerminalNameSize);
  f->accessoryOn = Shell().flagRead(owner, kKindTerminals, "AccessoryFilter") != 0;
  f->numberOn = Shell().flagRead(owner, kKindTerminals, "NumberFilter") != 0;
}

void AccessoryFiltersSave(HWND owner, const AccessoryListFilters& stored, const AccessoryListFilters& now) {
  AccessoryListFilters kept = stored;
  SaveQualifiedDataBaseState_Property(owner, kKindTerminals, "Accessory", kept.accessory, now.accessory,
                                      kTerminalNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindTerminals, "Number", kept.number, now.number, kTerminalNameSize);
  ListFlagSave(owner, kKindTerminals, "AccessoryFilter", stored.accessoryOn, now.accessoryOn);
  ListFlagSave(owner, kKindTerminals, "NumberFilter", stored.numberOn, now.numberOn);
}

}  // namespace catpicker
