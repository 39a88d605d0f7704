// The evaluation run of the single-line pages: the drawing kept aside, every page loaded
// into a block of its own and evaluated, the drawing put back; then the completion of
// the node list (names, voltage levels, numbers, terminal links and order) and, with the
// Draw setting, the markers and node labels written onto layer 3 of the pages.
#include "stationbus/evaluation_run.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "stationbus/check_log.h"
#include "stationbus/single_line_log.h"
#include "stationbus/single_line_page.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "iec/voltage_levels.h"
#include "moduleentry/project_open.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "stationbus/topology_lists.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int32_t kRunPages = 512;
constexpr int32_t kRunBlockBytes = 2048000;
constexpr int32_t kSinglePageKind = 6;
constexpr int32_t kPlanPageKind = 12;
constexpr int32_t kSymbolUnit = 5;
constexpr int32_t kSymbolDatabaseKind = 3;
constexpr char kSymbolIdentification[] = "SingleSymbolData for TarvoCAD VOLMARK V8.4";
constexpr int32_t kQualifiedSingleLineKind = 1;

QualifiedDatabaseEntry* QualifiedSingleLineEntry() {
  const Ell* ell = ModuleEll();
  auto* table = ell ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
  return table ? &table->Symbol[kQualifiedSingleLineKind] : nullptr;
}

// The qualified single-line database opened for the run, quietly (a missing one leaves
// its devices to the symbol check's message); true when the run opened it and is to
// close it again, false when it was open already or does not open.
bool QualifiedSingleLineSymbolsOpen() {
  const QualifiedDatabaseEntry* entry = QualifiedSingleLineEntry();
  if (!entry) return false;
  if (entry->InUse && entry->Unit > 16) return false;
  return OpenQualifiedDataBase_Symbol(nullptr, kQualifiedSingleLineKind) > 0;
}
constexpr int32_t kEvaluationLayer = 3;
constexpr int32_t kLoadingPage = 0x10;     // the host's system option word: no screen while a page loads
constexpr int32_t kDifferenceSwitch = 0x80;  // its difference word, with the difference display
constexpr int32_t kDifferenceQuery = 4;
constexpr int32_t kContinuationLine = -1024;
constexpr int32_t kLocationKind = 3;
constexpr uint8_t kNoLevel = 255;
constexpr uint8_t kNoGroup = 255;
// Module messages of the run.
constexpr int32_t kSymbolDatabaseClosed = 2006, kBusbarWithoutLevel = 2041, kFieldWithoutLevel = 2042;
constexpr int32_t kElementWithoutTerminal = 2045;
// The shell's busbar and page labels of the log lines.
constexpr int32_t kShellBusbarLabel = 340, kShellPageLabel = 20623;

// One memory block with a draw memory of its own (the title block blocks).
struct BlockWithDraw {
  RecordBufferDesc block{};
  HGLOBAL drawHandle = nullptr;
  void* draw = nullptr;
};

struct EvaluationRunState {
  int32_t pageCount = 0;
  RecordBufferDesc pages[kRunPages]{};
  DrawingDataPage pageRecords[kRunPages]{};
  std::vector<DrawingSettings> pageSettings;   // with the Draw setting, one a page
  BlockWithDraw titleBlocks[2];
};
EvaluationRunState& Run() {
  static EvaluationRunState state;
  return state;
}

ApplDllVezMu* Host() { return ModuleHost(); }

bool Held(const RecordBufferDesc& desc) { return desc.data != nullptr || desc.memoryHandle != nullptr; }

void BlockRelease(RecordBufferDesc& desc) {
  if (Held(desc)) UnLockPageMemoryAll(&desc);
  desc = RecordBufferDesc{};
}

void DrawRelease(HGLOBAL& handle, void*& pointer) {
  if (handle != nullptr || pointer != nullptr) UnLockDrawMemory(&handle, &pointer);
  handle = nullptr;
  pointer = nullptr;
}

