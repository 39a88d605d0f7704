// The logical-node table over the field's pages: the rows collected from the
// device-function elements and the tables already placed, the old tables deleted from
// the marked pages, the placement after the dialog, and the command 14641.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "base_utils.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "logicalnodes/logical_node_table.h"
#include "message_box.h"
#include "output_targets.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "logicalnodes/table_kit.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr int32_t kDeviceElementType = 641000, kFreeElementType = 641010;
constexpr int32_t kMarkBit = 1;
// The prompt of the point step: the graphic base's request for an insertion point, as
// the other tables of the module library ask for theirs (the module's own string 27 is a
// field state name of the library's texts).
constexpr int32_t kPointPrompt = 27;
constexpr int32_t kPlaceQuestion = 1551, kPageLabel = 448;
constexpr int32_t kQuestionIcon = 32, kStopIcon = 16, kYesNo = 4, kOneButton = 0;
constexpr char kDialogName[] = "IEC_61850_Table";

bool IsTable(int32_t address) {
  if (!DbElemReadAt(address)) return false;
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  return std::strcmp(name, kLogicalNodeTableName) == 0;
}

void TableFound(int32_t pageIndex, int32_t address) {
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  LogicalNodeTableFound& t = run.table;
  PageMemory().pages[pageIndex].selection |= kMarkBit;
  t.markedPages = true;
  if (t.found) return;
  t.found = true;
  t.page = pageIndex + 1;
  set_record_adress(address);
  t.layer = get_record_layer();
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  t.point[0] = reference[0];
  t.point[1] = reference[1];
  t.angle = reference[2];
  LogicalNodeTableSettings& settings = LogicalNodeTableState();
  LnodeTableAtribb stored{};
  t.stored = JellOlvAdat_Nev(kLogicalNodeTableSettingsItem, reinterpret_cast<uint8_t*>(&stored), sizeof stored) ==
                     static_cast<int32_t>(sizeof stored)
                 ? stored
                 : settings.current;
  settings.individual = t.stored;
  std::vector<uint8_t> data(kLogicalNodeTableDataBytes);
  const int32_t length = JellOlvAdat_Nev(kLogicalNodeTableDataItem, data.data(), kLogicalNodeTableDataBytes);
  t.storedData = LnodeTableData{};
  int32_t count = 0;
  if (length >= static_cast<int32_t>(sizeof count)) std::memcpy(&count, data.data(), sizeof count);
  // A count its rows do not follow is no count.
  const int32_t whole = (length - static_cast<int32_t>(sizeof count)) / static_cast<int32_t>(sizeof(LogicalNodeTableEntry));
  if (count >= 0 && count <= kLogicalNodeTableMostEntries && count <= whole) {
    t.storedData.count = count;
    std::memcpy(t.storedData.entries, data.data() + sizeof count, sizeof(LogicalNodeTableEntry) * static_cast<size_t>(count));
  } else {
    t.storedData.count = -1;
  }
}

bool SameFunction(const LogicalNodeTableEntry& e, const FunctionTypeEntry& f) {
  return std::strncmp(e.ANSICode, f.ANSICode, sizeof e.ANSICode) == 0 &&
         std::strncmp(e.ANSIText, f.ANSIText, sizeof e.ANSIText) == 0;
}

// The element's functions not yet collected appended; false, after a beep, when the
// rows are full.
bool FunctionsCollect(HWND dialog) {
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  const PlanwiseFunctionState& s = PlanwiseFunctions();
  const int32_t types = s.data.typeCount;
  for (int32_t i = 0; i < types && i < kFunctionListLimit; ++i) {
    const FunctionTypeEntry& f = s.device.entries[i];
    bool known = false;
    for (int32_t k = 0; k < run.data.count && !known; ++k) known = SameFunction(run.data.entries[k], f);
    if (known) continue;
    if (run.data.count >= kLogicalNodeTableMostEntries) {
      MessageBeep(MB_OK);
      return false;
    }
    LogicalNodeTableEntry& e = run.data.entries[run.data.count++];
    std::memcpy(&e, &f, sizeof e);
    e.ANSICode[sizeof e.ANSICode - 1] = e.ANSIText[sizeof e.ANSIText - 1] = 0;
    e.Text[sizeof e.Text - 1] = e.IEClNode[sizeof e.IEClNode - 1] = 0;
    if (dialog) EditAppendLine(dialog, 0, (RecordTextOf(e.ANSICode) + ", ").c_str());
  }
  return true;
}

std::string ElectricalText(int32_t id) {
  char text[256] = {};
  ElSysString(id, text, sizeof text);
  return text;
}

void PlacementStepStart();

// The placed table tested; a problem asks whether to place it again.
void PlacementChecked() {
  const int32_t page = CurrentFieldState().pageNumber;
  const int32_t problem = BlockPlacementCheck(kLogicalNodeTableType, page);
  if (problem == kBlockCovered || problem == kBlockOffSheet) {
    const std::string text = ElectricalText(problem) + "\n" + ElectricalText(kPlaceQuestion);
    if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), kQuestionIcon, kYesNo) ==
        IDYES) {
      LogicalNodeTablesHighlight(true);
      BuildLogicalNodeTable();
      PlacementStepStart();
      return;
    }
  }
  EnabledToolBarAll();
  PageMemoryFree();
}

