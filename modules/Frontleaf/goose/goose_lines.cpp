// Tracks, lines and bus wires of a GOOSE message.
#include "goose/goose_lines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "db_elem.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "grafik_record.h"
#include "iec/goose_bus_wire_drawing.h"
#include "iec/goose_elements.h"
#include "iec/goose_link_objects.h"
#include "moduleentry/page_grid.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kLineGap = 2.5;

int32_t EntryCount() { return std::clamp(GooseGraphics().publisher.entryCount, 0, kGooseMaxEntries); }

// The bus-wire record of entry i of the publisher, with the connection points found.
void BusWireRecordFill(int32_t i, GooseBusWireRecord& r) {
  const GooseGraphicsState& g = GooseGraphics();
  const GoosePublisherRecord& p = g.publisher;
  const GooseDataEntry& e = g.publisherData.entries[i];
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.version, kGooseBusWireVersion, sizeof kGooseBusWireVersion);
  std::memcpy(r.designation, &p.device, sizeof r.designation);
  r.logicalDevice = p.logicalDevice;
  r.dataNode = e.source.node;
  r.controlBlock = p.controlBlock;
  r.dataId = e.source.dataId;
  std::memcpy(r.dataName, e.source.dataName, sizeof r.dataName);
  std::memcpy(r.dataDescription, e.source.dataDescription, sizeof r.dataDescription);
  r.controlBlockNodeId = e.source.controlBlockNodeId;
  r.attributeId = e.source.attributeId;
  std::memcpy(r.attributeName, e.source.attributeName, sizeof r.attributeName);
  if (g.busWireEnds[i][0].field > 0) r.left = g.busWireEnds[i][0];
  if (g.busWireEnds[i][1].field > 0) r.right = g.busWireEnds[i][1];
  r.flags = kGooseBusWireWritten;
  r.line = LineAttrib{0, 2, 6};
}

// The group of one bus wire in the current buffer, its code field as given.
void BusWireGroupForm(const GooseBusWireRecord& r, double xRight, double xLeft, int32_t code1, int32_t code2) {
  DbElemHeaderReset();
  JellDataAppend(kGooseBusWireItem, reinterpret_cast<const uint8_t*>(&r), sizeof r);
  const double frame[4] = {xLeft, -2.5, xRight, 2.5};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kGooseBusWireItem, "", "");
  RecordsToDbElem(kGooseGraphicType);
  GooseGroupCodeSet(code1, code2);
}

GooseBusWireSpan BusWiresBuild(const double publisherSize[2], const double inputsSize[2], double x, double y,
                               double angle, bool write, bool place, bool rebuild) {
  GooseGraphicsState& g = GooseGraphics();
  SubscriberCountsAndFirstTrack(rebuild);
  const int32_t n = EntryCount();
  double leftWidth = 0, rightWidth = 0;
  double minColumn = 0, maxColumn = 0;
  bool any = false;
  for (int32_t i = 0; i < n; ++i) {
    const double cx = g.publisherData.entries[i].x;
    if (!any) minColumn = maxColumn = cx;
    any = true;
    minColumn = std::min(minColumn, cx);
    maxColumn = std::max(maxColumn, cx);
    if (g.subscriberCounts[i] <= 1) continue;
    double l = 0, r = 0;
    BusWirePathTextWidths(i, &l, &r, rebuild);
    leftWidth = std::max(leftWidth, l);
    rightWidth = std::max(rightWidth, r);
  }
  if (g.inputColumnsSeen) {
    minColumn = any ? std::min(minColumn, g.inputColumnMinX) : g.inputColumnMinX;
    maxColumn = any ? std::max(maxColumn, g.inputColumnMaxX) : g.inputColumnMaxX;
  }
  GooseBusWireSpan span;
  span.xLeft = std::max(0.0, minColumn - (std::floor(leftWidth + 0.5) + 1));
  span.xRight = std::max({publisherSize[0], inputsSize[0], maxColumn + std::floor(rightWidth + 0.5) + 1});
  GooseExtentsAdd(span.xLeft, g.firstTrack);
  GooseExtentsAdd(span.xRight, g.firstTrack);

  if (place) GooseLinkObjectsCollect();
  const double radians = angle * 3.14159265358979323846 / 180.0;
  for (int32_t i = 0; i < n; ++i) {
    if (g.subscriberCounts[i] <= 1) continue;
    const double track = g.trackY[i];
    GooseExtentsAdd(span.xLeft, track - 2.5);
    BusWireEndLinksFind(i, span.xRight, track, span.xLeft, x, y);
    GooseBusWireRecord record{};
    BusWireRecordFill(i, record);
    if (!place) {
      GooseBusWireDraw(record, track, span.xRight, span.xLeft, write);
      continue;
    }
    if (!write) continue;
    Sort_grafik_layers_clear();
    GooseBusWireDraw(record, 0, span.xRight, span.xLeft, true);
    g.busWire = record;
    if (rebuild) BusWireGroupForm(record, span.xRight, span.xLeft, record.dataId, 0);
    else BusWireGroupForm(record, span.xRight, span.xLeft, record.attributeId, record.controlBlock.id);
    GooseBufferPlace(x - std::sin(radians) * track, y + std::cos(radians) * track, angle);
  }
  return span;
}

}  // namespace

