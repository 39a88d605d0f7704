// The list worker of the database lists.
#include "jobs/list_worker.h"
#include "lists/maker_terminal_lists.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "jobs/dbf_element_lists.h"
#include "drawn/drawn_list_pages.h"
#include "drawn/drawn_device_cells.h"
#include "drawn/drawn_list_steps.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "pages/list_page_moves.h"
#include "pages/list_page_store.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "message_box.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "base/rowlister_module_state.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "lists/text_list_pages.h"
#include "lists/text_list_steps.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStoppedMessage = 142;
constexpr int32_t kPageNotStored = 1235;
constexpr int32_t kLogTitle = 154;
constexpr int32_t kLogStartText = 153;
constexpr int kHideOwnerWord = 70;
constexpr int kShowPagesWord = 54;
constexpr int kShowTextsWord = 58;

// The groups of the lists and whether each is available from the source.
enum Group { kLogical, kSingleLine, kPlaces, kCabinetsGroup, kDevicesGroup, kCablesGroup, kTerminalsGroup, kMaterialsGroup };

struct ListOfRun {
  int32_t kind;
  size_t choice;  // offset of the choice word in the list settings
  Group group;
};
constexpr ListOfRun kLists[] = {
    {2, 26, kLogical},        {3, 30, kLogical},       {4, 34, kSingleLine},    {5, 38, kPlaces},
    {6, 42, kCabinetsGroup},  {7, 46, kDevicesGroup},  {8, 50, kDevicesGroup},  {9, 58, kCablesGroup},
    {10, 66, kTerminalsGroup}, {11, 74, kMaterialsGroup}, {12, 54, kDevicesGroup}, {13, 62, kCablesGroup},
    {14, 70, kTerminalsGroup}, {15, 78, kMaterialsGroup}, {16, 663, kDevicesGroup}, {17, 667, kCablesGroup},
    {18, 671, kTerminalsGroup}, {19, 675, kMaterialsGroup}, {20, 679, kCabinetsGroup}, {21, 691, kCabinetsGroup},
};

const ListOfRun* ListOf(int32_t kind) {
  for (const ListOfRun& l : kLists)
    if (l.kind == kind) return &l;
  return nullptr;
}

bool GroupAvailable(Group g) {
  if (ListSourceKind() != kListSourceQualified) return true;
  const int32_t* units = ManufacturerUnits();
  switch (g) {
    case kLogical:
    case kSingleLine: return units[0] > 0;
    case kPlaces: return units[1] > 16;
    case kCabinetsGroup: return units[2] > 16;
    case kDevicesGroup: return units[3] > 16;
    case kCablesGroup: return units[4] > 16;
    case kTerminalsGroup: return units[5] > 16;
    default: return units[6] > 16;
  }
}

int32_t ChoiceWord(size_t offset) {
  int32_t value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&ListSettings()) + offset, sizeof value);
  return value;
}

bool Due(int32_t kind) { return ListDue(kind, ListRun().kind); }

bool AnyDue(std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (Due(k)) return true;
  return false;
}

bool Stopped() { return !WorkerKeepRunning(); }

// The paste scale held at 1 over a run, given back at its end.
PasteScaleKept g_scale;

void ScaleSave() { g_scale.Hold(1.0); }

void ScaleRestore() { g_scale.GiveBack(); }

std::string Module(int32_t id, const char* fallback) {
  return ModuleString(id, cp1250::FromUtf8(fallback).c_str(), 256);
}

