// Command 14647: the GOOSE element under the point deleted with what hangs on it.
#include "goosemodify/delete_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "goose/goose_positions.h"
#include "iec/goose_records.h"
#include "highlight.h"
#include "identify.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "line_draw.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPointPrompt = 2013, kEntryQuestion = 2019, kElementQuestion = 587;
constexpr int32_t kStopIcon = 16;
constexpr int kViewAndScreen = 3;
constexpr int32_t kIdentifiedGroup = 251;
constexpr double kEndReach = 1.0, kOnLine = 0.1;
constexpr int32_t kEntryRowHeight = 10;

struct DeletePoint {
  double x = 0, y = 0;
};
DeletePoint& DeleteAt() {
  static DeletePoint point;
  return point;
}

int32_t EntryCount(int32_t kind) {
  const GooseGraphicsState& g = GooseGraphics();
  return std::clamp(kind == 2 ? g.publisher.entryCount : g.input.entryCount, 0, kGooseMaxEntries);
}
int32_t EntryFlags(int32_t kind, int32_t i) {
  const GooseGraphicsState& g = GooseGraphics();
  return kind == 2 ? g.publisherData.entries[i].flags : g.inputData.entries[i].flags;
}
void EntryRemovedMark(int32_t kind, int32_t i) {
  GooseGraphicsState& g = GooseGraphics();
  if (kind == 2) g.publisherData.entries[i].flags |= kGooseEntryRemoved;
  else g.inputData.entries[i].flags |= kGooseEntryRemoved;
}
double EntryX(int32_t kind, int32_t i) {
  const GooseGraphicsState& g = GooseGraphics();
  return kind == 2 ? g.publisherData.entries[i].x : g.inputData.entries[i].x;
}
const GooseDataSource& EntrySource(int32_t kind, int32_t i) {
  const GooseGraphicsState& g = GooseGraphics();
  return kind == 2 ? g.publisherData.entries[i].source : g.inputData.entries[i].source;
}
double EntryHalfWidth(int32_t kind, int32_t i) {
  const GooseDataSource& s = EntrySource(kind, i);
  double width = 0, halfStep = 0;
  GooseEntryColumnWidth(s.dataName, s.attributeName, &width, &halfStep);
  return width / 2;
}

// The entry of a publisher (its column hangs below the origin line) or an input (its
// column stands above it) under the point; -1 for none.
int32_t EntryHit(int32_t kind, const GooseGroupSpot& at) {
  const DeletePoint p = DeleteAt();
  for (int32_t i = 0; i < EntryCount(kind); ++i) {
    if (EntryFlags(kind, i) & kGooseEntryRemoved) continue;
    const double x = at.x + EntryX(kind, i), h = EntryHalfWidth(kind, i);
    if (p.x < x - h || p.x > x + h) continue;
    const bool inColumn = kind == 2 ? (p.y >= at.y && p.y <= at.y + kEntryRowHeight)
                                    : (p.y >= at.y - kEntryRowHeight && p.y <= at.y);
    if (inColumn) return i;
  }
  return -1;
}

void ElementShow(int32_t kind, bool highlighted) {
  set_draw_maszk(1);
  if (highlighted) SetHighLight();
  if (kind == 1) LineDraw(kViewAndScreen);
  else DataBaseElemWiew(kViewAndScreen);
  if (highlighted) SetDrawLight();
}

// 6 Yes, 7 No, anything else Cancel; Yes at once while no question is to be asked.
int32_t Confirm(HWND owner, int32_t kind, int32_t entry, const GooseGroupSpot& at, int32_t boxType, int32_t highlight) {
  if (!SystemPathsWord(kPathsConfirmQuestions)) return IDYES;
  if (highlight) ElementShow(kind, true);
  int32_t answer = 0;
  if (entry >= 0) {
    const GooseDataSource& s = EntrySource(kind, entry);
    char text[260];
    std::snprintf(text, sizeof text, "%.32s/%.36s -[%.128s]", s.dataName, s.attributeName, s.dataDescription);
    const double x = at.x + EntryX(kind, entry), h = EntryHalfWidth(kind, entry);
    if (kind == 2) GoosePublisherEntryMarkDraw(entry, x, at.y, h + 1);
    else GooseInputEntryMarkDraw(entry, x, at.y, h + 1);
    answer = VolmarkBoxQuestion(owner, ModuleResourceInstance(), kEntryQuestion, text, kStopIcon, boxType);
  } else {
    answer = VolmarkBoxQuestion(owner, ModuleResourceInstance(), kElementQuestion, "", kStopIcon, boxType);
  }
  if (highlight) ElementShow(kind, false);
  return answer;
}

