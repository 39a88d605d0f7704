// The drawing records tied to a cell or a link by their graphic type.
#include "raster/wires/cell_records.h"

#include <cmath>

#include "frame/frame_utils.h"
#include "record_render.h"
#include "work_area.h"

using namespace modulekit;

namespace raster {

int32_t LineOfType(int32_t graphicType) {
  int32_t found = 0;
  ForEachPolyline([&](int32_t address, int32_t type) {
    if (type != graphicType) return true;
    found = address;
    return false;
  });
  return found;
}

int32_t PolylineOfTypeDraw(int32_t graphicType, int32_t target) {
  const int32_t address = LineOfType(graphicType);
  if (address == 0) return 0;
  DrawRecordOnTargets(target, address);
  return 1;
}

void TerminalCellTextsVisit(int32_t column, int32_t row, int32_t graphicType,
                            void (*visit)(int32_t address, void* context), void* context) {
  constexpr int32_t kAnyLive = 252, kCurrent = 1002;
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(kAnyLive, 1); type != 0; type = next_record(kAnyLive, 1)) {
    if (type != REC_TEXT || GetGrafikType() != graphicType) continue;
    const int32_t address = get_record_adress(kCurrent);
    record_data_read(REC_TEXT);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char chars[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, chars);
    if (std::fabs(position[0] - px) > kTerminalTextReach || std::fabs(position[1] - py) > kTerminalTextReach) continue;
    visit(address, context);
    set_record_adress(address);
  }
}

void TerminalTextRedraw(int32_t column, int32_t row, int32_t graphicType, int32_t target) {
  TerminalCellTextsVisit(
      column, row, graphicType,
      [](int32_t address, void* context) { DrawRecordOnTargets(*static_cast<int32_t*>(context), address); }, &target);
}

}  // namespace raster
