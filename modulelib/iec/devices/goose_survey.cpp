// The survey of the GOOSE elements drawn on a plan page: the publisher, input and bus
// wire groups of the cover page, copied into the element tables for the
// reconciliation. The blocks come from drawings: every copy is bounded by its record,
// every row count by the rows a data block holds.
#include <algorithm>
#include <cstring>
#include <memory>

#include "db_elem.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/goose_elements.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kGooseGroupType = 643000;
constexpr int kMaximumRows = 32;
constexpr size_t kDataHead = 12;
constexpr size_t kPublisherControlBlock = 534, kPublisherValid = 702, kPublisherRowCount = 874;
constexpr size_t kPublisherRow = 437;
constexpr size_t kInputRowCount = 534;
constexpr size_t kInputRow = 441;

bool Stopped() { return WorkerKeepRunning(); }

// A named block's version text, compared whole within its 12 or 14 bytes.
bool VersionIs(const uint8_t* block, size_t width, const char* version) {
  char text[16] = {};
  std::memcpy(text, block, std::min(width, sizeof text - 1));
  return std::strcmp(text, version) == 0;
}

int RowsOf(const uint8_t* block, size_t offset) {
  return std::clamp<int32_t>(GooseBlockInt(block, offset), 0, kMaximumRows);
}

GooseElementHeader HeaderOfGroup(int32_t pageIndex) {
  GooseElementHeader head{};
  head.field = CurrentProjectSettings().currentField;
  head.page = pageIndex + 1;
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  head.x = reference[0];
  head.y = reference[1];
  std::memcpy(head.following, &reference[2], sizeof head.following);
  return head;
}

void PublisherCollect(int32_t pageIndex) {
  auto e = std::make_unique<GoosePublisherElement>();
  std::memset(e.get(), 0, sizeof *e);
  e->head = HeaderOfGroup(pageIndex);
  JellOlvAdat_Nev("Goose-Publisher", e->publisher, sizeof e->publisher);
  if (GooseBlockInt(e->publisher, kPublisherControlBlock) == 0 ||
      GooseBlockInt(e->publisher, kPublisherValid) == 0)
    return;
  if (!VersionIs(e->publisher, 12, "Goose-V8.50")) return;
  const int rows = RowsOf(e->publisher, kPublisherRowCount);
  JellOlvAdat_Nev("Goose-Publisher-Data", e->data,
                  static_cast<int32_t>(kDataHead + rows * kPublisherRow));
  GooseElements().publishers.push_back(*e);
}

void InputCollect(int32_t pageIndex) {
  auto e = std::make_unique<GooseInputElement>();
  std::memset(e.get(), 0, sizeof *e);
  e->head = HeaderOfGroup(pageIndex);
  JellOlvAdat_Nev("Goose-Input", e->input, sizeof e->input);
  if (!VersionIs(e->input, 12, "Input-V8.50")) return;
  const int rows = RowsOf(e->input, kInputRowCount);
  JellOlvAdat_Nev("Goose-Input-Data", e->data, static_cast<int32_t>(kDataHead + rows * kInputRow));
  GooseElements().inputs.push_back(*e);
}

// False when the walk ran out of records inside the group.
bool BusWireCollect(int32_t pageIndex) {
  auto e = std::make_unique<GooseBusWireElement>();
  std::memset(e.get(), 0, sizeof *e);
  e->startField = e->endField = CurrentProjectSettings().currentField;
  e->startPage = e->endPage = pageIndex + 1;
  JellOlvAdat_Nev("Goose-BusWire", e->busWire, sizeof e->busWire);
  if (!VersionIs(e->busWire, 14, "DataBus-V8.50")) return true;
  double points[4];
  const int line = GooseBusWireLineRead(points);
  if (line <= 0) return line == 0;
  e->startX = points[0];
  e->startY = points[1];
  e->endX = points[2];
  e->endY = points[3];
  e->startCell = PageCellCode(e->startPage, e->startX, e->startY);
  e->endCell = PageCellCode(e->endPage, e->endX, e->endY);
  GooseElements().busWires.push_back(*e);
  return true;
}

}  // namespace

int32_t PageCellCode(int32_t page, double x, double y) {
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  return (page * 100 + row) * 100 + column;
}

int GooseBusWireLineRead(double* points4) {
  for (uint8_t type = next_record(252, 1);; type = next_record(252, 1)) {
    if (type == 0) return -1;
    if (type == REC_GROUP_END) return 0;
    if (type != REC_POLYLINE) continue;
    record_data_read(REC_POLYLINE);
    int32_t count = 0;
    std::unique_ptr<double[]> points(new double[2 * MAX_WORK_POINTS]);
    GetLine(nullptr, &count, points.get());
    if (count != 2) return 0;
    for (int i = 0; i < 4; ++i) points4[i] = points[i];
    return 1;
  }
}

int GooseElementsSurveyPage(HWND, void*, int32_t pageIndex) {
  rewind_record();
  while (!Stopped()) {
    const uint8_t type = next_record(254, 1);
    if (type == 0) break;
    if (type != REC_GROUP_START) continue;
    record_data_read(REC_GROUP_START);
    if (GetGrafikType() != kGooseGroupType) continue;
    char name[51] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, "Goose-Publisher") == 0) {
      PublisherCollect(pageIndex);
    } else if (std::strcmp(name, "Goose-Input") == 0) {
      InputCollect(pageIndex);
    } else if (std::strcmp(name, "Goose-BusWire") == 0) {
      if (!BusWireCollect(pageIndex)) return 0;
    }
  }
  return 0;
}

}  // namespace modulelib
