// The IEC 61850 link phase (connection analyses layer): its drivers for the single-field
// and the multi-field run, the working lists with the load of the LINK rows, and the
// database side of the links built from the rows and the device data.
#include "connections/iec_links.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "iec/iec61850_entities.h"
#include "moduleentry/module_entry.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "base/analysis_run.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_database.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "base/analysis_fields.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCoverKind = 1, kCircuitKind = 2;
constexpr int kLastCheckedField = 254;
constexpr int kCoverKindIndex = 0, kCircuitKindIndex = 1;
constexpr int32_t kCircuitPlanElement = 5;

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }

int32_t CoverPageCount() { return PageList().counts[kCoverKindIndex]; }

// The pages of the run become the cover pages of the field.
void SwitchToCoverPages() {
  SelectCircuitPlanPages(kCoverKind);
  PageListState& list = PageList();
  list.kindIndex = kCoverKindIndex;
  list.currentCount = list.counts[kCoverKindIndex];
  list.firstPage = 0;
  CurrentAnalysisRun().pages = list.currentCount;
}

// Back to the circuit pages, with the title block of the circuit pages when the run
// stands on the first page.
void SwitchBackToCircuitPages() {
  SelectCircuitPlanPages(kCircuitKind);
  PageListState& list = PageList();
  list.kindIndex = kCircuitKindIndex;
  list.firstPage = list.counts[kCoverKindIndex];
  list.currentCount = list.counts[kCircuitKindIndex];
  CurrentAnalysisRun().pages = list.currentCount;
  if (CurrentFieldState().pageNumber == 1) {
    ApplDllVezMu* host = ModuleHost();
    constexpr int32_t kNoRedrawBit = 0x10;
    if (host) host->SystemOptionBits |= kNoRedrawBit;
    AnalysisTitleBlockLoad(kCircuitKind, 2);
    if (host) host->SystemOptionBits &= ~kNoRedrawBit;
  }
}

int32_t HostOptions() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->SystemOptionBits : 0;
}

// The point of a page grid cell.
void CellPoint(int column, int row, double& x, double& y) { GridCellToPoint(column, row, &x, &y); }

// A text of at most width - 1 characters with its terminator; the source need not end
// inside its field.
void TextCopy(char* to, const char* from, size_t width) {
  std::memset(to, 0, width);
  std::memcpy(to, from, strnlen(from, width - 1));
}

// The first text of the field's circuit plan data.
void PlanTextOf(char* out) {
  PlanDataRecord record{};
  std::memset(out, 0, 25);
  if (PlanRecordRead(PlanDataAddress{FieldUnit().unit, kCircuitPlanElement, 0, 1}, record) >= 0)
    std::memcpy(out, record.drawingNumber, 24);
}

// A zeroed record with the device data of apparatus n: false when the apparatus cannot
// be read or is not of the current layout.
bool DeviceData(int32_t apparatus, LogicElementRecord& record) {
  std::memset(&record, 0, sizeof record);
  if (!IecApparatusRead(apparatus, true)) return false;
  const ApparatusRecord& a = Apparatus().record;
  PlanTextOf(IecText(record, iec_at::kConnectPlanText));
  const int16_t place = a.place;
  if (place >= 1 && place <= Places().count) {
    IecSet<uint16_t>(record, iec_at::kPlaceField, Places().records[static_cast<size_t>(place - 1)].field);
    char sign[64] = "";
    PlaceSignText(0, place, a.rail, sign);
    TextCopy(IecText(record, iec_at::kPlace), sign, iec_at::kPlaceWidth);
  }
  TextCopy(IecText(record, iec_at::kApparatusType), a.typeText, iec_at::kTypeWidth);
  TextCopy(IecText(record, iec_at::kApparatusName), a.designation, iec_at::kNameWidth);
  TextCopy(IecText(record, iec_at::kApparatusComment), a.comment, iec_at::kCommentWidth);
  return true;
}