// A title block block of the run with its draw memory, which starts as the drawing's own
// settings and keeps those the variant's title block brings.
bool TitleBlockTake(BlockWithDraw& emb, int variant) {
  if (LockPageMemoryAll(&emb.block, "SinglPageEmb", variant, kRunBlockBytes, 0) != 0) return false;
  if (LockDrawMemory(&emb.drawHandle, &emb.draw) != 0) return false;
  if (const ApplDllVezMu* host = Host(); host && host->DrawingSettingsRecord)
    std::memcpy(emb.draw, host->DrawingSettingsRecord, sizeof(DrawingSettings));
  return true;
}

// The drawing as the run found it, put back at its end.
struct KeptDrawing {
  RecordBufferDesc general{};
  HGLOBAL drawHandle = nullptr;
  void* draw = nullptr;
  DrawingDataPage pageRecord{};
  bool havePageRecord = false;
  RecordBufferDesc* current = nullptr;   // the current record buffer
  RecordBufferDesc* drawing = nullptr;   // the drawing buffer
  RecordPosition position{};
  int32_t recordLength = 0;
  RecordBufferDesc stampBuffer{};
  int stampAllocated = 0;
  int16_t pageNumber = 0;
  int16_t pageKind = 0;
  PageListState* list = nullptr;
  PageStoreSelector selector{};
  int16_t counts[kPageKinds]{};
  int kindIndex = 0, currentCount = 0, firstPage = 0;
};

RecordBufferDesc* DrawingBufferOf() {
  RecordBufferDesc* current = DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(current, 0);
  return drawing;
}

// The records of the drawing that lie in memory, copied into the general block.
void RecordMemoryCopy(const RecordBufferDesc* from, RecordBufferDesc* to, int32_t length) {
  if (from == nullptr || to == nullptr || from->data == nullptr || to->data == nullptr || length <= 0) return;
  const int32_t fits = std::min({length, from->memoryLimit > 0 ? from->memoryLimit : length, to->memoryCapacity,
                                 to->size > 0 ? to->size : length});
  if (fits > 0) std::memcpy(to->data, from->data, static_cast<size_t>(fits));
}

void DrawingKeep(KeptDrawing& k) {
  ApplDllVezMu* host = Host();
  if (host && host->DrawingSettingsRecord) {
    std::memcpy(k.draw, host->DrawingSettingsRecord, sizeof(DrawingSettings));
  }
  if (host && host->DrawingDataPage) {
    k.pageRecord = *static_cast<DrawingDataPage*>(host->DrawingDataPage);
    k.havePageRecord = true;
  }
  k.current = DrawingDataAdressExt(nullptr, 0);
  k.drawing = DrawingBufferOf();
  if (k.drawing && k.drawing->position) {
    k.position = *k.drawing->position;
    k.recordLength = k.position.end;
    RecordMemoryCopy(k.drawing, &k.general, k.recordLength);
  }
  k.stampBuffer = Stamp().buffer;
  k.stampAllocated = Stamp().allocated;
  FieldStateRecord& state = CurrentFieldState();
  k.pageNumber = state.pageNumber;
  k.pageKind = state.pageKind;
}

void PageCountersKeep(KeptDrawing& k) {
  PageListState& list = PageList();
  std::memcpy(k.counts, list.counts, sizeof k.counts);
  k.kindIndex = list.kindIndex;
  k.currentCount = list.currentCount;
  k.firstPage = list.firstPage;
  k.selector = CurrentPageStoreSelector();
  k.list = &list;
}

void PageCountersGiveBack(const KeptDrawing& k) {
  if (k.list == nullptr) return;
  std::memcpy(k.list->counts, k.counts, sizeof k.counts);
  k.list->kindIndex = k.kindIndex;
  k.list->currentCount = k.currentCount;
  k.list->firstPage = k.firstPage;
  CurrentPageStoreSelector() = k.selector;
}

