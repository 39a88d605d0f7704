// The drawing records of a circuit page tied to its raster only by their graphic type and
// position: the texts of a type standing at a cell's point (a terminal's names) and the
// polylines of a type (a terminal link's line), found and drawn again.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"

namespace raster {

// How far, in x and in y, a terminal's text may stand from its cell's point.
constexpr double kTerminalTextReach = 2.5;

// The visitor sees every live polyline of the page with its points in the work area, by
// its record address and graphic type; it returns false to stop the walk. The walk goes
// into groups, whatever skip mode was set.
template <class Visit>
void ForEachPolyline(Visit visit) {
  constexpr int32_t kAnyLive = 252, kCurrent = 1002;
  DrawingDataAdress(1);
  ApplDllVezMu* host = modulekit::ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  bool more = true;
  for (uint8_t type = next_record(kAnyLive, 1); more && type != 0; type = next_record(kAnyLive, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t address = get_record_adress(kCurrent);
    more = visit(address, GetGrafikType());
  }
  if (host) host->GroupSkipMode = skip;
}

// The address of the first live polyline of the graphic type, 0 without one.
int32_t LineOfType(int32_t graphicType);
// Draws the first polyline of the graphic type to the target; 1 when there was one.
int32_t PolylineOfTypeDraw(int32_t graphicType, int32_t target);

// The texts of graphic type `graphicType` standing within kTerminalTextReach of the
// cell's point, each visited with its record address (the walk goes on after it).
void TerminalCellTextsVisit(int32_t column, int32_t row, int32_t graphicType,
                            void (*visit)(int32_t address, void* context), void* context);
// Draws every text record of the graphic type within reach of the cell's point on the
// target.
void TerminalTextRedraw(int32_t column, int32_t row, int32_t graphicType, int32_t target);

}  // namespace raster
