// Bus wire names along their lines.
#include "docoutput/bus_wire_names.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "moduleentry/module_entry.h"
#include "logical/logical_output.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr size_t kBusWireTextSetting = 1166;
constexpr double kPi = 3.14159265358979323846;
constexpr double kAboveLine = 0.5;

TextAttrib NameAttrib() {
  TextAttrib attrib{};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&attrib, settings + kBusWireTextSetting, sizeof attrib);
  if (!(attrib.height > 0)) {
    attrib.color = 1;
    attrib.width = 1.5;
    attrib.height = 2.5;
  }
  return attrib;
}

struct NamedLine {
  std::vector<double> points;
  char name[11];
};

// The lines first, then the names: the text output uses the work area the walk reads.
std::vector<NamedLine> BusWireLines() {
  std::vector<NamedLine> lines;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    if (graphic < kBusWireLineFirstType || graphic > kBusWireLineLastType) continue;
    NamedLine line{};
    std::memcpy(line.name, FieldRecords().busWires.name[graphic - kBusWireLineFirstType], 10);
    line.name[10] = 0;
    if (!line.name[0]) continue;
    record_data_read(type);
    LineAttrib attrib;
    int32_t count = 0;
    line.points.resize(2 * MAX_POLYLINE_POINTS);
    GetLine(&attrib, &count, line.points.data());
    line.points.resize(2 * static_cast<size_t>(count));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void DrawBusWireNames() {
  if (!logical::LogicalOutput().text) return;
  TextAttrib attrib = NameAttrib();
  for (const NamedLine& line : BusWireLines()) {
    const double width = TxtBefHosszUserKiszamol(&attrib, line.name, static_cast<int32_t>(std::strlen(line.name)));
    for (size_t i = 2; i + 1 < line.points.size(); i += 2) {
      const double x1 = line.points[i - 2], y1 = line.points[i - 1];
      const double dx = line.points[i] - x1, dy = line.points[i + 1] - y1;
      const double length = std::hypot(dx, dy);
      if (length <= width) continue;
      double angle = std::atan2(dy, dx) * 180 / kPi;
      // Names read from the left or from below.
      double sx = x1, sy = y1;
      if (angle > 90.0 || angle <= -90.0) {
        angle += angle > 0 ? -180 : 180;
        sx = line.points[i];
        sy = line.points[i + 1];
      }
      const double normal = (angle + 90) * kPi / 180;
      logical::LogicalEmitText(0, attrib, sx + kAboveLine * std::cos(normal), sy + kAboveLine * std::sin(normal), angle, 0,
                      line.name);
    }
  }
}

}  // namespace docoutput
