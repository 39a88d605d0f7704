// The list of all terminals: its rows read per source by the list's worker, the rail,
// function and text filters, the details of a picked row, and the state handed back with
// the chosen catalogue; the list dialog over all sources runs it.
#include "terminals/terminal_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "terminals/accessory_list.h"
#include "dialogs/all_sources_list.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/family_sources.h"
#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_ctrl.h"
#include "frame/segment_readers.h"
#include "dialogs/list_rows.h"
#include "terminals/manufacturer_terminals.h"
#include "numeric_fields.h"
#include "terminals/terminal_maker_check.h"
#include "terminal_v910_exports.h"
#include "optical_data.h"
#include "segbase.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kSourceShown = 10401, kKindShown = 10402, kTypeEdit = 10403, kRailCombo = 10404, kCodeEdit = 10411,
              kTypeCheck = 32103, kRailCheck = 32104, kCodeCheck = 32111, kBreakableCheck = 32121,
              kShortCircuitCheck = 32122, kLamellaCheck = 32123, kBusRailCheck = 32124, kMultiLevelCheck = 32129,
              kOpticalCheck = 32132, kLevelText = 2104, kJackType = 2102, kJackNature = 2103, kMaterialShown = 1221,
              kBusy = 1842, kFirstPaint = 1025, kTabs = 1651, kPageList = 1402, kFunctionList = 1651,
              kPicture = 32125, kOnline = 32126, kMaterialCaption = 32127, kHelp = 2082, kLevelGroup = 32128,
              kLevelLabel = 32130, kJackGroup = 32131, kJackTypeLabel = 32133, kJackNatureLabel = 32134;
constexpr int32_t kTabTitles = 10101;
constexpr int kNominalShown[3] = {10405, 10406, 10407};
constexpr int kSizeShown[3] = {10408, 10409, 10410};
constexpr int kCodeShown[3] = {10412, 10413, 10414};
constexpr int32_t kLevelWordText = 1604;
constexpr char kCodeTag[] = "Terminal_KOD_V9.10";
constexpr int32_t kFunctionBreakable = 0x02, kFunctionShortCircuit = 0x04, kFunctionLamella = 0x08,
                  kFunctionBusRail = 0x10;

ListControlDesc g_columns = {"TerminalsList", 0, 14, 0, -1, 20841, kPageList,
                            {0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0},
                            {140, 120, 120, 60, 50, 50, 50, 56, 56, 56, 110, 80, 80, 100}, {}};
constexpr int32_t kWidths[14] = {140, 120, 120, 60, 50, 50, 50, 56, 56, 56, 110, 80, 80, 100};
HWND g_busy = nullptr;
ToolTipList g_tips;

// What the family keeps of each source: its rows, the state its state file gave and the
// state the user has left in it.
using ListRun = FamilySources<TerminalListItem, TerminalSelectionRecord, TerminalListFilters>;
using Source = ListRun::Source;
ListRun& L() {
  static ListRun run;
  return run;
}
const TerminalListItem& RowAt(int32_t source, size_t row) { return L().RowAt(source, row); }

std::string Text(const void* text, size_t size) {
  const char* chars = static_cast<const char*>(text);
  return std::string(chars, strnlen(chars, size));
}

float SizeOf(const TerminalTypeData& data, int axis) {
  float value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&data) + 33 + 4 * axis, sizeof value);
  return value;
}

int32_t JackOf(const TerminalTypeData& data) {
  int32_t jack;
  std::memcpy(&jack, reinterpret_cast<const uint8_t*>(&data) + 47, sizeof jack);
  return jack;
}

TerminalSelectionRecord EmptyState() {
  TerminalSelectionRecord s{};
  s.changed = 255;
  s.kind = s.type = s.code = -1;
  ListTextSet(s.kindName, kTerminalNameSize, PickerTexts().unnamed);
  ListTextSet(s.typeName, kTerminalNameSize, PickerTexts().unnamed);
  ListTextSet(s.codeName, kTerminalNameSize, PickerTexts().none);
  return s;
}