void TerminalLabel(int index, int table, const char* text, LogicElementRecord& record) {
  char group[9] = {};
  char label[16] = {};
  if (TerminalGroupNameGet(index, table, group) > 0 && group[0])
    TerminalLabelJoin(label, group, text);
  else
    std::memcpy(label, text, strnlen(text, 8));
  TextCopy(IecText(record, iec_at::kTerminalLabel), label, iec_at::kTerminalLabelWidth);
}

void LinkedPosition(LogicElementRecord& record, int32_t page, double x, double y) {
  IecSet<int16_t>(record, iec_at::kLinkedPage, static_cast<int16_t>(page));
  IecSet<double>(record, iec_at::kLinkedX, x);
  IecSet<double>(record, iec_at::kLinkedY, y);
  IecSet<int32_t>(record, iec_at::kConnectState, 1);
}

// A terminal of the apparatus itself: its label, text and the point of its symbol.
void OwnTerminal(const Link& row, LogicElementRecord& record) {
  const ApparatusStore& store = Apparatus();
  const int count = std::clamp<int>(store.record.terminalCount, 0, kApparatusTerminals);
  const int connection = std::min<int>(row.CONECTION, count);
  IecSet<int32_t>(record, iec_at::kConnection, connection);
  IecSet<int32_t>(record, iec_at::kPart, row.PART);
  if (connection < 1) return;
  const TerminalPointRecord point = store.terminals.point[connection - 1];
  char text[10] = {};
  std::memcpy(text, point.number, sizeof point.number);
  TerminalLabel(connection - 1, 0, text, record);
  char second[sizeof point.label + 1] = {};
  std::memcpy(second, point.label, sizeof point.label);
  TextCopy(IecText(record, iec_at::kTerminalText), second, iec_at::kTerminalTextWidth);
  const int symbol = point.placement;
  if (symbol <= 0) return;
  const ApparatusSymbolRecord s = store.symbols.symbol[symbol <= 249 && symbol <= kApparatusSymbols ? symbol - 1 : 0];
  int column = s.column, cellRow = s.row;
  if (point.x != -1 && point.x != 32000) column += point.x / 5;
  if (point.y > 0) cellRow += point.y / -5;
  double x = 0, y = 0;
  CellPoint(column, cellRow, x, y);
  LinkedPosition(record, s.page, x, y);
}

// A connection of a part of a box device: the part's terminal entry and its page point.
void PartTerminal(const Link& row, LogicElementRecord& record) {
  const ApparatusStore& store = Apparatus();
  const int parts = std::clamp<int>(store.record.symbolCount, 0, kApparatusSymbols);
  const int part = std::min<int>(row.PART, parts);
  int connection = row.CONECTION;
  IecSet<int32_t>(record, iec_at::kPart, part);
  if (part < 1) {
    IecSet<int32_t>(record, iec_at::kConnection, connection);
    return;
  }
  const ApparatusSymbolRecord s = store.symbols.symbol[part - 1];
  const bool used = s.placed != 0;
  const int terminals = std::clamp<int>(s.terminalTextCount, 0, 16);
  if (used && terminals < connection) connection = terminals;
  IecSet<int32_t>(record, iec_at::kConnection, connection);
  char freeText[sizeof s.freeText + 1] = {};
  std::memcpy(freeText, s.freeText, sizeof s.freeText);
  TextCopy(IecText(record, iec_at::kTerminalText), freeText, iec_at::kTerminalTextWidth);
  if (connection < 1 || connection > 16) return;
  const ApparatusTerminalText t = s.terminalText[connection - 1];
  char text[10] = {};
  std::memcpy(text, t.text, sizeof t.text);
  TerminalLabel(connection - 1, 1, text, record);
  if (!used) return;
  double x = 0, y = 0;
  CellPoint(s.column, s.row, x, y);
  LinkedPosition(record, s.page, x + t.pointX, y + t.pointY);
}

}  // namespace

IecLinkLists& IecLinks() {
  static IecLinkLists lists;
  return lists;
}

bool IecLinksOn() { return (HostOptions() & kOptionLinksSchema) != 0; }

