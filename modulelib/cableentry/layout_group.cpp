// The element group of a placed layout symbol.
#include "cableentry/layout_group.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db_elem_group.h"
#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

using namespace modulekit;

namespace cableentry {

namespace {

constexpr char kManufacturerName[] = "Manufacturer";

// The extent of the polylines of the current buffer before `end` joined with the
// record's extent; false when neither gives one.
bool ExtentOf(int32_t end, const PlaceSymbolRecord& record, double* extent) {
  extent[0] = extent[1] = 1e10;
  extent[2] = extent[3] = -1e10;
  if (PlaceSymbolExtentSet(record)) {
    extent[0] = std::min(record.extent[0], record.extent[1]);
    extent[2] = std::max(record.extent[0], record.extent[1]);
    extent[1] = std::min(record.extent[2], record.extent[3]);
    extent[3] = std::max(record.extent[2], record.extent[3]);
  }
  std::vector<double> points(2 * MAX_WORK_POINTS);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0 && get_record_adress(1002) < end; t = next_record(254, 1)) {
    if (t != REC_POLYLINE && t != REC_FILLED_POLYLINE) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    LineAttrib line{};
    int32_t count = 0;
    GetLine(&line, &count, points.data());
    for (int32_t i = 0; i < std::min(count, MAX_WORK_POINTS); ++i) {
      extent[0] = std::min(extent[0], points[2 * i]);
      extent[1] = std::min(extent[1], points[2 * i + 1]);
      extent[2] = std::max(extent[2], points[2 * i]);
      extent[3] = std::max(extent[3], points[2 * i + 1]);
    }
    set_record_adress(at);
  }
  return extent[0] <= extent[2];
}

// The symbol's outline as a closed frame line: the record's outline, else the extent.
void FrameWrite(const LayoutPlacementState& s, const double* extent) {
  const PlaceSymbolRecord& record = s.record;
  std::vector<double> flat;
  const int outline = std::min<int>(record.outlineCount, kPlaceSymbolOutlineMost);
  if (outline > 1) {
    for (int i = 0; i < outline && i < MAX_WORK_POINTS - 1; ++i) {
      flat.push_back(record.outline[i][0]);
      flat.push_back(record.outline[i][1]);
    }
  } else {
    flat = {extent[0], extent[1], extent[2], extent[1], extent[2], extent[3], extent[0], extent[3]};
  }
  flat.push_back(flat[0]);
  flat.push_back(flat[1]);
  LineAttrib line = s.frameLine;
  SetLine(&line, static_cast<int32_t>(flat.size() / 2), flat.data());
  PasteRecordAppend(REC_POLYLINE);
}

// The designation as the group's name text in the name text's look: at the record's
// name place and direction, else at the lower left corner.
void NameTextWrite(const LayoutPlacementState& s, const double* extent) {
  TextAttrib attrib = s.nameText;
  double at[2] = {extent[0], extent[1]};
  if (PlaceSymbolExtentSet(s.record)) {
    at[0] = s.record.labelX;
    at[1] = s.record.labelY;
    attrib.angle = s.record.labelAngle;
    attrib.alignment = s.record.labelAlignment;
  }
  char text[MAX_RECORD_TEXT_CHARS + 1];
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof s.designation), s.designation);
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  PasteRecordAppend(REC_TEXT);
}

}  // namespace

LayoutPlacementState& LayoutPlacement() {
  static LayoutPlacementState s;
  return s;
}

bool LayoutGroupInPasteBuffer(int32_t graphicType) {
  DrawingDataAdress(0);
  rewind_record();
  const uint8_t first = next_record(254, 1);
  const bool made = first == REC_GROUP_START && GetGrafikType() == graphicType;
  rewind_record();
  DrawingDataAdress(1);
  return made;
}

void MakeDrawingGroupElement(int32_t flag, int32_t graphicType) {
  (void)flag;
  // A build asked for again with nothing new in the buffer (a pick that chose nothing)
  // leaves the group as it is.
  if (LayoutGroupInPasteBuffer(graphicType)) return;
  const LayoutPlacementState& s = LayoutPlacement();
  DrawingDataAdress(0);
  const int32_t end = get_record_adress(1001);
  double extent[4];
  const bool sized = ExtentOf(end, s.record, extent);
  if (!sized) extent[0] = extent[1] = extent[2] = extent[3] = 0;
  if (s.frameFlag && sized) FrameWrite(s, extent);
  if (s.nameFlag && s.designation[0]) NameTextWrite(s, extent);
  grafik_data_order();
  DbElemHeaderReset();
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(extent, reference);
  char name[sizeof s.designation + 1] = {};
  std::memcpy(name, s.designation, strnlen(s.designation, sizeof s.designation));
  char symbol[sizeof s.symbolName + 1] = {};
  std::memcpy(symbol, s.symbolName, strnlen(s.symbolName, sizeof s.symbolName));
  DbElemNamesSet(name, symbol, "");
  const LayoutGroupData data{s.elementNumber, static_cast<uint8_t>(s.viewNumber), s.groupFlag, s.symbolNumber,
                             s.groupKind};
  JellDataAppend(kLayoutGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
  if ((s.groupKind == kLayoutGroupDevice || s.groupKind == kLayoutGroupCabinet) && s.manufacturer.Name[0] != 0)
    JellDataAppend(kManufacturerName, reinterpret_cast<const uint8_t*>(&s.manufacturer), sizeof s.manufacturer);
  RecordsToDbElem(graphicType);
  DrawingDataAdress(1);
}

bool LayoutGroupDataRead(LayoutGroupData* data) {
  uint8_t bytes[sizeof(LayoutGroupData)] = {};
  const int32_t read = JellOlvAdat_Nev(kLayoutGroupDataName, bytes, sizeof bytes);
  if (read < kLayoutGroupDataLeast) return false;
  LayoutGroupData d{};
  std::memcpy(&d, bytes, sizeof d);
  if (read < static_cast<int32_t>(sizeof d)) {
    d.groupFlag = 1;
    d.symbolNumber = 0;
    d.kind = 0;
  }
  *data = d;
  return true;
}

}  // namespace cableentry
