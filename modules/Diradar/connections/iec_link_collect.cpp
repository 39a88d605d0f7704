// The collection pass of the IEC 61850 link phase (connection analyses layer): every
// cover page of the field loaded once, its page connectors, GOOSE bus-wire segments and
// Boolean logic elements copied into the working lists; then the physical devices of
// the field refreshed and the database side of the links built.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "connections/iec_links.h"
#include "appl_dll_vez_mu.h"
#include "db_elem.h"
#include "db_elem_group.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_wire_pages.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "highlight.h"
#include "iec/goose_elements.h"
#include "moduleentry/progress_dialogs.h"
#include "output_targets.h"
#include "logicalnodes/page_connect.h"
#include "base/analysis_run.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "potnumbering/physical_device_update.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kConnectorType = 641020, kBusWireType = 643000, kLogicElementType = 900000;
constexpr int32_t kFunctionSymbolFirst = 16000, kFunctionSymbolLast = 16127;
constexpr int32_t kCircuitPlanElement = 5;
constexpr int kLastRefreshedApparatus = 4090;
constexpr uint8_t kIecPlacementMask = 0x30;
constexpr int32_t kHighlightBit = 0x800;

// A named block's tag, compared whole within the block's first bytes.
bool Tagged(const uint8_t* block, const char* tag) { return std::strncmp(reinterpret_cast<const char*>(block), tag, std::strlen(tag) + 1) == 0; }

bool BlockRead(const char* name, uint8_t* block, int32_t size, const char* tag) {
  std::memset(block, 0, static_cast<size_t>(size));
  return JellOlvAdat_Nev(name, block, size) > 0 && Tagged(block, tag);
}