void DrawingGiveBack(KeptDrawing& k) {
  ApplDllVezMu* host = Host();
  if (k.drawing) {
    DrawingDataAdressExt(k.drawing, 1);
    if (k.drawing->position && k.drawing->position->end == k.recordLength) {
      RecordMemoryCopy(&k.general, k.drawing, k.recordLength);
      *k.drawing->position = k.position;
    }
  }
  if (k.current) DrawingDataAdressExt(k.current, 0);
  if (host) {
    if (host->DrawingSettingsRecord && k.draw) std::memcpy(host->DrawingSettingsRecord, k.draw, sizeof(DrawingSettings));
    if (host->DrawingDataPage && k.havePageRecord) *static_cast<DrawingDataPage*>(host->DrawingDataPage) = k.pageRecord;
  }
  Stamp().buffer = k.stampBuffer;
  Stamp().allocated = k.stampAllocated;
  BlockRelease(k.general);
  DrawRelease(k.drawHandle, k.draw);
  FieldStateRecord& state = CurrentFieldState();
  state.pageKind = kPlanPageKind;
  state.pageNumber = k.pageNumber;
  StampFieldsPrepare();
  ViewSet();
  SetDrawLight();
}

DrawingSettings* CurrentSettings() {
  ApplDllVezMu* host = Host();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// The title block of the page's variant made current: its draw memory taken into the
// drawing's settings and its block the title block buffer.
void TitleBlockSelect(int page) {
  BlockWithDraw& emb = Run().titleBlocks[page == 1 ? 0 : 1];
  if (DrawingSettings* settings = CurrentSettings(); settings && emb.draw)
    std::memcpy(settings, emb.draw, sizeof(DrawingSettings));
  Stamp().buffer = emb.block;
  Stamp().allocated = Held(emb.block) ? 1 : 0;
}

// The title block's buffer and the settings it brought kept in the variant's block and
// draw memory.
void TitleBlockKeep(int page) {
  BlockWithDraw& emb = Run().titleBlocks[page == 1 ? 0 : 1];
  emb.block = Stamp().buffer;
  if (const DrawingSettings* settings = CurrentSettings(); settings && emb.draw)
    std::memcpy(emb.draw, settings, sizeof(DrawingSettings));
}

void PageLoad(int page) {
  const bool difference = ProjectServices().isDifferent(kDifferenceQuery) != 0;
  PageLoadWithOptionBits(page, kLoadingPage, difference ? kDifferenceSwitch : 0);
}

// Steps 7 and 8 of the run over the opened symbol database: 1 when every page was
// evaluated and the node list completed.
int32_t PagesEvaluate(uint8_t* marks) {
  EvaluationRunState& run = Run();
  for (int32_t i = 0; i < run.pageCount; ++i) {
    const int32_t n = i + 1;
    if (!WorkerKeepRunning()) return 0;
    if (LockPageMemoryAll(&run.pages[i], "SinglPage", n, kRunBlockBytes, 0) != 0) return 0;
    TitleBlockSelect(n);
    StampFileLoad(CurrentFieldState().pageKind, n == 1 ? 1 : 2, 1, n <= 2);
    TitleBlockKeep(n);
    DrawingDataAdressExt(&run.pages[i], 1);
    PageLoad(n);
    PageProgressAdvance(1);
    if (const ApplDllVezMu* host = Host(); host && host->DrawingDataPage)
      run.pageRecords[i] = *static_cast<const DrawingDataPage*>(host->DrawingDataPage);
    // The labels are written into the page with the settings it was loaded with, so that
    // the page is stored again with its own layers.
    if (Topology().draw && CurrentSettings()) run.pageSettings[i] = *CurrentSettings();
    if (Topology().draw) grafik_layer_clear(kEvaluationLayer, 0);
    if (!WorkerKeepRunning()) return 0;
    ListSingleLineElements(marks);
    PageProgressAdvance(2);
  }
  if (!WorkerKeepRunning()) return 0;
  ReportDevicesNotOnSingleLine(marks, kEvaluationDeviceMarks);
  FinishSingleLineEvaluation();
  Stamp().loaded = 1;
  return 1;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The field's identifier, name and second title (field index 0..254).
void FieldTexts(int field, std::string& identifier, std::string& name, std::string& title2) {
  identifier = CheckFieldIdentifier(field);
  name.clear();
  title2.clear();
  if (field < 0 || field >= kFieldSlots) return;
  const FieldTitleTable& titles = ProjectFieldTitles();
  name = Bounded(titles.title[field], sizeof titles.title[field]);
  title2 = Bounded(titles.title2[field], sizeof titles.title2[field]);
}

// A label of the shell's texts; the check log's own when the shell has none.
std::string ShellLabel(int32_t id, CheckLabel fallback) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : CheckLabelText(fallback);
}

// The module's data folder: the installation's, or a single-line utility project's
// centre folder.
std::string ModuleDataFolder() {
  char folder[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  const Ell* ell = ModuleEll();
  return ell && ell->SingleLineProjectKind > 0 ? UtilityDataFolder(folder) : std::string(folder);
}

void BusbarNodeComplete(const NodeEntry& node) {
  const BusWireRecord& wires = FieldRecords().busWires;
  const int b = node.group;
  const std::string name = Bounded(wires.name[b], sizeof wires.name[b]);
  const std::string text = Bounded(wires.text[b], sizeof wires.text[b]);
  NodeSetNames(name.c_str(), text.c_str(), "");
  const int level = VoltageLevelOfText(name.c_str());
  const uint8_t status = level < 0 ? kNoLevel : static_cast<uint8_t>(level);
  if (status == kNoLevel) {
    ErrorListAddMessage(kBusbarWithoutLevel, 0, 0, 0);
    HibaNaplo(kContinuationLine, ("   " + ShellLabel(kShellBusbarLabel, CheckLabel::kBusbar) + "=" + name).c_str());
    char point[64];
    std::snprintf(point, sizeof point, "[X=%6.2f, Y=%6.2f]", node.x, node.y);
    const std::string page = "   " + ShellLabel(kShellPageLabel, CheckLabel::kPage) + " " + std::to_string(node.page) +
                             "." + CheckPageWord() + " ";
    ErrorListAddLocation((page + point).c_str(), kLocationKind, FieldUnit().currentField, 0, node.page, node.x,
                         node.y);
  }
  NodeSetStatus(status);
}

void FieldNodeComplete(const NodeEntry& node) {
  std::string identifier, name, title2;
  FieldTexts(node.group, identifier, name, title2);
  NodeSetNames(identifier.c_str(), name.c_str(), title2.c_str());
  int mode = 0;
  const int level = node.group == kNoGroup ? -1 : FieldVoltageLevel(node.group, &mode);
  const uint8_t status = level < 0 ? kNoLevel : static_cast<uint8_t>(level);
  if (status == kNoLevel) {
    ErrorListAddMessage(kFieldWithoutLevel, 0, 0, 0);
    HibaNaplo(kContinuationLine,
              ("   " + std::string(CheckFieldLabel()) + "=" + identifier + " " + name + " " + title2).c_str());
  }
  NodeSetStatus(status);
}

int32_t Rounded(double value) { return static_cast<int32_t>(value + 0.499); }

bool NodeBefore(const NodeEntry& a, const NodeEntry& b) {
  if (a.page != b.page) return a.page < b.page;
  const int32_t ax = Rounded(a.x), bx = Rounded(b.x);
  if (ax != bx) return ax < bx;
  return Rounded(a.y) > Rounded(b.y);
}

int UsedSlots(const SsdElement& e) {
  int used = 0;
  while (used < kSsdTerminals && e.terminalPage[used] > 0) ++used;
  return used;
}

// The node number of a terminal's node, or a number after every node's for a terminal
// without a node, so that those go last.
int64_t SlotNodeNumber(const SsdElement& e, int slot) {
  const int32_t r = e.terminalNode[slot];
  const std::vector<NodeEntry>& nodes = Topology().nodes;
  if (r >= 1 && static_cast<size_t>(r) <= nodes.size()) return nodes[static_cast<size_t>(r - 1)].number;
  return INT64_MAX;
}

void SlotsExchange(SsdElement& e, int i, int j) {
  const int32_t node = e.terminalNode[i];
  const double x = e.terminalPoint[i][0], y = e.terminalPoint[i][1];
  const int16_t page = e.terminalPage[i];
  e.terminalNode[i] = e.terminalNode[j];
  e.terminalPoint[i][0] = e.terminalPoint[j][0];
  e.terminalPoint[i][1] = e.terminalPoint[j][1];
  e.terminalPage[i] = e.terminalPage[j];
  e.terminalNode[j] = node;
  e.terminalPoint[j][0] = x;
  e.terminalPoint[j][1] = y;
  e.terminalPage[j] = page;
}

// A point symbol and its attribute on the current write layer.
void PointSymbolWrite(double x, double y, int32_t kind, int32_t number, int32_t colour, double size) {
  const SymbolAttrib attrib{kind, number, 0, colour, 0, size, size};
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  const double at[2] = {x, y};
  const double angle = 0.0;
  SetSymbol(&attrib, at, &angle);
  record_write(REC_SYMBOL);
}

void TextWrite(double x, double y, int32_t colour, double width, double height, const char* text) {
  TextAttrib attrib{};
  attrib.color = colour;
  attrib.alignment = 0;
  attrib.paperSize = 1;
  attrib.width = width;
  attrib.height = height;
  attrib.angle = 0.0;
  TextRecordWrite(&attrib, x, y, 0.0, 0, text);
}

void WriteLayerSet() {
  SetWriteLayer(kEvaluationLayer);
  if (ApplDllVezMu* host = Host(); host && host->DrawingSettingsRecord)
    host->DrawingSettingsRecord->ActiveLayer = kEvaluationLayer;
}

std::string LevelName(uint8_t status) {
  if (status >= kIecVoltageLevelCount) return "?";
  const IecVoltageLevelEntry& level = IecVoltageLevelsWorking().level[status];
  return Bounded(level.name, sizeof level.name);
}

}  // namespace

int32_t EvaluateSingleLinePages() {
  SsdPageMemoriesRelease();
  EvaluationRunState& run = Run();
  run.pageCount = 0;
  KeptDrawing kept;
  if (LockPageMemoryAll(&kept.general, "GeneralPageEmb", 1, kRunBlockBytes, 0) != 0) return 0;
  if (LockDrawMemory(&kept.drawHandle, &kept.draw) != 0) {
    BlockRelease(kept.general);
    return 0;
  }
  DrawingKeep(kept);
  int32_t result = 0;
  if (TitleBlockTake(run.titleBlocks[0], 1) && TitleBlockTake(run.titleBlocks[1], 2)) {
    PageCountersKeep(kept);
    // The single-line pages lie in the field's data file, whatever store the module's own
    // pages (a technical plan's) are kept in.
    SelectSingleLinePlanPages();
    CurrentFieldState().pageKind = kSinglePageKind;
    // Single-line pages keep no drawing settings of their own: each is read with those
    // of its title block, its layers among them, whatever the module's own pages keep.
    const int perPage = Stamp().perPageSettings;
    Stamp().perPageSettings = 0;
    PageCountsLoad();
    run.pageCount = std::min<int32_t>(PageList().currentCount, kRunPages);
    run.pageSettings.assign(Topology().draw ? static_cast<size_t>(run.pageCount) : 0, DrawingSettings{});
    Stamp().loaded = 0;
    Worker().total += 3 * run.pageCount + 13;
    uint8_t marks[kEvaluationDeviceMarks] = {};
    if (MsfDataBaseOpen(kSymbolUnit, ModuleDataFolder().c_str(), kSymbolDatabaseKind, "Monoline",
                        kSymbolIdentification, 0) < 0) {
      ErrorListAddMessage(kSymbolDatabaseClosed, 0, 0, 0);
    } else {
      const bool qualifiedOpened = QualifiedSingleLineSymbolsOpen();
      result = PagesEvaluate(marks);
      if (qualifiedOpened) CloseQualifiedDataBase_Symbol(nullptr, kQualifiedSingleLineKind);
      DataBaseUnitClose(kSymbolUnit);
    }
    Stamp().perPageSettings = perPage;
    PageCountersGiveBack(kept);
  }
  DrawingGiveBack(kept);
  return result;
}

SingleLineSymbolAt SingleLineSymbolLocate(int32_t symbol) {
  if (symbol <= kQualifiedSymbolBase) return {kSymbolUnit, symbol};
  const QualifiedDatabaseEntry* entry = QualifiedSingleLineEntry();
  const int32_t unit = entry && entry->Unit > 16 ? entry->Unit : 0;
  return {unit, symbol - kQualifiedSymbolBase};
}

void FinishSingleLineEvaluation() {
  if (!WorkerKeepRunning()) return;
  NodeRewind();
  NodeEntry node{};
  while (WorkerKeepRunning() && NodeNext(&node)) {
    if (node.kind == kNodeRail) {
      if (node.group == kNoGroup) continue;
      BusbarNodeComplete(node);
    } else {
      FieldNodeComplete(node);
    }
  }
  if (!WorkerKeepRunning()) return;
  NumberNodes();
  if (!WorkerKeepRunning()) return;
  AssignTerminalNodes();
  if (!WorkerKeepRunning()) return;
  SortTerminalsByNode();
  if (!WorkerKeepRunning()) return;
  if (Topology().draw) DrawConnectivityNodeLabels();
  if (!WorkerKeepRunning()) return;
  PageProgressAdvance(4);
}

void NumberNodes() {
  std::vector<NodeEntry>& nodes = Topology().nodes;
  for (size_t i = 0; i + 1 < nodes.size(); ++i)
    for (size_t j = i + 1; j < nodes.size(); ++j)
      if (NodeBefore(nodes[j], nodes[i])) std::swap(nodes[i], nodes[j]);
  int32_t railNext[256] = {}, fieldNext[256] = {};
  // Counted per busbar and per field in list order, as the numbering of each group goes.
  for (NodeEntry& node : nodes) {
    if (node.kind == kNodeRail) node.number = railNext[node.group]++;
  }
  for (NodeEntry& node : nodes) {
    if (node.kind == kNodeWire || node.kind == kNodeJunction) node.number = fieldNext[node.group]++;
  }
}

void AssignTerminalNodes() {
  TopologyLists& t = Topology();
  for (SsdElement& e : t.elements) {
    if ((e.flags & kSsdPrimary) == 0) continue;
    if (e.terminalPage[0] <= 0) {
      SsdDeviceLog(e.deviceNumber, kElementWithoutTerminal);
      continue;
    }
    for (int slot = 0; slot < kSsdTerminals && e.terminalPage[slot] > 0; ++slot) {
      int32_t reference = 0;
      for (size_t n = 0; n < t.nodes.size(); ++n) {
        const NodeEntry& node = t.nodes[n];
        if (node.page != e.symbolPage) continue;
        if (std::hypot(node.x - e.terminalPoint[slot][0], node.y - e.terminalPoint[slot][1]) <= t.fltDelta) {
          reference = static_cast<int32_t>(n) + 1;
          break;
        }
      }
      e.terminalNode[slot] = reference;
    }
  }
}

void SortTerminalsByNode() {
  for (SsdElement& e : Topology().elements) {
    const int used = UsedSlots(e);
    for (int i = 0; i + 1 < used; ++i)
      for (int j = i + 1; j < used; ++j)
        if (SlotNodeNumber(e, i) > SlotNodeNumber(e, j)) SlotsExchange(e, i, j);
  }
}

void DrawEvaluationMarker(double x, double y, int32_t kind, int32_t first, int32_t second) {
  WriteLayerSet();
  PointSymbolWrite(x, y, 0, 8, kind, 1.25);
  char text[32];
  std::snprintf(text, sizeof text, "%i-%i.", static_cast<int>(first), static_cast<int>(second));
  const double dy = (second > 0 && second % 2 == 1) ? -0.25 : 0.25;
  TextWrite(x + 0.5, y + dy, kind, 0.5, 1.0, text);
}

void DrawConnectivityNodeLabels() {
  HibaNaplo(0, " -Draw SDD <ConnectivityNode> Numbers To Draw!");
  EvaluationRunState& run = Run();
  const std::vector<NodeEntry>& nodes = Topology().nodes;
  for (int32_t i = 0; i < run.pageCount && WorkerKeepRunning(); ++i) {
    const int32_t n = i + 1;
    char line[96];
    std::snprintf(line, sizeof line, " -Drawing SDD <ConnectivityNode> %i. Singleline Plan Page...", static_cast<int>(n));
    HibaNaplo(0, line);
    if (!Held(run.pages[i])) continue;
    TitleBlockSelect(n);
    if (DrawingSettings* settings = CurrentSettings(); settings && static_cast<size_t>(i) < run.pageSettings.size())
      *settings = run.pageSettings[static_cast<size_t>(i)];
    DrawingDataAdressExt(&run.pages[i], 1);
    if (ApplDllVezMu* host = Host(); host && host->DrawingDataPage) {
      DrawingDataPage* page = static_cast<DrawingDataPage*>(host->DrawingDataPage);
      SetOriginalDrawingVOLMARKDataPage(page);
      int32_t first = 0;
      std::memcpy(&first, &run.pageRecords[i], sizeof first);
      if (first != 0) *page = run.pageRecords[i];
    }
    WriteLayerSet();
    for (const NodeEntry& node : nodes) {
      if (node.page != n) continue;
      const int32_t colour = node.kind == kNodeRail ? 2 : 7;
      PointSymbolWrite(node.x, node.y, 0, 8, colour, 2.5);
      char label[128];
      std::snprintf(label, sizeof label, node.kind == kNodeRail ? "%s/%s/B%i" : "%s/%s/L%i", LevelName(node.status).c_str(),
                    Bounded(node.name, sizeof node.name).c_str(), static_cast<int>(node.number));
      TextWrite(node.x + 1.0, node.y + 0.5, colour, 1.0, 2.0, label);
      if (node.kind == kNodeJunction) PointSymbolWrite(node.x, node.y, 4, 33, 2, 1.25);
    }
    FieldStateRecord& state = CurrentFieldState();
    const int16_t keptPage = state.pageNumber;
    state.pageNumber = static_cast<int16_t>(n);
    // Stored as every page switch stores a page, so that the page list and the page
    // tool learn of it too.
    if (FieldUnit().fieldWritable) PageNumberRegister(n);
    state.pageNumber = keptPage;
  }
}

void SsdPageMemoriesRelease() {
  EvaluationRunState& run = Run();
  for (BlockWithDraw& emb : run.titleBlocks) {
    BlockRelease(emb.block);
    DrawRelease(emb.drawHandle, emb.draw);
  }
  for (RecordBufferDesc& page : run.pages) BlockRelease(page);
  run.pageSettings.clear();
  run.pageSettings.shrink_to_fit();
}

void SsdDeviceLog(int32_t device, int32_t messageId) {
  if (device <= 0) return;
  if (ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) return;
  const ApparatusRecord& r = Apparatus().record;
  int found = 0;
  SingleLineLogDevice(&found, messageId, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, 0);
}

}  // namespace stationbus