void SourceRead(int32_t index, const ListSlot& slot, const std::string& stateFile) {
  Source& source = L().StatesRead(index, slot, stateFile, EmptyState(), TerminalPreset());
  // A stopped walk leaves the source without rows; the next load reads it again.
  if (!TerminalListBuild(slot.source.unit, &source.rows)) source.rows.clear();
}

bool SourceEnter(int32_t index, bool, bool marked) {
  if (marked) TerminalState() = L().sources[index].working;
  return marked;
}

size_t RowCount(int32_t source) { return L().RowCount(source); }

bool RowPasses(int32_t source, size_t row) {
  return TerminalRowPasses(RowAt(source, row), L().filters, ListCaseExact(kKindTerminals));
}

int RowCells(int32_t source, size_t row) { return TerminalRowCells(RowAt(source, row)); }
std::string RowText(int32_t source, size_t row, int cell) { return TerminalRowText(RowAt(source, row), cell); }

bool RowLifeCycle(int32_t source, size_t index) {
  const TerminalListItem& row = RowAt(source, index);
  return (row.type >= 1 && row.typeData.lifeCycle != 0) ||
         (row.code >= 1 && row.codeData[kTerminalCodeLifeCycleAt] != 0);
}

bool RowIsSelection(int32_t source, size_t index) {
  const TerminalListItem& row = RowAt(source, index);
  const TerminalSelectionRecord& s = TerminalState();
  return row.kind == s.kind && row.type == s.type && row.code == s.code;
}

// The numbers of a row to the right, the rail centred, in the list record's alignments.
void TerminalRowDraw(const DRAWITEMSTRUCT* item, int32_t source, size_t row) {
  COLORREF back, fore;
  terminalcatalogue::CatalogueRowColours(item->itemState, RowLifeCycle(source, row), false, &back, &fore);
  ListRowDraw(item, back, fore, RowCells(source, row), g_columns.alignment);
}

void DetailsClear(HWND dialog) {
  const HWND page = ListPage(dialog);
  const TerminalListFilters& f = L().filters;
  SetDlgItemTextA(page, kSourceShown, "-");
  SetDlgItemTextA(page, kKindShown, PickerTexts().unnamed);
  if (!f.typeOn) SetDlgItemTextA(page, kTypeEdit, PickerTexts().unnamed);
  if (!f.codeOn) SetDlgItemTextA(page, kCodeEdit, PickerTexts().none);
  for (const int* ids : {kNominalShown, kSizeShown, kCodeShown})
    for (int i = 0; i < 3; ++i) SetDlgItemTextA(page, ids[i], "-");
  for (int id : {kLevelText, kJackType, kJackNature, kMaterialShown}) SetDlgItemTextA(page, id, "-");
}

// The function rows of the chosen type: one per function it has, padded to four.
void FunctionsShow(HWND page, const TerminalTypeData* data) {
  terminalcatalogue::FunctionRowsFill(GetDlgItem(page, kFunctionList), data ? data->functions : 0);
}

// The connector texts (with their group and labels) are on only for a type row with an
// optical connector, the level text (with its group and label) only for a type of more
// than one level.
void DetailsEnable(HWND dialog, bool type, bool code, int32_t maker = -1, bool manufacturer = false,
                   bool picture = false, bool connector = false, bool levels = false) {
  const HWND page = ListPage(dialog);
  for (int id : {kJackType, kJackNature, kJackGroup, kJackTypeLabel, kJackNatureLabel})
    EnableWindow(GetDlgItem(page, id), type && connector);
  for (int id : {kLevelText, kLevelGroup, kLevelLabel}) EnableWindow(GetDlgItem(page, id), type && levels);
  for (int id : {static_cast<int>(kIdCost), kMaterialShown, kMaterialCaption}) EnableWindow(GetDlgItem(page, id), code);
  EnableWindow(GetDlgItem(page, kOnline), code && maker > 0);
  EnableWindow(GetDlgItem(page, kPicture), code && maker > 0 && picture);
  EnableWindow(GetDlgItem(dialog, IDOK), code);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), manufacturer && (Selection().run.callerFlags & kFlagManufacturer) != 0);
}

