// The output operations through which the logical page, the potential signs and the
// title blocks are drawn: the screen installs the graphic base's primitives, printers
// and exporters their own. Each operation draws what the element work area holds; the
// argument is the draw mode handed down by the caller (0 draws).
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace logical {

struct LogicalOutputOps {
  void (*line)(int32_t mode) = nullptr;
  void (*text)(int32_t mode) = nullptr;
  void (*arc)(int32_t mode) = nullptr;
  void (*fillLine)(int32_t mode) = nullptr;
  void (*fillArc)(int32_t mode) = nullptr;
  // The variant is the paste's draw mask (SymbolDrawVariant, symbol_buffer.h).
  void (*paste)(int32_t mode, int32_t variant) = nullptr;
  void (*symbol)(int32_t mode) = nullptr;
};
LogicalOutputOps& LogicalOutput();
// The graphic base's screen primitives.
void LogicalOutputScreenInstall();
// Records written into the current drawing buffer instead, for samples painted from
// the buffer.
void LogicalOutputRecordsInstall();

// Loading the work area and calling one operation.
void LogicalEmitPolyline(int32_t mode, const LineAttrib& attrib, const double* points, int32_t count);
void LogicalEmitLine(int32_t mode, const LineAttrib& attrib, double x1, double y1, double x2, double y2);
void LogicalEmitText(int32_t mode, const TextAttrib& attrib, double x, double y, double angle,
                     int32_t alignment, const char* text);
void LogicalEmitCircle(int32_t mode, const LineAttrib& attrib, double x, double y, double radius);
void LogicalEmitFilledCircle(int32_t mode, const BrushAttrib& brush, double x, double y, double radius);
void LogicalEmitFilledPolyline(int32_t mode, const BrushAttrib& brush, const double* points,
                               int32_t count);

}  // namespace logical