int32_t ConnectorGridKey(int32_t page, double x, double y) {
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  return page * 10000 + column * 100 + row;
}

bool IecApparatusRead(int32_t apparatus, bool withSubRecords) {
  // Only the elements the device level has, and of those only the ones with a record:
  // an empty element is no device and no fault of the field.
  const int unit = FieldUnit().unit;
  int size = 0;
  if (apparatus < 1 || GetHiearcElems(unit, 3, &size) != 0 || apparatus > size) return false;
  int segments = 0;
  int lengths[1] = {};
  if (DataBaseGetSegmens(unit, 3, apparatus, &segments, lengths, 1) != 0 || segments < 1 || lengths[0] <= 0)
    return false;
  const int sub = withSubRecords ? 1 : 0;
  if (ApparatusRecordRead(unit, apparatus, sub, sub) < 0 || Apparatus().number != apparatus) return false;
  return std::strncmp(Apparatus().record.version, "V10.0", 5) == 0;
}

bool IecFieldInUse(int32_t field) { return ProjectFieldTitles().flag[std::clamp(field - 1, 0, 254)] == 2; }
bool IecFieldTakesPart(int32_t field) { return AnalysisFieldMarks()[std::clamp(field - 1, 0, 254)] != 0; }

void ClearLinkRows() {
  IecLinkLists& l = IecLinks();
  l.rows.clear();
  l.elements.clear();
  l.database.clear();
  l.rowsPresent = false;
}

void ClearIecLinkData() {
  if (!IecLinksOn()) return;
  IecLinkLists& l = IecLinks();
  l.connectors.clear();
  l.busWires.clear();
  ClearLinkRows();
}

void LoadLinkRows() {
  if (!(HostOptions() & kOptionProjectSqlOpen)) return;
  IecLinkLists& l = IecLinks();
  try {
    Link query;
    std::vector<Link> rows = query.Query("");
    l.rows = std::move(rows);
    l.rowsPresent = !l.rows.empty();
  } catch (const std::string&) {
    // The list stays as it was.
  }
}

void AddIecLinkProgressTotal() {
  if (!IecLinksOn() || !PhaseSelected(2)) return;
  Worker().total += 4 * CoverPageCount() + 1;
}

void AddIecLinkStepProgressTotal(int32_t flag) {
  if (!IecLinksOn() || !flag) return;
  Worker().total += 2 * CoverPageCount();
}

int32_t RunIecLinkPhase() {
  if (!IecLinksOn() || !PhaseSelected(2)) return 0;
  const int32_t field = FieldUnit().currentField;
  SwitchToCoverPages();
  bool cancelled = CollectCoverPageElements();
  if (!cancelled && WorkerKeepRunning()) {
    CheckPageConnectors(field, 0);
    ChainBusWireSegments(field);
    UpdateIecLogicalLinks(field);
    if (WorkerKeepRunning()) PageProgressAdvance(1);
    if (WorkerKeepRunning()) cancelled = RewriteChangedCoverPages();
    if (!cancelled && WorkerKeepRunning()) WriteLinkRowChanges();
  }
  cancelled = cancelled || !WorkerKeepRunning();
  ClearIecLinkData();
  SwitchBackToCircuitPages();
  return cancelled ? 1 : 0;
}

int32_t RunIecLinkStep(int32_t flag, int32_t collect) {
  if (!IecLinksOn() || !flag || !WorkerKeepRunning()) return 0;
  SwitchToCoverPages();
  const bool cancelled = collect ? CollectCoverPageElements() : RewriteChangedCoverPages();
  SwitchBackToCircuitPages();
  return cancelled ? 1 : 0;
}