void LoadBegin(HWND dialog) {
  TerminalControlsEnable(dialog, false);
  ListBusyShow(dialog, kBusy, &g_busy);
}

void LoadEnd(HWND dialog) {
  BusyAnimationStop(g_busy, dialog, kBusy);
  TerminalControlsEnable(dialog, true);
}

void TypeDetailsShow(HWND dialog, const TerminalListItem& row) {
  const HWND page = ListPage(dialog);
  const TerminalTypeData& d = row.typeData;
  const char* nominals[3] = {d.nominalCurrent, d.nominalVoltage, d.crossSection};
  for (int i = 0; i < 3; ++i) {
    SetDlgItemTextA(page, kNominalShown[i], Text(nominals[i], 11).c_str());
    char size[32];
    FormatNumberSafe(size, "%6.2f", SizeOf(d, i));
    SetDlgItemTextA(page, kSizeShown[i], size);
  }
  std::string levels = "-";
  if (d.levels[0] > 1) {
    char word[64] = {};
    Shell().elString(kLevelWordText, word, sizeof word);
    levels = std::to_string(d.levels[0]) + " - " + word;
  }
  SetDlgItemTextA(page, kLevelText, levels.c_str());
  int32_t jack[3];
  std::memcpy(jack, d.jack, sizeof jack);
  char type[64] = "-", nature[64] = "-";
  if (IsOpticalJack(jack[0])) GetOpticalJackTypeText(jack[0], jack[1], jack[2], type, sizeof type, nature, sizeof nature);
  SetDlgItemTextA(page, kJackType, type);
  SetDlgItemTextA(page, kJackNature, nature);
}

void RowTake(HWND dialog, int32_t index, size_t at) {
  const HWND page = ListPage(dialog);
  Source& source = L().sources[index];
  const ListSource& opened = ListSlotAt(index).source;
  const TerminalListItem& row = source.rows[at];
  const TerminalListFilters& f = L().filters;
  const TerminalSelectionRecord s =
      ListRowSelection(EmptyState(), row.kind, row.kindName, row.type, row.typeName, row.code, row.codeName);
  source.working = s;
  TerminalChosenSet(s, row.type >= 1 ? row.typeData : TerminalTypeData{},
                    row.code >= 1 ? row.codeData[kTerminalCodeLifeCycleAt] : 0, row.material);
  DetailsClear(dialog);
  SetDlgItemTextA(page, kSourceShown, Text(opened.label, QUALIFIED_NAME_SIZE).c_str());
  SetDlgItemTextA(page, kKindShown, Text(row.kindName, kTerminalNameSize).c_str());
  if (!f.typeOn) SetDlgItemTextA(page, kTypeEdit, Text(s.typeName, kTerminalNameSize).c_str());
  if (!f.codeOn) SetDlgItemTextA(page, kCodeEdit, Text(s.codeName, kTerminalNameSize).c_str());
  if (row.type >= 1) TypeDetailsShow(dialog, row);
  FunctionsShow(page, row.type >= 1 ? &row.typeData : nullptr);
  if (row.code >= 1) {
    for (int i = 0; i < 3; ++i) SetDlgItemTextA(page, kCodeShown[i], TerminalRowText(row, 11 + i).c_str());
    SetDlgItemTextA(page, kMaterialShown, row.material[0] ? row.material : "?");
  }
  TerminalListMakerTake(index);
  const int32_t maker = TerminalListSlotMaker(index);
  TerminalListOnlineShow(page, maker, row.code >= 1 ? s.codeName : "");
  TitleVersionShow(dialog);
  int32_t jack = 0;
  std::memcpy(&jack, row.typeData.jack, sizeof jack);
  DetailsEnable(dialog, row.type >= 1, row.code >= 1, maker, opened.state == kStateManufacturer,
                row.code >= 1 && !terminalcatalogue::CatalogPictureMissing(opened.unit, row.code), IsOpticalJack(jack),
                row.typeData.levels[0] > 1);
}