void PlanText(char* out) {
  PlanDataRecord record{};
  std::memset(out, 0, 25);
  if (PlanRecordRead(PlanDataAddress{FieldUnit().unit, kCircuitPlanElement, 0, 1}, record) >= 0)
    std::memcpy(out, record.drawingNumber, 24);
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

struct ElementHead {
  double x = 0, y = 0, angle = 0;
  int32_t address = 0;
  uint8_t layer = 0;
};

ElementHead HeadOfGroup(int32_t address, uint8_t layer) {
  ElementHead head;
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  head.x = reference[0];
  head.y = reference[1];
  head.angle = reference[2];
  head.address = address;
  head.layer = layer;
  return head;
}

// While the run shows its pages, the connector's group and the function wire it points at
// (0: none) are drawn highlighted on the screen as they are examined; the colours the
// page was shown in stay for what comes after.
void ConnectorShow(int32_t group, int32_t wire) {
  if (!ProgressOption(kOptionPagesShown)) return;
  ApplDllVezMu* host = ModuleHost();
  const bool highlighted = host && (host->MouseModeBits & kHighlightBit) != 0;
  SetHighLight();
  ScreenON();
  set_record_adress(group);
  // The walk starts inside the group, where a walk that arrived at its start would be:
  // its end is then the group's, not a record outside a group. The caller's group state
  // comes back afterwards.
  const int32_t inGroup = host ? host->InGroupFlag : 0, groupStart = host ? host->GroupStartAddress : 0;
  if (host) {
    host->InGroupFlag = 1;
    host->GroupStartAddress = group;
  }
  for (uint8_t type = next_record(254, 1); type != 0 && type != REC_GROUP_END; type = next_record(254, 1)) {
    if (type == REC_GROUP_START || type == REC_EMPTY || type == REC_CHARACTERISTIC) continue;
    record_data_read(type);
    record_wiew(type);
  }
  if (host) {
    host->InGroupFlag = inGroup;
    host->GroupStartAddress = groupStart;
  }
  if (wire != 0) {
    set_record_adress(wire);
    record_data_read(REC_POLYLINE);
    record_wiew(REC_POLYLINE);
  }
  ScreenOFF();
  if (!highlighted) SetDrawLight();
}

// The function wire the connector stands on, its target: the wire's line values, kind and
// name, its colour as the target's style value, and the direction of the wire's end that
// the connector sits at (none when it stands on the wire between its ends).
void ConnectorTargetSearch(CoverPageConnectorRecord& c) {
  constexpr double kEndReach = 1.0;
  constexpr size_t kTargetStyleAt = 506;
  const int32_t wire = logicalnodes::FunctionWireAtPoint(c.x, c.y);
  ConnectorShow(c.address, wire);
  if (wire == 0) return;
  set_record_adress(wire);
  const int32_t type = GetGrafikType();
  record_data_read(REC_POLYLINE);
  LineAttrib line{};
  int32_t count = 0;
  std::vector<double> p(2 * MAX_WORK_POINTS);
  GetLine(&line, &count, p.data());
  c.flags |= kConnectorTargetFound;
  c.targetValue[0] = line.lineType;
  c.targetValue[1] = line.color;
  c.targetValue[2] = line.width;
  const int32_t slot = type >= kFunctionSymbolFirst && type <= kFunctionSymbolLast ? type - kFunctionSymbolFirst : 0;
  c.functionIndex = static_cast<int16_t>(slot);
  const uint8_t* names = DeviceFunctionRecord() + DEVICE_FUNCTION_HEAD_SIZE + slot * DEVICE_FUNCTION_ENTRY_SIZE + 1;
  std::memcpy(c.functionName, names, sizeof c.functionName - 1);
  IecSet<int16_t>(c, kTargetStyleAt, static_cast<int16_t>(line.color));
  if (count < 2) return;
  const size_t n = static_cast<size_t>(std::min<int32_t>(count, MAX_WORK_POINTS));
  const double first = std::hypot(p[0] - c.x, p[1] - c.y);
  const double last = std::hypot(p[2 * n - 2] - c.x, p[2 * n - 1] - c.y);
  double angle = 0;
  if (first < kEndReach && (last >= kEndReach || first < last)) angle = VectorAngleDeg(p[2], p[3], p[0], p[1]);
  else if (last < kEndReach) angle = VectorAngleDeg(p[2 * n - 4], p[2 * n - 3], p[2 * n - 2], p[2 * n - 1]);
  else return;
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.3f", angle);
  angle = std::fmod(std::atof(rounded), 360.0);
  if (angle < 0) angle += 360.0;
  c.targetAngle = angle;
  c.flags |= kConnectorTargetAngle;
}

void ConnectorCollect(const ElementHead& head) {
  auto record = std::make_unique<CoverPageConnectorRecord>();
  std::memset(record.get(), 0, sizeof *record);
  CoverPageConnectorRecord& c = *record;
  if (!BlockRead("PageConnect", c.block, sizeof c.block, "Planwise-V8.50")) return;
  c.x = head.x;
  c.y = head.y;
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.3f", head.angle);
  c.angle = std::atof(rounded);
  c.address = head.address;
  c.field = static_cast<int16_t>(FieldUnit().currentField);
  c.page = static_cast<int16_t>(CurrentPage());
  c.layer = head.layer;
  std::memcpy(&c.number, c.block + 16, 4);
  std::memcpy(&c.oldNumber, c.block + 16, 4);
  std::memcpy(&c.oldPartner, c.block + 40, 4);
  c.key = ConnectorGridKey(c.page, c.x, c.y);
  PlanText(c.planText);
  // The group's texts: its first text, then its label. The page's walk goes on from where
  // they were read: it passes the rest of the group as it would have, while a jump back to
  // the group's start would leave it outside the group that it then meets the end of.
  int texts = 0;
  for (uint8_t type = next_record(252, 1); type != 0 && type != REC_GROUP_END && texts < 2; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(REC_TEXT);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, text);
    std::memcpy(c.text + 128 * texts, text, std::min<size_t>(std::strlen(text), 127));
    ++texts;
  }
  IecLinks().connectors.push_back(c);
}

// False when the page ran out of records inside the group.
bool BusWireCollect(const ElementHead& head) {
  auto record = std::make_unique<GooseBusWireSegmentRecord>();
  std::memset(record.get(), 0, sizeof *record);
  GooseBusWireSegmentRecord& b = *record;
  b.address = head.address;
  b.startField = b.endField = FieldUnit().currentField;
  b.startPage = b.endPage = CurrentPage();
  b.x = head.x;
  b.y = head.y;
  b.angle = head.angle;
  b.layer = head.layer;
  double frame[4] = {};
  DbElemFrameGet(frame, nullptr);
  b.left = frame[0];
  b.right = frame[2];
  if (!BlockRead("Goose-BusWire", b.block, sizeof b.block, "DataBus-V8.50")) return true;
  double points[4];
  const int line = GooseBusWireLineRead(points);
  if (line <= 0) return line == 0;
  b.startX = points[0];
  b.startY = points[1];
  b.endX = points[2];
  b.endY = points[3];
  b.startKey = PageCellCode(b.startPage, b.startX, b.startY);
  b.endKey = PageCellCode(b.endPage, b.endX, b.endY);
  IecLinks().busWires.push_back(b);
  return true;
}

ElementHead g_head;

}  // namespace