bool EntryPositionClear(HWND owner, int32_t kind, int32_t entry) {
  return kind == 2 ? PublisherEntryPositionClear(owner, entry) : InputEntryPositionClear(owner, entry);
}

// The whole element gone: its group, and per entry the line drawn to it and its stored
// position, in one transaction.
void WholeElementDelete(HWND owner, int32_t kind, const GooseGroupSpot& at) {
  DbEDelFromDraw(kIdentifiedGroup);
  SqlBegin(0);
  for (int32_t i = 0; i < EntryCount(kind); ++i) {
    GooseConnectionLineDelete(at.x + EntryX(kind, i), at.y);
    if (EntryPositionClear(owner, kind, i)) break;
  }
  SqlCommit(0);
}

// One entry gone: the element drawn again in its place without it.
void EntryDelete(HWND owner, int32_t kind, int32_t entry, const GooseGroupSpot& at) {
  GooseGroupReplace(
      at,
      [&] {
        EntryPositionClear(owner, kind, entry);
        GooseConnectionLineDelete(at.x + EntryX(kind, entry), at.y);
      },
      [kind] {
        GooseGraphicsState& g = GooseGraphics();
        double size[2] = {0, 0};
        if (kind == 2) GoosePublisherElementCreate(size, false, false);
        else GooseInputElementCreate(g.input, &g.inputData, size, 0, true, false);
      });
}

bool Near(double ax, double ay, double bx, double by, double reach) {
  return std::fabs(ax - bx) <= reach && std::fabs(ay - by) <= reach;
}

// The loose GOOSE records of the page of one record type, with their addresses.
template <class Visit>
void GooseRecordsWalk(uint8_t recordType, Visit visit) {
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != recordType || GetGrafikType() != kGooseGraphicType) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    if (visit(address)) return;
    set_record_adress(address);
  }
}

// The loose GOOSE lines of the page with their first and last point.
struct LineEnds {
  double first[2], last[2];
};
template <class Visit>
void GooseLinesWalk(Visit visit) {
  auto points = std::make_unique<double[]>(2 * MAX_WORK_POINTS);
  GooseRecordsWalk(REC_POLYLINE, [&](int32_t at) {
    LineAttrib line{};
    int32_t count = 0;
    GetLine(&line, &count, points.get());
    if (count < 2) return false;
    const LineEnds ends{{points[0], points[1]}, {points[2 * (count - 1)], points[2 * (count - 1) + 1]}};
    return visit(at, ends);
  });
}

void RecordDelete(int32_t address) {
  DrawingDataAdress(1);
  SetIndentJel(address);
  set_record_adress(address);
  DeleteNextRecord();
}

bool DotCentre(double* x, double* y) {
  LineAttrib line{};
  double arc[8] = {};
  GetArc(&line, arc);
  *x = (arc[0] + arc[2]) / 2;
  *y = (arc[1] + arc[3]) / 2;
  return true;
}

}  // namespace

void GooseDeletePointSet(double x, double y) { DeleteAt() = {x, y}; }

int32_t GooseDeleteCommand() { return GoosePickCommandStart(kGooseDeleteCommand, kPointPrompt, GooseDeleteCommandStep); }