void FiltersShow(HWND dialog) {
  const HWND page = ListPage(dialog);
  const TerminalListFilters& f = L().filters;
  const std::pair<int, bool> boxes[] = {{kTypeCheck, f.typeOn},          {kRailCheck, f.rail > 0},
                                        {kCodeCheck, f.codeOn},          {kBreakableCheck, f.breakable},
                                        {kShortCircuitCheck, f.shortCircuiter}, {kLamellaCheck, f.lamella},
                                        {kBusRailCheck, f.busRail},      {kMultiLevelCheck, f.multiLevel},
                                        {kOpticalCheck, f.optical}};
  for (const auto& [id, on] : boxes) CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
  if (f.typeOn) SetDlgItemTextA(page, kTypeEdit, f.type);
  if (f.codeOn) SetDlgItemTextA(page, kCodeEdit, f.code);
  SendDlgItemMessageA(page, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(f.rail), 0);
}

void FilterText(HWND dialog, int edit) {
  const HWND page = ListPage(dialog);
  TerminalListFilters& f = L().filters;
  char* kept = edit == kTypeEdit ? f.type : f.code;
  if (!(edit == kTypeEdit ? f.typeOn : f.codeOn)) return;
  char text[kTerminalNameSize + 1] = {};
  GetDlgItemTextA(page, edit, text, kTerminalNameSize);
  if (std::strncmp(kept, text, kTerminalNameSize) == 0) return;
  ListTextSet(kept, kTerminalNameSize, text);
  TerminalLoadStart(dialog);
}

void PresetLast(HWND dialog) {
  L().FileStatesBack();
  SourceComboFill(dialog, kKindTerminals);
}

void PresetMarked(HWND dialog) {
  L().PresetInMarked(TerminalPreset());
  TerminalState() = TerminalPreset();
  SourceComboFill(dialog, kKindTerminals);
}

