// The lines and texts the stamps and data sheets draw their tables with into the work
// drawing.
#pragma once

#include <cstdint>
#include <string>

#include "frame/geometry.h"
#include "grafik_record.h"

namespace cableentry {

inline void StampLine(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  modulekit::WorkPolylineAddPoint(&attrib, x1, y1);
  modulekit::WorkPolylineAddPoint(nullptr, x2, y2);
  modulekit::WorkPolylineWrite(0, 0);
}

// An empty text writes nothing.
inline void StampText(const TextAttrib& attrib, int32_t alignment, double x, double y, const std::string& text) {
  if (text.empty()) return;
  TextAttrib a = attrib;
  a.alignment = alignment;
  modulekit::TextRecordWrite(&a, x, y, 0, 0, text.c_str());
}

}  // namespace cableentry