int32_t RunIecLinkChecksAllFields() {
  if (!IecLinksOn()) return 0;
  // The heading and the field lines are plain lines: a detail line would stand under the
  // last finding of the run, and the error list would point at its place.
  HibaNaplo(kErrorPlainText, "");
  HibaNaplo(kErrorPlainText, ("         " + AnalysisText(464, "Mezők közötti kapcsolatok elemzése:")).c_str());
  for (int32_t field = 1; field <= kLastCheckedField; ++field) {
    if (!IecFieldInUse(field) || !AnalysisFieldMarks()[field - 1]) continue;
    char prefix[4] = "";
    AppendFieldPrefix(prefix);
    const FieldTitleTable& titles = ProjectFieldTitles();
    const FieldNameTable& names = ProjectFieldNames();
    char line[400];
    // The field's name is its first title line, its title the second.
    std::snprintf(line, sizeof line, "            %s (%3i:%s%.17s), %.37s, %.37s", Text("Mező:.....").c_str(), field,
                  prefix, names.designation[field - 1], titles.title[field - 1], titles.title2[field - 1]);
    HibaNaplo(kErrorPlainText, line);
    CheckPageConnectors(field, 1);
    if (!WorkerKeepRunning()) return 1;
    ChainBusWireSegments(field);
    if (!WorkerKeepRunning()) return 1;
    UpdateIecLogicalLinks(field);
    if (!WorkerKeepRunning()) return 1;
    CheckCrossFieldConnectors(field);
    if (!WorkerKeepRunning()) return 1;
  }
  return 0;
}

void CreateIecLogicalLinks(int32_t field) {
  IecLinkLists& l = IecLinks();
  // Pass 1: the device connections and the cover links straight to an apparatus.
  for (const Link& row : l.rows) {
    if (row.POS_FIELD != field || row.DEVICE <= 0) continue;
    LogicElementRecord record;
    if (row.PLANTYPE == "CURRENT-LOGICAL") {
      if (!DeviceData(row.DEVICE, record)) continue;
      record.address = row.LINK_ID;
      IecSet<int32_t>(record, iec_at::kApparatus, row.DEVICE);
      IecSet<int32_t>(record, iec_at::kConnectApparatus, row.DEVICE);
      IecSet<int16_t>(record, iec_at::kLinkedField, static_cast<int16_t>(field));
      if (row.CONECTION > 0) {
        if (row.PART < 1)
          OwnTerminal(row, record);
        else
          PartTerminal(row, record);
      }
      l.database.push_back(record);
    } else if (row.PLANTYPE == "CURRENT-COVER" && (row.STATE & kLinkStateApparatus)) {
      if (!DeviceData(row.DEVICE, record)) continue;
      record.address = row.LINK_ID;
      IecSet<int32_t>(record, iec_at::kApparatus, row.DEVICE);
      IecSet<int16_t>(record, iec_at::kLinkedField, static_cast<int16_t>(field));
      l.database.push_back(record);
    }
  }
  // Pass 2: the cover links through a GOOSE control block to the physical device.
  for (Link& row : l.rows) {
    if (row.PLANTYPE != "CURRENT-COVER" || row.DEVICE < 1 || (row.STATE & kLinkStateApparatus)) continue;
    if (row.SEQ != 0 && row.SEQ != field) continue;
    try {
      GooseControlBlock block;
      block.Select("ID=?", {SqlValue::Of(row.DEVICE)});
      LogicalNode node;
      if (block.LNID > 0) node.Select("ID=?", {SqlValue::Of(block.LNID)});
      LogicalDevice device;
      if (node.LDID > 0) device.Select("ID=?", {SqlValue::Of(node.LDID)});
      PhysicalDevice physical;
      if (device.PHDID > 0) physical.Select("ID=?", {SqlValue::Of(device.PHDID)});
      if (physical.ID <= 0 || physical.APPARATID <= 0) continue;
      row.SEQ = physical.FIELDID;
      if (physical.FIELDID != field) continue;
      LogicElementRecord record;
      if (!DeviceData(physical.APPARATID, record)) continue;
      record.address = row.LINK_ID;
      IecSet<int32_t>(record, iec_at::kApparatus, physical.APPARATID);
      IecSet<int16_t>(record, iec_at::kLinkedField, static_cast<int16_t>(row.POS_FIELD));
      l.database.push_back(record);
    } catch (const std::string&) {
      // The row is left; the next one is looked at.
    }
  }
}