// The function rows with their pictures and the online page button.
bool DrawItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(kFunctionList) && item->CtlType == ODT_LISTBOX) {
    terminalcatalogue::TerminalPropertyItemDraw(item);
    return true;
  }
  if (item->CtlID == static_cast<UINT>(kOnline)) {
    terminalcatalogue::LinkButtonDraw(item);
    return true;
  }
  return false;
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
  terminalcatalogue::TerminalCatalogueBind(Selection().host, PickerResources().instance, Shell().question);
  terminalcatalogue::FunctionRowBitmap();
  for (int id : {kTypeEdit, kCodeEdit}) SendDlgItemMessageA(page, id, EM_LIMITTEXT, kTerminalNameSize - 1, 0);
  HWND combo = GetDlgItem(page, kRailCombo);
  for (const char* text : {"-", "TS 32", "TS 35"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  FiltersShow(dialog);
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  FunctionsShow(page, nullptr);
  TerminalListOnlineShow(page, -1, "");
  DetailsClear(dialog);
  DetailsEnable(dialog, false, false);
}

void DoubleClick(HWND dialog, const NMITEMACTIVATE*) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void Confirm(HWND dialog) {
  if (Selection().ell) Selection().ell->KeepRunning = 0;
  if (ListChosenRow() < 0 || TerminalState().code < 1) return;
  const int32_t answer =
      ObsoleteItemQuestion(dialog, kKindTerminals, TerminalTypeLifeBits(), TerminalCodeLifeBits());
  if (answer == IDNO) return;
  L().taken = answer != IDCANCEL;
  EndDialog(dialog, answer == IDCANCEL ? 0 : 1);
}

bool Command(HWND dialog, int id, int code) {
  TerminalListFilters& f = L().filters;
  bool* toggled = id == kTypeCheck           ? &f.typeOn
                  : id == kCodeCheck         ? &f.codeOn
                  : id == kBreakableCheck    ? &f.breakable
                  : id == kShortCircuitCheck ? &f.shortCircuiter
                  : id == kLamellaCheck      ? &f.lamella
                  : id == kBusRailCheck      ? &f.busRail
                  : id == kMultiLevelCheck   ? &f.multiLevel
                  : id == kOpticalCheck      ? &f.optical
                                             : nullptr;
  if (toggled) {
    *toggled = !*toggled;
    FiltersShow(dialog);
    TerminalLoadStart(dialog);
    return true;
  }
  switch (id) {
    case kRailCheck:
      f.rail = f.rail > 0 ? 0 : 1;
      FiltersShow(dialog);
      TerminalLoadStart(dialog);
      return true;
    case kRailCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(ListPage(dialog), kRailCombo, CB_GETCURSEL, 0, 0);
        if (at != CB_ERR && at != f.rail) {
          f.rail = static_cast<int32_t>(at);
          FiltersShow(dialog);
          TerminalLoadStart(dialog);
        }
      }
      return true;
    case kTypeEdit:
    case kCodeEdit:
      if (code == EN_CHANGE) FilterText(dialog, id);
      return true;
    case kIdCost:
    case kOnline:
    case kPicture: return TerminalListChosenCommand(dialog, id, TerminalState());
    case kIdSettings:
      if (ListCaseSettingsShow(dialog, kKindTerminals) && ((f.typeOn && f.type[0]) || (f.codeOn && f.code[0])))
        TerminalLoadStart(dialog);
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

struct FlagKey {
  const char* key;
  bool TerminalListFilters::*field;
};
constexpr FlagKey kFlagKeys[] = {{"TypeFilter", &TerminalListFilters::typeOn},
                                 {"CodeFilter", &TerminalListFilters::codeOn},
                                 {"BreakableFilter", &TerminalListFilters::breakable},
                                 {"ShortCircuiterFilter", &TerminalListFilters::shortCircuiter},
                                 {"LamellaFilter", &TerminalListFilters::lamella},
                                 {"RailFilter", &TerminalListFilters::busRail},
                                 {"OpticalFilter", &TerminalListFilters::optical},
                                 {"DoubleFilter", &TerminalListFilters::multiLevel}};

void FiltersLoad(HWND owner) {
  ListRun& l = L();
  TerminalListFilters& s = l.stored;
  LoadQualifiedDataBaseState_Property(owner, kKindTerminals, "Type", "", s.type, kTerminalNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindTerminals, "Code", "", s.code, kTerminalNameSize);
  for (const FlagKey& k : kFlagKeys) s.*k.field = Shell().flagRead(owner, kKindTerminals, k.key) != 0;
  int32_t rail = 0, stored = 0;
  LoadQualifiedDataBaseState_Property_Int(owner, kKindTerminals, "Rail", &rail, &stored, 0, 2);
  s.rail = rail < 0 || rail > 2 ? 0 : rail;
  l.filters = s;
}

void FiltersSave(HWND owner) {
  ListRun& l = L();
  const TerminalListFilters& f = l.filters;
  TerminalListFilters& s = l.stored;
  SaveQualifiedDataBaseState_Property(owner, kKindTerminals, "Type", s.type, f.type, kTerminalNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindTerminals, "Code", s.code, f.code, kTerminalNameSize);
  for (const FlagKey& k : kFlagKeys) ListFlagSave(owner, kKindTerminals, k.key, s.*k.field, f.*k.field);
  int32_t rail = s.rail;
  SaveQualifiedDataBaseState_Property_Int(owner, kKindTerminals, "Rail", &rail, f.rail);
}

void RunBegin(HWND owner, ListStart* start) {
  const Run& r = Selection().run;
  TerminalStateClear();
  TerminalStateLoad(r.stateFile);
  TerminalPresetBuild();
  L().Begin();
  // The maker of the catalogue the run opened, its manufacturer level and accessory record.
  ManufacturerMakerRead();
  FiltersLoad(owner);
  AccessoryListBegin(owner);
  start->startTab = ManufacturerTerminals().startTab;
  ListStartFromRun(start);
}

bool Taken() { return L().taken && TerminalState().code >= 1; }
int32_t Reopen() { return 0; }

void ResultKeep(int32_t index, const std::string& stateFile) { L().Kept(index, stateFile); }

void RunEnd(HWND owner) {
  OnlineFontFree();
  terminalcatalogue::FunctionRowBitmapFree();
  FiltersSave(owner);
  AccessoryListEnd(owner);
  L().RowsForget();
}

const ListFamily& Family() {
  static const FamilySource source = FamilySourceWith(TerminalFamilySource());
  static const CommonDialog common{&source, &g_tips, true};
  static const ListFamily* pages[2] = {nullptr, &AccessoryFamily(common)};
  static const ListTabs tabs{kTabs, kTabTitles, 2, pages};
  static const ListFamily family{
      .common = &common,
      .dialogName = "ListaWeidmullerData_Box",
      .columns = &g_columns,
      .widths = kWidths,
      .loadCommand = kFirstPaint,
      .worker = true,
      .runBegin = RunBegin,
      .taken = Taken,
      .reopen = Reopen,
      .resultKeep = ResultKeep,
      .runEnd = RunEnd,
      .sourceRead = SourceRead,
      .sourceEnter = SourceEnter,
      .rowCount = RowCount,
      .rowPasses = RowPasses,
      .rowCells = RowCells,
      .rowText = RowText,
      .rowLifeCycle = RowLifeCycle,
      .rowIsSelection = RowIsSelection,
      .rowTake = RowTake,
      .rowDraw = TerminalRowDraw,
      .init = Init,
      .loadBegin = LoadBegin,
      .loadEnd = LoadEnd,
      .presetLast = PresetLast,
      .presetMarked = PresetMarked,
      .drawItem = DrawItem,
      .notify = ManufacturerTabTip,
      .command = Command,
      .doubleClick = DoubleClick,
      .pageName = "ListaWeidTerminal_Box",
      .listControl = kPageList,
      .tabs = &tabs,
      .firstField = kSourceShown,
      .layoutIni = terminalcatalogue::kTerminalIni,
      // The tabs' tips and the help name the maker of the source chosen.
      .sourceChanged = ManufacturerMakerRead,
  };
  pages[0] = &family;
  return family;
}

}  // namespace

int32_t TerminalListSlotMaker(int32_t index) {
  const ListSource& source = ListSlotAt(index).source;
  return source.state == kStateManufacturer ? MakerNumberOfName(source.label) : -1;
}

void TerminalListOnlineShow(HWND page, int32_t maker, const char* code) {
  std::string caption = cp1250::FromUtf8(" Az 'OnLine' gyártói adatlap megtekintése:");
  const std::string address = MakerOnlineAddress(maker, code);
  if (!address.empty()) caption += " " + (address.size() > 48 ? address.substr(0, 45) + "..." : address);
  SetDlgItemTextA(page, kOnline, caption.c_str());
}

bool TerminalListChosenCommand(HWND dialog, int id, const TerminalSelectionRecord& chosen) {
  const bool any = ListChosenSource() >= 0 && chosen.code >= 1;
  switch (id) {
    case kIdCost: CostDataShow(dialog, 3, chosen.code, 1); return true;
    case kOnline:
      if (any) MakerOnlinePageOpen(dialog, TerminalListSlotMaker(ListChosenSource()), chosen.codeName);
      else MessageBeep(0);
      return true;
    case kPicture:
      if (any)
        terminalcatalogue::TerminalPictureShow(dialog, Text(chosen.typeName, kTerminalNameSize).c_str(),
                            Text(chosen.codeName, kTerminalNameSize).c_str(),
                            ListSlotAt(ListChosenSource()).source.unit, chosen.code);
      else
        MessageBeep(0);
      return true;
  }
  return false;
}

bool TerminalListLoading() { return ListLoading(); }

void TerminalListMakerTake(int32_t index) {
  ManufacturerTerminalRun& m = ManufacturerTerminals();
  const ListSource& source = ListSlotAt(index).source;
  m.maker = source.state == kStateManufacturer ? MakerNumberOfName(source.label) : 0;
  m.makerLevel = m.maker >= 1 && m.maker <= kMakerChecked ? GetTerminalManufacturerNumber(source.unit, nullptr) : 0;
}

void TerminalListHelpShow(HWND dialog) {
  const ManufacturerTerminalRun& m = ManufacturerTerminals();
  const int32_t topic = ManufacturerHelpTopic(ListTab(), m.maker, m.makerLevel);
  HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}
void TerminalLoadStart(HWND dialog) { ListRowsLoad(dialog); }

void TerminalMainControlsEnable(HWND dialog, bool on) {
  const Run& r = Selection().run;
  for (int id : {kIdSourceCombo, kIdTreeMode, kIdListMode, kIdSettings})
    EnableWindow(GetDlgItem(dialog, static_cast<int>(id)), on);
  const bool presets = on && !(r.flags & kFlagSourceFixed);
  EnableWindow(GetDlgItem(dialog, kIdPresetLast), presets);
  EnableWindow(GetDlgItem(dialog, kIdPresetMarked), presets && r.presetItem > 0);
  if (on) {
    SourceComboFill(dialog, kKindTerminals);
    SelectionRadiosInit(dialog, kKindTerminals, r.presetItem);
    ManufacturerButtonEnable(dialog);
  }
}

void TerminalControlsEnable(HWND dialog, bool on) {
  const TerminalListFilters& f = L().filters;
  const HWND page = ListPage(dialog);
  TerminalMainControlsEnable(dialog, on);
  for (int id : {kTypeCheck, kRailCheck, kCodeCheck, kBreakableCheck, kShortCircuitCheck, kLamellaCheck,
                 kBusRailCheck, kMultiLevelCheck, kOpticalCheck})
    EnableWindow(GetDlgItem(page, id), on);
  EnableWindow(GetDlgItem(page, kTypeEdit), on && f.typeOn);
  EnableWindow(GetDlgItem(page, kRailCombo), on && f.rail > 0);
  EnableWindow(GetDlgItem(page, kCodeEdit), on && f.codeOn);
  if (on) return;
  // OK comes back only with a chosen row.
  DetailsClear(dialog);
  DetailsEnable(dialog, false, false);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), FALSE);
}