std::string Electrical(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

std::string ErrorLogPath() {
  return ListFolder(ListUnit().dataFolder) + "\\" + ListSettings().errorListName + ".txt";
}

DWORD Stop() {
  ErrorListAddMessage(kStoppedMessage, -1, -1, -1);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  RowlisterBusy() = 0;
  RowlisterModule().pageDisplay = 1;
  ScaleRestore();
  {
    SegbaseGuard sequence;
    PageTitlesLoad();
  }
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// The drawn lists' pages on screen again: the group the settings show, on the page the
// run started from.
void DrawnPagesShow(int page) {
  RowlisterModule().pageDisplay = 1;
  FieldStateRecord& state = CurrentFieldState();
  state.subNumber = ListSettings().shownDrawnList;
  state.pageNumber = static_cast<int16_t>(page);
  state.pageKind = static_cast<uint8_t>(kListPageKind);
  // No Segbase lock around it: the page is also redrawn, and the lock is never held
  // across window calls.
  ListPagesShow();
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->MainWindowHandle) InvalidateRect(host->MainWindowHandle, &host->WorkAreaRect, TRUE);
}

// The counting pass: each group's catalogue walked once when one of its lists is due,
// a catalogue's items (the cabinets' too, whose every list advances the bar once per
// cabinet) added once for every due list of its group, a symbol group's once.
int CountingPass() {
  struct Counted {
    std::initializer_list<int32_t> kinds;
    void (*walk)();
    bool symbols = true;
  };
  static const Counted kGroups[] = {
      {{2}, [] { SymbolDatabaseWalk(kWalkFrames, "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 3, 2, nullptr); }},
      {{4}, [] { SymbolDatabaseWalk(kWalkSingleLine, "Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4", 5, 1, nullptr); }},
      {{5}, [] { SymbolDatabaseWalk(kWalkPlaceSymbols, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 6, 1, nullptr); }},
      {{6, 20, 21}, [] { SymbolDatabaseWalk(kWalkCabinets, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 7, 1, nullptr); }, false},
      {{7, 8, 12, 16}, [] { DeviceCatalogueWalk(nullptr); }, false},
      {{9, 13, 17}, [] { CableCatalogueWalk(nullptr); }, false},
      {{10, 14, 18}, [] { TerminalCatalogueWalk(nullptr); }, false},
      {{11, 15, 19}, [] { MaterialCatalogueWalk(nullptr); }, false},
  };
  if (Due(kListCircuitSymbols)) CircuitSymbolListCount();
  for (const Counted& g : kGroups) {
    int due = 0;
    for (int32_t k : g.kinds) due += Due(k) ? 1 : 0;
    if (due > 0) {
      g.walk();
      // A symbol group has one list; the cabinets' drawn, cost and dBASE lists each
      // advance the bar once per cabinet.
      Worker().total += CatalogueWalk().itemCount * (g.symbols ? 1 : due);
    }
    if (Stopped()) return 1;
  }
  return 0;
}

struct Step {
  int32_t kind;
  void (*run)();
};

int WritingPass() {
  static const Step kSteps[] = {
      {2, FrameListStep},                     {3, CircuitSymbolListRun},
      {4, SingleLineSymbolListStep},          {5, LayoutSymbolListStep},
      {6, CabinetListStep},   {7, DeviceListStep},
      {8, WriteDeviceElementList},            {9, WriteCableElementList},
      {10, WriteTerminalElementList},         {11, WriteMaterialElementList},
      {12, WriteDeviceCostList},              {13, WriteCableCostList},
      {14, WriteTerminalCostList},            {15, WriteMaterialCostList},
      {20, WriteCabinetCostList},
  };
  for (const Step& s : kSteps) {
    if (!Due(s.kind)) continue;
    s.run();
    if (Stopped()) return 1;
  }
  return 0;
}

int DbfPass() {
  if (!AnyDue({16, 17, 18, 19, 21})) return 0;
  // The run converts its texts while the switch is on and the add-on takes the table; a
  // missing library or entry tells so once and the lists go unconverted.
  docoutput::DbaseTextConvertState& convert = docoutput::DbaseTextConvert();
  convert.working = convert.konvertIs;
  ListRun().conversion = convert.working && docoutput::DbaseConvertOpen() ? 1 : 0;
  int result = 0;
  for (int32_t kind : {16, 17, 18, 19, 21}) {
    if (!Due(kind)) continue;
    WriteDbfList(kind);
    if (Stopped()) {
      result = 1;
      break;
    }
  }
  if (convert.konvertIs) docoutput::DbaseConvertClose();
  return result;
}

void ResultShow() {
  HWND dialog = Worker().progressDialog;
  const int32_t errors = ErrorLog().errorCount;
  if (dialog) {
    SetDlgItemTextA(dialog, kProgressInfoItem, Electrical(151, "Az adatbázis-listák elkészültek.").c_str());
    char line[300];
    std::snprintf(line, sizeof line, "%s  %i.", Electrical(152, "Hibák száma:").c_str(), errors);
    SetDlgItemTextA(dialog, kProgressStatusItem, line);
    SetDlgItemTextA(dialog, IDCANCEL, Electrical(153, "Bezárás").c_str());
  }
  // The progress dialog's line is too narrow for a path: the status line, where a print
  // says where it went, names the folder of the written lists on this computer.
  WrittenFileShow("Az adatbázis-listák helye: "_cp, ListFolder(ListUnit().dataFolder));
  if (!ListRun().sound) return;
  const ApplDllVezMu* host = ModuleHost();
  const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\" +
                           (errors > 0 ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONEXCLAMATION);
}

}  // namespace

ListRunState& ListRun() {
  static ListRunState state;
  return state;
}

bool ListDue(int32_t kind, int32_t runKind) {
  const ListOfRun* list = ListOf(kind);
  if (!list) return false;
  const bool available = GroupAvailable(list->group);
  // The terminal cost list needs its catalogue even when asked for alone.
  if (kind == kListTerminalCosts && !available) return false;
  if (runKind == kind) return true;
  return runKind == kListRunAll && available && ChoiceWord(list->choice) != 0;
}

DWORD WINAPI DataListThread(LPVOID) {
  ListRunState& run = ListRun();
  // The page on screen is stored first: the drawn lists write over the list pages, and
  // the run shows this page again when it ends.
  run.pageAtStart = CurrentFieldState().pageNumber;
  PageSaveWithProgress(run.pageAtStart, 1);
  // A written page is no longer marked changed. One that stays so is only in the
  // window, which the drawn lists' pages replace at the end: those lists wait.
  const RecordBufferDesc* drawing = DrawingDataAdress(1);
  if (AnyDue({2, 3, 4, 5, 6, 7}) && drawing && drawing->position && drawing->position->changed) {
    rowlister::PageNotStoredTell(Worker().progressDialog, kPageNotStored, run.pageAtStart);
    return Stop();
  }
  RowlisterBusy() = 1;
  RowlisterModule().pageDisplay = 0;
  Worker().total = 0;
  Worker().count = 0;
  ScaleSave();
  const std::string title = Module(kLogTitle, "Adatbázis-listák készítése");
  if (WriteErrorLogHeader(Worker().progressDialog, kLogKindFullPathBare, ErrorLogPath().c_str(), title.c_str()) != 0)
    return Stop();
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  HibaNaplo(0, Module(kLogStartText, "Listák készítése a kiválasztott adatbázisból").c_str());
  LoadListHeaderTexts();
  materialsedit::ListTextsLoad();
  LoadListLabels();
  const bool ended = CountingPass() || WritingPass() || DbfPass();
  // The manufacturer's accessories and function lists live from the counting pass to
  // the run's end.
  if (AnyDue({10, 14, 18})) ClearManufacturerCatalogue();
  if (ended) return Stop();
  ErrorLogClose();
  DataBaseSetErrorMapping(nullptr);
  if (AnyDue({2, 3, 4, 5, 6, 7})) DrawnPagesShow(run.pageAtStart);
  ResultShow();
  ScaleRestore();
  RowlisterBusy() = 0;
  Worker().busy = 0;
  return 0;
}

void ListRunCommand(int32_t kind) {
  // A request while a run works only beeps: the running one reads the kind and the
  // keep-running word between its steps, so neither is touched before this test.
  if (RowlisterBusy() != 0 || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  ListRunState& run = ListRun();
  run.kind = kind;
  WorkerKeepRunningSet(0);
  ListSettingsRecord& s = ListSettings();
  Worker().savedPosition = POINT{s.generationDialogX, s.generationDialogY};
  Worker().moved = 0;
  const int32_t pages = ProgressSettingsWord(kShowPagesWord), texts = ProgressSettingsWord(kShowTextsWord);
  ProgressOptionSet(kOptionShowPages, pages);
  ProgressOptionSet(kOptionShowTexts, texts);
  HWND owner = run.owner ? run.owner : ModuleMainWindow();
  const bool hide = run.owner && ProgressSettingsWord(kHideOwnerWord) != 0;
  if (hide) ShowWindow(run.owner, SW_HIDE);
  PageJobRun(owner, "Diradar", DataListThread, PageProgressDlgProc);
  if (hide) ShowWindow(run.owner, SW_SHOW);
  if (Worker().moved) {
    s.generationDialogX = Worker().savedPosition.x;
    s.generationDialogY = Worker().savedPosition.y;
    s.changed = kListSettingsChanged;
  }
  ProgressSettingsWordSet(kShowPagesWord, ProgressOption(kOptionShowPages));
  ProgressSettingsWordSet(kShowTextsWord, ProgressOption(kOptionShowTexts));
}
