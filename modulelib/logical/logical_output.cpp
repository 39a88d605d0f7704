// The output operation table and the work-area loaders of its callers.
#include "logical/logical_output.h"

#include <cstring>

#include "frame/module_shell.h"
#include "line_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "user_transform.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace logical {

namespace {

constexpr int8_t kScreen = 1;

void CallOp(void (*op)(int32_t), int32_t mode) {
  if (op) op(mode);
}

}  // namespace

LogicalOutputOps& LogicalOutput() {
  static LogicalOutputOps ops;
  return ops;
}

void LogicalOutputScreenInstall() {
  LogicalOutputOps& ops = LogicalOutput();
  ops.line = [](int32_t) { LineDraw(kScreen); };
  ops.text = [](int32_t) { TextDraw(kScreen); };
  ops.arc = [](int32_t) { ArcDraw(kScreen); };
  ops.fillLine = [](int32_t) { FillLineDraw(kScreen); };
  ops.fillArc = [](int32_t) { FillArcDraw(kScreen); };
  // The page redraw draws into the virtual display, from which the window is painted
  // again: a paste only on the screen would be gone at the next paint.
  ops.paste = [](int32_t mode, int32_t variant) {
    const ApplDllVezMu* host = ModuleHost();
    const bool virtualOn = host && host->VirtualDisplayOn;
    if (mode != 2) {
      ScreenON();
      PasteRedraw(variant, 0, 254);
      ScreenOFF();
    }
    if (mode != 1 && virtualOn) {
      VirtON();
      PasteRedraw(variant, 0, 254);
    }
  };
  ops.symbol = [](int32_t) { SymDraw(kScreen); };
}

void LogicalOutputRecordsInstall() {
  LogicalOutputOps& ops = LogicalOutput();
  ops.line = [](int32_t) { record_write(REC_POLYLINE); };
  ops.text = [](int32_t) { record_write(REC_TEXT); };
  ops.arc = [](int32_t) {
    ArcTranszformacio();
    record_write(REC_ARC);
  };
  ops.fillLine = [](int32_t) { record_write(REC_FILLED_POLYLINE); };
  ops.fillArc = [](int32_t) {
    ArcTranszformacio();
    record_write(REC_FILLED_ARC);
  };
  ops.paste = nullptr;
  ops.symbol = [](int32_t) { record_write(REC_SYMBOL); };
}

void LogicalEmitPolyline(int32_t mode, const LineAttrib& attrib, const double* points, int32_t count) {
  SetLine(&attrib, count, points);
  CallOp(LogicalOutput().line, mode);
}

void LogicalEmitLine(int32_t mode, const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  LogicalEmitPolyline(mode, attrib, points, 2);
}

void LogicalEmitText(int32_t mode, const TextAttrib& attrib, double x, double y, double angle,
                     int32_t alignment, const char* text) {
  if (!text || !*text) return;
  TextAttrib a = attrib;
  a.angle = angle;
  a.alignment = alignment;
  const double position[2] = {x, y};
  SetText(&a, static_cast<int32_t>(std::strlen(text)), position, text);
  CallOp(LogicalOutput().text, mode);
}

namespace {
ArcBlock CircleBlock(double x, double y, double radius) {
  ArcBlock arc{};
  arc.x1 = x - radius;
  arc.y1 = y - radius;
  arc.x2 = x + radius;
  arc.y2 = y + radius;
  arc.startX = arc.endX = x + radius;
  arc.startY = arc.endY = y;
  return arc;
}
}  // namespace

void LogicalEmitCircle(int32_t mode, const LineAttrib& attrib, double x, double y, double radius) {
  const ArcBlock arc = CircleBlock(x, y, radius);
  SetArc(&attrib, &arc.x1);
  CallOp(LogicalOutput().arc, mode);
}

void LogicalEmitFilledCircle(int32_t mode, const BrushAttrib& brush, double x, double y, double radius) {
  const ArcBlock arc = CircleBlock(x, y, radius);
  SetBrush(&brush);
  SetArc(nullptr, &arc.x1);
  CallOp(LogicalOutput().fillArc, mode);
}

void LogicalEmitFilledPolyline(int32_t mode, const BrushAttrib& brush, const double* points,
                               int32_t count) {
  SetBrush(&brush);
  SetLine(nullptr, count, points);
  CallOp(LogicalOutput().fillLine, mode);
}

}  // namespace logical