bool TerminalListBuild(int32_t unit, std::vector<TerminalListItem>* rows) {
  rows->clear();
  const Ell* ell = Selection().ell;
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  std::vector<TerminalListEntry> kinds(kTerminalMostKinds), types(kTerminalMostKinds), codes(kTerminalMostCodes);
  const int32_t kindCount = TerminalListRead(unit, 0, 1, kinds.data(), kTerminalMostKinds, false);
  for (int32_t k = 0; k < kindCount; ++k) {
    if (kinds[k].element < 1) continue;
    if (!running()) return false;
    TerminalListItem kindRow;
    kindRow.kind = kinds[k].element;
    ListTextSet(kindRow.kindName, kTerminalNameSize, kinds[k].name);
    const int32_t typeCount = TerminalListRead(unit, 1, kindRow.kind, types.data(), kTerminalMostKinds, false);
    if (typeCount == 0) rows->push_back(kindRow);
    for (int32_t t = 0; t < typeCount; ++t) {
      if (types[t].element < 1) continue;
      if (!running()) return false;
      TerminalListItem typeRow = kindRow;
      typeRow.type = types[t].element;
      ListTextSet(typeRow.typeName, kTerminalNameSize, types[t].name);
      TerminalTypeDataLoad(unit, typeRow.type, &typeRow.typeData);
      const int32_t codeCount = TerminalListRead(unit, 2, typeRow.type, codes.data(), kTerminalMostCodes, true);
      if (codeCount == 0) rows->push_back(typeRow);
      for (int32_t c = 0; c < codeCount; ++c) {
        if (codes[c].element < 1) continue;
        TerminalListItem codeRow = typeRow;
        codeRow.code = codes[c].element;
        ListTextSet(codeRow.codeName, kTerminalNameSize, codes[c].name);
        int length = 0;
        if (DataBaseSegmensRead(unit, 3, codeRow.code, 4, codeRow.codeData, kTerminalCodeDataSize, &length) < 0)
          std::memset(codeRow.codeData, 0, sizeof codeRow.codeData);
        std::strcpy(codeRow.material, "?");
        SegmentText15Read(unit, 3, codeRow.code, codeRow.material, nullptr);
        rows->push_back(codeRow);
      }
    }
  }
  return true;
}