void ReadLogicElementRecord() {
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, "Boolean") != 0) return;
  auto record = std::make_unique<LogicElementRecord>();
  std::memset(record.get(), 0, sizeof *record);
  LogicElementRecord& e = *record;
  if (!BlockRead("Boolean", e.boolean, sizeof e.boolean, "Boolean-V8.50")) return;
  if (!BlockRead("Attrib", e.attrib, sizeof e.attrib, "Graphic-V8.50")) return;
  const int32_t kind = IecGet<int32_t>(e, iec_at::kKind);
  if (kind != 0 && kind != 2) return;
  const int32_t source = IecGet<int32_t>(e, iec_at::kSource);
  if (source == 0 && !BlockRead("Physical", e.physical, sizeof e.physical, "Physical-V8.50")) return;
  if (source == 1 && !BlockRead("Goose", e.goose, sizeof e.goose, "Goose-V8.50")) return;
  if (!BlockRead("Connect", e.connect, sizeof e.connect, "Connect-V8.50")) return;
  e.address = g_head.address;
  e.field = FieldUnit().currentField;
  e.page = CurrentPage();
  e.x = g_head.x;
  e.y = g_head.y;
  e.angle = g_head.angle;
  e.layer = g_head.layer;
  e.linkX = e.x + IecGet<double>(e, iec_at::kConnectOffsetX);
  e.linkY = e.y;
  PlanText(e.planText);
  IecLinks().elements.push_back(e);
}

namespace {

// The page's connectors look for their targets once the walk is over: the search walks the
// page from its start, which a walk inside a group could not resume from.
void ConnectorTargetsSearch(size_t first) {
  std::vector<CoverPageConnectorRecord>& connectors = IecLinks().connectors;
  for (size_t i = first; i < connectors.size(); ++i) {
    // The connector's texts with their attributes and its colour, as its group shows them:
    // the checks compare them and a redraw writes them back.
    static_assert(sizeof(logicalnodes::PageConnectGraphic) == sizeof connectors[i].text);
    logicalnodes::PageConnectGraphicRead(connectors[i].address);
    std::memcpy(connectors[i].text, &logicalnodes::CurrentPageConnectGraphic(), sizeof connectors[i].text);
    ConnectorTargetSearch(connectors[i]);
  }
  rewind_record();
}

void PageIecElementsWalk() {
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    const uint8_t layer = get_record_layer();
    const int32_t grafik = GetGrafikType();
    if (grafik != kConnectorType && grafik != kBusWireType && grafik != kLogicElementType) continue;
    record_data_read(REC_GROUP_START);
    g_head = HeadOfGroup(address, layer);
    if (grafik == kConnectorType) {
      ConnectorCollect(g_head);
    } else if (grafik == kBusWireType) {
      char name[51] = {};
      DbElemNamesGet(name, nullptr, nullptr);
      if (std::strcmp(name, "Goose-BusWire") == 0 && !BusWireCollect(g_head)) return;
    } else {
      ReadLogicElementRecord();
    }
  }
}

}  // namespace

void CollectPageIecElements() {
  const size_t firstConnector = IecLinks().connectors.size();
  PageIecElementsWalk();
  ConnectorTargetsSearch(firstConnector);
}

void RefreshPhysicalDevices(int32_t field) {
  if (!IecLinksOn()) return;
  for (int apparatus = 1; apparatus <= kLastRefreshedApparatus; ++apparatus) {
    if (!IecApparatusRead(apparatus, false)) continue;
    const ApparatusRecord& a = Apparatus().record;
    if (!(a.placementBits & kIecPlacementMask) || a.deviceFunctionsMark == 0) continue;
    char designation[128] = "";
    PlaceFullSignText(1, a.place, a.rail, designation);
    AppendDevicePrefix(designation);
    std::strncat(designation, a.designation, 16);
    designation[68] = 0;
    char comment[sizeof a.comment + 1] = {};
    std::memcpy(comment, a.comment, sizeof a.comment);
    potnumbering::UpdatePhysicalDevice(nullptr, field, apparatus, designation, a.place, a.rail, comment);
  }
}

bool CollectCoverPageElements() {
  ReadDeviceFunctionRecord(FieldUnit().unit, 0, 3, 4);
  const int32_t pages = PageList().currentCount;
  for (int32_t i = 1; i <= pages && WorkerKeepRunning(); ++i) {
    if (i == 1 || CurrentFieldState().pageNumber == 1) AnalysisTitleBlockLoad(CurrentFieldState().pageKind, i);
    AnalysisPageLoadProgress(i, 1, 1);
    CollectPageIecElements();
    PageProgressAdvance(1);
  }
  if (!WorkerKeepRunning()) return true;
  const int32_t field = FieldUnit().currentField;
  RefreshPhysicalDevices(field);
  if (!WorkerKeepRunning()) return true;
  CreateIecLogicalLinks(field);
  return !WorkerKeepRunning();
}
