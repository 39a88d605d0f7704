// Single-line groups as the modules place them, for the tests: one line drawn at the
// reference point and, with the drawing's records before it, made one group of a graphic
// type and name that carries its named data record.
#pragma once

#include <cstdint>

#include "db_elem_group.h"
#include "record_api.h"
#include "singleline/single_line_symbols.h"
#include "symbols/symbol_place.h"
#include "work_area.h"

// `data` null: the group carries no data record.
inline void LineGroupWrite(int32_t type, const char* name, double x, double y, double angle, const char* dataName,
                           const void* data, int32_t size) {
  const LineAttrib line{0, 7, 1};
  const double points[4] = {x, y, x + 10, y};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet(name, "", "");
  const double frame[4] = {x, y, x + 10, y + 10};
  const double reference[3] = {x, y, angle};
  DbElemFrameSet(frame, reference);
  if (data) JellDataAppend(dataName, static_cast<const uint8_t*>(data), size);
  RecordsToDbElem(type);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
}

// A device's single-line element with symbol `symbol`.
inline void DeviceElementGroup(int32_t device, double x, double y, int32_t symbol) {
  const modulelib::SingleLinePlacementData placing{x, y, 0.0, device, 0, 0, 0, 0, symbol, modulelib::kSymbolSingleLine};
  LineGroupWrite(modulelib::kBoundSingleLineGroup, "Q", x, y, 0.0, modulelib::kSingleLinePlacementName, &placing, sizeof placing);
}

// The group the cover page places for compound placement entry `entry` of a device.
inline void CompoundPlacementGroup(int32_t device, int32_t entry, double x, double y, double angle) {
  const singleline::CompoundPlacementItem placement{device, entry};
  LineGroupWrite(singleline::kCompoundPlacementGroup, singleline::kCompoundPlacementName, x, y, angle, singleline::kCompoundPlacementItemName, &placement,
                 sizeof placement);
}