bool TerminalRowPasses(const TerminalListItem& row, const TerminalListFilters& f, bool caseExact) {
  auto contains = [caseExact](const char* field, const char* pattern) {
    return ListFieldContains(field, kTerminalNameSize, pattern, caseExact);
  };
  if (f.typeOn && f.type[0] && (row.type < 1 || !contains(row.typeName, f.type))) return false;
  if (f.codeOn && f.code[0] && (row.code < 1 || !contains(row.codeName, f.code))) return false;
  const bool anyTypeFilter =
      f.rail > 0 || f.breakable || f.shortCircuiter || f.lamella || f.busRail || f.multiLevel || f.optical;
  if (!anyTypeFilter) return true;
  if (row.type < 1) return false;
  const TerminalTypeData& d = row.typeData;
  if ((f.rail == 1 || f.rail == 2) && d.rail != f.rail) return false;
  const std::pair<bool, int32_t> bits[] = {{f.breakable, kFunctionBreakable},
                                           {f.shortCircuiter, kFunctionShortCircuit},
                                           {f.lamella, kFunctionLamella},
                                           {f.busRail, kFunctionBusRail}};
  for (const auto& [on, bit] : bits)
    if (on && !(d.functions & bit)) return false;
  if (f.multiLevel && d.levels[0] <= 1) return false;
  if (f.optical && IsOpticalJack(JackOf(d)) == 0) return false;
  return true;
}