void PlacementStepStart() {
  ProcessClear();
  ProcessParam(1);
  PressedToolBar(kLogicalNodeTableCommand);
  ProcessItem(Point, rubber_paste_draw, kPointPrompt, nullptr, 0);
  ProcessItem(LogicalNodeTablePlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// Placement style 0 with a table found: the new table where the old one stood.
int32_t g_replaceProblem = 0;

void ReplaceOnPage(int32_t pageIndex, int32_t) {
  const LogicalNodeTableFound& t = LogicalNodeTableLastRun().table;
  if (pageIndex + 1 != t.page) return;
  PlaceLogicalNodeTable(t.layer, t.point[0], t.point[1], t.angle, false);
  g_replaceProblem = BlockPlacementCheck(kLogicalNodeTableType, t.page);
  PageNumberRegister(t.page);
}

void TableReplace() {
  const LogicalNodeTableFound t = LogicalNodeTableLastRun().table;
  PagesForEach(ModuleMainWindow(), DeletePageLogicalNodeTables, kMarkBit);
  BuildLogicalNodeTable();
  const int32_t current = CurrentFieldState().pageNumber;
  if (t.page == current) {
    PlaceLogicalNodeTable(t.layer, t.point[0], t.point[1], t.angle, true);
    CurrentFieldState().changed = 1;
    g_replaceProblem = BlockPlacementCheck(kLogicalNodeTableType, current);
  } else {
    g_replaceProblem = 0;
    PageMemory().pages[t.page - 1].selection |= kMarkBit;
    PagesForEach(ModuleMainWindow(), ReplaceOnPage, kMarkBit);
    PageMemory().pages[t.page - 1].selection &= ~kMarkBit;
  }
  if (g_replaceProblem == kBlockCovered || g_replaceProblem == kBlockOffSheet) {
    char where[256];
    std::snprintf(where, sizeof where, "\n%s %i. X=%.1f Y=%.1f", ElectricalText(kPageLabel).c_str(), t.page,
                  t.point[0], t.point[1]);
    const std::string text = ElectricalText(g_replaceProblem) + where;
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), kStopIcon, kOneButton);
  }
  EnabledToolBarAll();
  PageMemoryFree();
}

}  // namespace

LogicalNodeTableRun& LogicalNodeTableLastRun() {
  static LogicalNodeTableRun run;
  return run;
}

void CollectPageLogicalNodes(HWND dialog, void*, int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= kPageMemoryPages) return;
  for (const TableGroupStart& g : TableGroupsOfTypes({kLogicalNodeTableType, kDeviceElementType, kFreeElementType})) {
    if (g.graphicType == kLogicalNodeTableType) {
      if (IsTable(g.address)) TableFound(pageIndex, g.address);
      continue;
    }
    if (!DbElemReadAt(g.address) || !LoadPlanwiseFunctionTypes()) continue;
    // Full rows skip the rest of the page.
    if (!FunctionsCollect(dialog)) return;
  }
}

bool CollectLogicalNodes(HWND dialog) {
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  run.data = LnodeTableData{};
  run.table = LogicalNodeTableFound{};
  PageSelectionClear();
  if (PageMemoryInit(dialog, 0, CollectPageLogicalNodes, nullptr) != 0) return false;
  run.table.sameData = run.table.found && run.table.storedData.count == run.data.count;
  return true;
}

void DeletePageLogicalNodeTables(int32_t pageIndex, int32_t) {
  const int32_t page = pageIndex + 1;
  const bool current = page == CurrentFieldState().pageNumber;
  std::vector<TableMember> members;
  if (TableGroupMembers(kLogicalNodeTableType, members) > 0) {
    if (current) {
      CommandTypeChange();
      set_draw_maszk(1);
      ScreenON();
      // The later groups first, so that the addresses of the earlier ones stay valid.
      const std::vector<int32_t> tables = TableGroupsOfType(kLogicalNodeTableType);
      for (auto t = tables.rbegin(); t != tables.rend(); ++t) {
        set_record_adress(*t);
        DelNextDataBase(1);
      }
      ScreenOFF();
      CurrentFieldState().changed = 1;
    } else {
      for (const TableMember& m : members) set_record_sign(0, m.address);
      PageNumberRegister(page);
    }
  }
  if (pageIndex >= 0 && pageIndex < kPageMemoryPages) PageMemory().pages[pageIndex].selection &= ~kMarkBit;
}

void LogicalNodeTablesHighlight(bool on) { TableGroupsHighlight(kLogicalNodeTableType, on); }

int32_t LogicalNodeTablePlaceStep() {
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  if (!entered) {
    EnabledToolBarAll();
    PageMemoryFree();
    return 0;
  }
  PressedToolBar(kLogicalNodeTableCommand);
  PagesForEach(ModuleMainWindow(), DeletePageLogicalNodeTables, kMarkBit);
  PlaceLogicalNodeTable(GetWriteLayer(), point[0], point[1], 0.0, true);
  CurrentFieldState().changed = 1;
  PageMemory().pages[CurrentFieldState().pageNumber - 1].selection |= kMarkBit;
  PlacementChecked();
  return 1;
}

void LogicalNodeTableCommand() {
  PressedToolBar(kLogicalNodeTableCommand);
  PageMemoryFree();
  LoadLogicalNodeTableSettings();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), kDialogName, ModuleMainWindow(), LogicalNodeTableDlgProc, 0);
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  if (result != 1) {
    EnabledToolBarAll();
    PageMemoryFree();
    if (run.table.found && run.table.page == CurrentFieldState().pageNumber) LogicalNodeTablesHighlight(false);
    return;
  }
  if (LogicalNodeTableState().placeStyle == 0 && run.table.found) {
    TableReplace();
    return;
  }
  BuildLogicalNodeTable();
  PlacementStepStart();
}

}  // namespace logicalnodes