int32_t GooseDeleteCommandStep() {
  double point[2] = {};
  int kind = 0;
  if (!GoosePickedElement(kGooseDeleteCommand, point, &kind)) return 0;
  GooseDeletePointSet(point[0], point[1]);
  if (kind != 0) {
    if (GooseElementDelete(ModuleMainWindow(), kind, 3, 1) == 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else if (!GoosePickNothingGoesOn()) {
    return 0;
  }
  return GooseDeleteCommand();
}

int32_t GooseElementDelete(HWND owner, int32_t kind, int32_t boxType, int32_t highlight) {
  if (kind < 1 || kind > 4) return 0;
  // The polyline of kind 1 is the identified record itself: no group to stand in.
  const GooseGroupSpot at = kind == 1 ? GooseGroupSpot{} : GooseIdentifiedGroupSpot();
  const int32_t entry = (kind == 2 || kind == 3) ? EntryHit(kind, at) : -1;
  const int32_t answer = Confirm(owner, kind, entry, at, boxType, highlight);
  if (answer == IDNO) return 1;
  if (answer != IDYES) return 0;
  CommandTypeChange();
  if (kind == 1) {
    DeleteNextRecord();
    GooseBusWireConnectionsDelete(0);
  } else if (kind == 4) {
    DbEDelFromDraw(kIdentifiedGroup);
    GooseBusWireConnectionsDelete(1);
  } else if (entry < 0) {
    WholeElementDelete(owner, kind, at);
  } else {
    EntryRemovedMark(kind, entry);
    bool anyLeft = false;
    for (int32_t i = 0; i < EntryCount(kind); ++i) anyLeft |= !(EntryFlags(kind, i) & kGooseEntryRemoved);
    if (anyLeft) EntryDelete(owner, kind, entry, at);
    else WholeElementDelete(owner, kind, at);
  }
  return highlight ? 1 : 0;
}

void GooseConnectionLineDelete(double x, double y) {
  int32_t address = 0;
  double other[2] = {};
  GooseLinesWalk([&](int32_t at, const LineEnds& e) {
    const double* far = Near(e.first[0], e.first[1], x, y, kEndReach)  ? e.last
                        : Near(e.last[0], e.last[1], x, y, kEndReach) ? e.first
                                                                      : nullptr;
    if (!far) return false;
    other[0] = far[0], other[1] = far[1];
    address = at;
    return true;
  });
  if (address <= 0) return;
  RecordDelete(address);
  GooseJunctionDotDelete(other[0], other[1]);
}

void GooseJunctionDotDelete(double x, double y) {
  int32_t address = 0;
  GooseRecordsWalk(REC_FILLED_ARC, [&](int32_t at) {
    double cx = 0, cy = 0;
    DotCentre(&cx, &cy);
    if (!Near(cx, cy, x, y, kEndReach)) return false;
    address = at;
    return true;
  });
  if (address > 0) RecordDelete(address);
}

int32_t BusWirePointOnLine(double x, double y) {
  const WorkPolyline& line = WorkPolylineState();
  const GeoPoint p{x, y};
  for (int i = 0; i + 1 < line.count; ++i) {
    GeoPoint foot{};
    if (PointNearSegment(line.points[i], line.points[i + 1], p, foot, kOnLine)) return 1;
  }
  return 0;
}

void GooseBusWireConnectionsDelete(int32_t all) {
  std::vector<int32_t> doomed;
  GooseRecordsWalk(REC_FILLED_ARC, [&](int32_t at) {
    double cx = 0, cy = 0;
    DotCentre(&cx, &cy);
    if (!BusWirePointOnLine(cx, cy)) return false;
    doomed.push_back(at);
    return all == 0;
  });
  if (all)
    GooseLinesWalk([&](int32_t at, const LineEnds& e) {
      if (BusWirePointOnLine(e.first[0], e.first[1]) || BusWirePointOnLine(e.last[0], e.last[1])) doomed.push_back(at);
      return false;
    });
  for (int32_t address : doomed) RecordDelete(address);
}

namespace {

// The loaded entity's position cleared in the database and in its loaded row; true when
// the user ended the deletion after an error.
template <class Entity, class Rows, class Load>
bool StoredPositionClear(HWND owner, Rows& rows, const char* caption, Load load) {
  try {
    Entity entity;
    load(entity);
    if (entity.ID < 0) return false;
    GooseEntityPositionZero(entity);
    entity.UpdatePosition();
    for (auto& row : rows) {
      if (row.deleted || row.id != entity.ID) continue;
      GooseRowPositionZero(row);
      row.state &= ~kIecPlaced;
      break;
    }
  } catch (const std::string& error) {
    return MessageBoxA(owner, error.c_str(), caption, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
  }
  return false;
}

}  // namespace

bool PublisherEntryPositionClear(HWND owner, int32_t entry) {
  if (entry < 0 || entry >= kGooseMaxEntries) return false;
  const GooseDataEntry& e = GooseGraphics().publisherData.entries[entry];
  return StoredPositionClear<DataAttrGocbAssign>(owner, IecTables().goosePoints, "Goose Delete [002]",
                                                 [&](DataAttrGocbAssign& assign) {
                                                   assign.LoadByAttribGocb(e.source.attributeId, e.controlBlockId);
                                                 });
}

bool InputEntryPositionClear(HWND owner, int32_t entry) {
  if (entry < 0 || entry >= kGooseMaxEntries) return false;
  const int32_t inputId = GooseGraphics().inputData.entries[entry].inputId;
  return StoredPositionClear<Input>(owner, IecTables().inputs, "Goose Input Delete [004]",
                                    [&](Input& input) { input.Select("ID=?", {SqlValue::Of(inputId)}); });
}