int TerminalRowCells(const TerminalListItem& row) { return row.type < 1 ? 2 : row.code < 1 ? 10 : 14; }

std::string TerminalRailText(const TerminalTypeData& d) {
  std::string text = "-";
  if (d.maker == 3 && d.rail == 2) text = "NS 35";
  else if (d.maker != 3 && d.rail == 1) text = "TS 32";
  else if (d.maker != 3 && d.rail == 2) text = "TS 35";
  if (d.functions & kFunctionBreakable) text += "-";
  return text;
}

std::string TerminalRowText(const TerminalListItem& row, int cell) {
  const TerminalTypeData& d = row.typeData;
  switch (cell) {
    case 1: return Text(row.kindName, kTerminalNameSize);
    case 2: return Text(row.typeName, kTerminalNameSize);
    case 3: return TerminalRailText(d);
    case 4: return Text(d.nominalCurrent, sizeof d.nominalCurrent);
    case 5: return Text(d.nominalVoltage, sizeof d.nominalVoltage);
    case 6: return Text(d.crossSection, sizeof d.crossSection);
    case 7:
    case 8:
    case 9: {
      char size[32];
      FormatNumberSafe(size, "%6.2f", SizeOf(d, cell - 7));
      return size;
    }
    case 10: return Text(row.codeName, kTerminalNameSize);
    case 11: return Text(row.codeData, 24);
    case 12: return Text(row.codeData + 24, 24);
    case 13: return Text(row.codeData + 48, kTerminalCodeLifeCycleAt - 48);
  }
  return "-?";
}

TerminalSelectionRecord ListRowSelection(TerminalSelectionRecord s, int16_t kind, const char* kindName, int16_t second,
                                         const char* secondName, int16_t third, const char* thirdName) {
  s.kind = kind;
  ListTextSet(s.kindName, kTerminalNameSize, kindName);
  if (second >= 1) {
    s.type = second;
    ListTextSet(s.typeName, kTerminalNameSize, secondName);
  }
  if (third >= 1) {
    s.code = third;
    ListTextSet(s.codeName, kTerminalNameSize, thirdName);
  }
  s.changed = 1;
  return s;
}

INT_PTR TerminalListSelect(HWND owner) { return AllSourcesListRun(owner, Family()); }

}  // namespace catpicker