double GooseEntryTrackY(int32_t entry) {
  return entry >= 0 && entry < kGooseMaxEntries ? GooseGraphics().trackY[entry] : 0;
}

double SubscriberCountsAndFirstTrack(bool modifying) {
  GooseGraphicsState& g = GooseGraphics();
  const int32_t n = EntryCount();
  for (int32_t i = 0; i < kGooseMaxEntries; ++i) g.subscriberCounts[i] = modifying ? 2 : 0;
  if (!modifying) {
    for (const GooseInputEntryRow& row : g.inputEntries)
      if (row.entryIndex >= 0 && row.entryIndex < kGooseMaxEntries) ++g.subscriberCounts[row.entryIndex];
    for (int32_t& count : g.subscriberCounts)
      if (count == 0) count = 2;
  }
  int32_t j = 0;
  for (int32_t i = 0; i < n; ++i)
    if (g.subscriberCounts[i] > 1) ++j;
  double first = std::floor(j / 2) * 10 - 80;
  if (j > 14) first -= (j - 14) * 5;
  if (!modifying && g.publisherTextsLowest < first + 1) {
    const double t = std::floor(g.publisherTextsLowest / kGooseGridStep) * kGooseGridStep - kGooseGridStep;
    g.publisherTrackShift = first - t;
    g.publisherTrackShifted = true;
    first = t;
  }
  g.firstTrack = first;
  double track = first;
  for (int32_t i = 0; i < kGooseMaxEntries; ++i) {
    g.trackY[i] = 0;
    if (i < n && g.subscriberCounts[i] > 1) {
      g.trackY[i] = track;
      track -= 10;
    }
  }
  return first;
}

double InputTrackFirstY(bool inputSide, bool apply) {
  GooseGraphicsState& g = GooseGraphics();
  const int32_t n = EntryCount();
  double start = std::floor(n / 2) * 10 - 80;
  if (n > 14) start += (n - 14) * 5;
  if (!apply) return start;
  // The rising descriptions are kept relative to the inputs' upper edge.
  const double highest = inputSide ? g.inputTextsHighest + g.inputRowY : g.inputTextsHighest;
  const double e = highest + 1 - 10;
  if (start - 10 * n < e) {
    const double raised = std::ceil((e + 10 * n) / kGooseGridStep) * kGooseGridStep;
    g.inputTrackShift = raised - start;
    g.inputTrackShifted = true;
    start = raised;
  }
  return start;
}

void PublisherDataLinesDraw(bool write, bool) {
  GooseGraphicsState& g = GooseGraphics();
  const int32_t n = EntryCount();
  g.publisherLineEnds.clear();
  for (int32_t i = 0; i < n; ++i) {
    if (g.subscriberCounts[i] <= 1) continue;
    const double x = g.publisherData.entries[i].x;
    const double end = g.trackY[i];
    GooseDotWrite(write, x, end);
    GooseLineWrite(write, GooseConnectionLine(), x, 0, x, end);
    g.publisherLineEnds.push_back(end);
  }
}

void InputConnectionLinesDraw(const GooseInputRecord& record, const GooseInputData& data, double xInMessage,
                              bool write) {
  GooseGraphicsState& g = GooseGraphics();
  const int32_t n = EntryCount();
  const int32_t m = std::clamp(record.entryCount, 0, kGooseMaxEntries);
  const double inputTrack = InputTrackFirstY(true, false) + (g.inputTrackShifted ? g.inputTrackShift : 0);
  for (int32_t i = 0; i < n; ++i) {
    const GooseDataEntry& p = g.publisherData.entries[i];
    for (int32_t k = 0; k < m; ++k) {
      const GooseInputEntry& e = data.entries[k];
      if (e.flags & kGooseEntryRemoved) continue;
      if (e.source.attributeId != p.source.attributeId) continue;
      double x = xInMessage + e.x;
      if (g.subscriberCounts[i] > 1) {
        const double top = g.trackY[i], bottom = g.inputRowY;
        for (bool moved = true; moved;) {
          moved = false;
          for (const GooseLineSegment& s : g.inputLines)
            if (std::fabs(s.x - x) < kLineGap && s.top + 1 > bottom && s.bottom - 1 < top) {
              x += kLineGap;
              moved = true;
              break;
            }
        }
        GooseDotWrite(write, x, top);
        GooseLineWrite(write, GooseConnectionLine(), x, top, x, bottom);
        g.inputLines.push_back({x, top, bottom});
        continue;
      }
      // One subscriber: straight from the publisher marker over its own track.
      const double ty = inputTrack - 10 * i;
      if (write) {
        const LineAttrib line = GooseConnectionLine();
        WorkPolylineAddPoint(&line, p.x, 0);
        WorkPolylineAddPoint(nullptr, p.x, ty);
        WorkPolylineAddPoint(nullptr, x, ty);
        WorkPolylineAddPoint(nullptr, x, g.inputRowY);
        WorkPolylineWrite(0, 0);
      }
      g.inputLines.push_back({x, ty, g.inputRowY});
    }
  }
}

GooseBusWireSpan BusWireElementsCreate(const double publisherSize[2], const double inputsSize[2], double x, double y,
                                       double angle, bool write, bool place) {
  return BusWiresBuild(publisherSize, inputsSize, x, y, angle, write, place, false);
}

GooseBusWireSpan BusWireElementsRebuild(const double publisherSize[2], const double inputsSize[2], double x, double y,
                                        double angle, bool write, bool place) {
  return BusWiresBuild(publisherSize, inputsSize, x, y, angle, write, place, true);
}

void BusWireGraphicsBuild(int32_t entry, double y, double xRight, double xLeft, bool write) {
  if (entry < 0 || entry >= EntryCount()) return;
  GooseBusWireRecord record{};
  BusWireRecordFill(entry, record);
  GooseBusWireDraw(record, y, xRight, xLeft, write);
}

void BusWireGraphicsFromRecord(const GooseBusWireRecord& record, double xRight, double xLeft) {
  GooseBusWireDraw(record, 0, xRight, xLeft, true);
}

void BusWirePathTextWidths(int32_t entry, double* leftWidth, double* rightWidth, bool) {
  *leftWidth = *rightWidth = 0;
  if (entry < 0 || entry >= EntryCount()) return;
  GooseBusWireRecord record{};
  BusWireRecordFill(entry, record);
  GooseBusWireTextWidths(record, leftWidth, rightWidth);
}

int32_t PageGridKey(int32_t page, double x, double y) { return PageCellCode(page, x, y); }

void BusWireEndLinksFind(int32_t entry, double xRight, double y, double xLeft, double x0, double y0) {
  GooseGraphicsState& g = GooseGraphics();
  if (entry < 0 || entry >= kGooseMaxEntries) return;
  g.busWireEnds[entry][0] = g.busWireEnds[entry][1] = GooseConnectionPoint{};
  const GooseDataEntry& e = g.publisherData.entries[entry];
  const int32_t page = CurrentFieldState().pageNumber;
  const int32_t leftKey = PageGridKey(page, x0 + xLeft, y0 + y), rightKey = PageGridKey(page, x0 + xRight, y0 + y);
  const GooseLinkObject* left = nullptr;
  const GooseLinkObject* right = nullptr;
  for (const GooseLinkObject& o : GooseLinkObjects()) {
    if (o.dataAttributeId != e.source.attributeId || o.controlBlockId != e.controlBlockId) continue;
    if (o.key < leftKey && (!left || o.key > left->key)) left = &o;
    if (o.key > rightKey && (!right || o.key < right->key)) right = &o;
  }
  const int32_t field = CurrentProjectSettings().currentField;
  if (left) g.busWireEnds[entry][0] = {field, left->page, left->x, left->y};
  if (right) g.busWireEnds[entry][1] = {field, right->page, right->x, right->y};
}

void BusWireCrossMarks(double xRight, double xLeft) { GooseBusWireCrossMarks(0, xRight, xLeft); }
