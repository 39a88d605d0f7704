// The publisher and input graphics of a GOOSE message and their column layout.
#include "iec/goose_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "output_targets.h"
#include "record_api.h"
#include "shape_draw.h"
#include "text_draw.h"
#include "text_measure.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kMinimumWidth = 20;
constexpr double kDotRadius = 0.86;

struct ColumnLayout {
  double width = 0, halfStep = 0;
};

ColumnLayout ColumnOf(const GooseDataSource& s, int32_t flags) {
  ColumnLayout c;
  if (flags & kGooseEntryRemoved) return c;
  GooseEntryColumnWidth(s.dataName, s.attributeName, &c.width, &c.halfStep);
  return c;
}

// The texts, marker and cross of one column, at x with its box edge at `edge`; `down`
// is -1 for the publisher (texts above the edge, descriptions hanging below) and +1 for
// an input (the mirror image). Returns the far end of the description.
double ColumnDraw(bool write, const GooseDataSource& s, int32_t flags, double x, double edge, double halfWidth,
                  double down) {
  const double side = -down;  // +1: into the publisher box, -1: into the input box
  GooseTextWrite(write, GooseAttributeText(), x, edge + side * 2.5, GooseFieldText(s.attributeName, sizeof s.attributeName));
  GooseTextWrite(write, GooseDataText(), x, edge + side * 7.5, GooseFieldText(s.dataName, sizeof s.dataName));
  const std::string description = GooseFieldText(s.dataDescription, sizeof s.dataDescription);
  const TextAttrib d = GooseDescriptionText();
  GooseTextWrite(write, d, x - 1.5, edge - side * 1, description, side > 0 ? 270 : 90);
  const double reach = GooseTextMeasured(d, description);
  const double h = halfWidth;
  if (write) {
    const LineAttrib m = GooseMarkerLine();
    WorkPolylineAddPoint(&m, x - h, edge);
    WorkPolylineAddPoint(nullptr, x - h, edge + side * 10);
    WorkPolylineAddPoint(nullptr, x + h, edge + side * 10);
    WorkPolylineAddPoint(nullptr, x + h, edge);
    WorkPolylineWrite(0, 0);
  }
  GooseLineWrite(write, GooseMarkerLine(), x - h, edge + side * 5, x + h, edge + side * 5);
  if (flags & kGooseEntryCrossed) {
    GooseLineWrite(write, GooseCrossLine(), x - h - 1, edge + side * 1, x + h + 1, edge + side * 9);
    GooseLineWrite(write, GooseCrossLine(), x - h - 1, edge + side * 9, x + h + 1, edge + side * 1);
  }
  return 1 + reach;
}

void BoxLines(bool write, double x0, double yFrom, double width, const double (&ys)[6], const bool (&frame)[6], int n) {
  for (int i = 0; i < n; ++i)
    GooseLineWrite(write, frame[i] ? GooseFrameLine() : GooseThinLine(), x0, yFrom + ys[i], x0 + width, yFrom + ys[i]);
}

void FrameWrite(bool write, double x, double y, double width, double height) {
  if (!write) return;
  const LineAttrib f = GooseFrameLine();
  WorkPolylineRectangle(&f, x, y, width, height);
  WorkPolylineWrite(0, 0);
}

// Colour 31 of the base as the screen markers set it, and back.
uint32_t* Colour31() {
  return ModuleBaseState() ? &ModuleBaseState()->ColorsInUse[31] : nullptr;
}

void ScreenText(const TextAttrib& style, double x, double y, double angle, const std::string& text) {
  if (text.empty()) return;
  TextAttrib a = style;
  a.angle = angle;
  const double at[2] = {x, y};
  SetText(&a, static_cast<int32_t>(std::min<size_t>(text.size(), 127)), at, text.c_str());
  TextDraw(3);
}

// The filled box of a chosen entry and its outline, on the screen: `side` +1 draws the
// box above y (publisher), -1 below (input).
void ScreenMarker(const GooseDataSource& s, double x, double y, double h, double side) {
  uint32_t* colour = Colour31();
  const uint32_t kept = colour ? *colour : 0;
  if (colour) *colour = RGB(254, 216, 216);
  const double box[10] = {x - h, y, x - h, y + side * 10, x + h, y + side * 10, x + h, y, x - h, y};
  const LineAttrib outline{0, 31, 1};
  const BrushAttrib brush{0, 31, 0, 0};
  SetLine(&outline, 5, box);
  SetBrush(&brush);
  FillLineDraw(3);
  if (colour) *colour = RGB(255, 0, 0);
  SetLine(&outline, 4, box);
  LineDraw(3);
  const double middle[4] = {x - h, y + side * 5, x + h, y + side * 5};
  SetLine(&outline, 2, middle);
  LineDraw(3);
  if (colour) *colour = kept;
  ScreenText(GooseDataText(), x, y + side * 2.5, 0, GooseFieldText(s.attributeName, sizeof s.attributeName));
  ScreenText(GooseAttributeText(), x, y + side * 7.5, 0, GooseFieldText(s.dataName, sizeof s.dataName));
  ScreenText(GooseDescriptionText(), x - 1.5, y - side * 1, side > 0 ? 270 : 90,
             GooseFieldText(s.dataDescription, sizeof s.dataDescription));
}

}  // namespace

LineAttrib GooseFrameLine() { return {0, 0, 4}; }
LineAttrib GooseThinLine() { return {0, 0, 0}; }
LineAttrib GooseMarkerLine() { return {0, 2, 1}; }
LineAttrib GooseCrossLine() { return {0, 2, 5}; }
LineAttrib GooseConnectionLine() { return {0, 0, 3}; }

TextAttrib GooseTextStyle(int32_t colour, int32_t alignment, double width, double height, bool bold) {
  TextAttrib a{};
  a.color = colour;
  a.bold = bold ? 1 : 0;
  a.alignment = alignment;
  a.width = width;
  a.height = height;
  return a;
}
TextAttrib GooseDeviceText() { return GooseTextStyle(2, 3, 1.75, 4); }
TextAttrib GooseNormalText() { return GooseTextStyle(0, 3, 1.75, 4); }
TextAttrib GooseClassText() { return GooseTextStyle(2, 3, 1.75, 4, true); }
TextAttrib GooseAttributeText() { return GooseTextStyle(1, 4, 1.5, 4); }
TextAttrib GooseDataText() { return GooseTextStyle(0, 4, 1.5, 4); }
TextAttrib GooseDescriptionText() { return GooseTextStyle(7, 3, 1.25, 3); }

std::string GooseFieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

double GooseTextMeasured(const TextAttrib& style, const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = style;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

double GooseTextWidth(const TextAttrib& style, const std::string& text, bool atLeastOne) {
  double w = std::floor(GooseTextMeasured(style, text));
  if (atLeastOne) w = std::max(w, 1.0);
  return w + 2;
}

void GooseLineWrite(bool write, const LineAttrib& line, double x1, double y1, double x2, double y2) {
  if (!write) return;
  WorkPolylineAddPoint(&line, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

void GooseTextWrite(bool write, const TextAttrib& style, double x, double y, const std::string& text, double angle) {
  if (!write || text.empty()) return;
  TextRecordWrite(&style, x, y, angle, 127, text.c_str());
}

void GooseDotWrite(bool write, double x, double y) {
  if (!write) return;
  const LineAttrib line = GooseConnectionLine();
  const double r = kDotRadius;
  const double arc[8] = {x - r, y - r, x + r, y + r, x + r, y, x + r, y};
  const BrushAttrib brush{0, 0, 0, 0};
  SetArc(&line, arc);
  SetBrush(&brush);
  ArcTranszformacio();
  record_write(REC_FILLED_ARC);
}

void GooseEntryColumnWidth(const char* dataName, const char* attributeName, double* width, double* halfStep) {
  const double w1 = GooseTextWidth(GooseDataText(), GooseFieldText(dataName, 32));
  const double w2 = GooseTextWidth(GooseAttributeText(), GooseFieldText(attributeName, 36));
  const auto step = [](double w) { return (std::floor(w * 0.5 / kGooseGridStep) + 2) * kGooseGridStep; };
  *width = std::max(w1, w2);
  *halfStep = std::max(step(w1), step(w2));
}

void GooseExtentsAdd(double x, double y) {
  GooseExtents& e = GooseGraphics().extents;
  e.minX = std::min(e.minX, x);
  e.maxX = std::max(e.maxX, x);
  e.minY = std::min(e.minY, y);
  e.maxY = std::max(e.maxY, y);
}

void GoosePublisherGraphicsBuild(double size[2], bool write) {
  GooseGraphicsState& g = GooseGraphics();
  GoosePublisherRecord& p = g.publisher;
  const bool fixed = p.flags & kGooseElementLayoutFixed;
  const int32_t n = std::clamp(p.entryCount, 0, kGooseMaxEntries);

  // The rows of the device, the logical device with its LLN0 and the control block.
  const std::string ldName = GooseFieldText(p.logicalDevice.name, sizeof p.logicalDevice.name);
  const std::string nodeClass = GooseFieldText(p.node.nodeClass, sizeof p.node.nodeClass);
  const std::string nodeText = GooseFieldText(p.node.description, sizeof p.node.description);
  const std::string cbName = GooseFieldText(p.controlBlock.name, sizeof p.controlBlock.name);
  const std::string cbText = GooseFieldText(p.controlBlock.description, sizeof p.controlBlock.description);
  const std::string deviceText = GooseFieldText(p.device.description, sizeof p.device.description);
  const std::string designation = GooseFieldText(p.device.designation, sizeof p.device.designation);
  GooseTextWrite(write, GooseDeviceText(), 1, 42.5, deviceText);
  GooseTextWrite(write, GooseNormalText(), 1, 37.5, designation);
  const double a = GooseTextWidth(GooseNormalText(), ldName, true);
  const double b = GooseTextWidth(GooseClassText(), nodeClass);
  const double c = GooseTextWidth(GooseClassText(), cbName, true);
  GooseTextWrite(write, GooseNormalText(), 1, 32.5, ldName);
  GooseTextWrite(write, GooseClassText(), a + 1, 32.5, nodeClass);
  GooseLineWrite(write, GooseThinLine(), a, 30, a, 35);
  GooseTextWrite(write, GooseNormalText(), a + b + 1, 32.5, nodeText);
  GooseLineWrite(write, GooseThinLine(), a + b, 30, a + b, 35);
  GooseTextWrite(write, GooseClassText(), 1, 27.5, cbName);
  GooseTextWrite(write, GooseNormalText(), c + 1, 27.5, cbText);
  GooseLineWrite(write, GooseThinLine(), c, 25, c, 30);
  double width = std::max({kMinimumWidth, 1 + GooseTextWidth(GooseDeviceText(), deviceText),
                           1 + GooseTextWidth(GooseNormalText(), designation),
                           a + b + 1 + GooseTextWidth(GooseNormalText(), nodeText),
                           c + 1 + GooseTextWidth(GooseNormalText(), cbText)});

  // The columns, grouped by the logical node that holds their data.
  double next = 0, groupTextEnd = 0, lastRight = 0, lastColumnEnd = 0;
  int32_t groupNode = 0;
  g.publisherTextsLowest = 0;
  for (int32_t i = 0; i < n; ++i) {
    GooseDataEntry& e = g.publisherData.entries[i];
    const ColumnLayout col = ColumnOf(e.source, e.flags);
    if (i == 0 || e.source.node.id != groupNode) {
      double start = 0;
      if (i > 0) {
        start = std::max({lastRight, groupTextEnd, next});
        GooseLineWrite(write, GooseFrameLine(), start, 0, start, 25);
      }
      groupNode = e.source.node.id;
      const std::string cls = GooseFieldText(e.source.node.nodeClass, sizeof e.source.node.nodeClass);
      char number[16];
      std::snprintf(number, sizeof number, "%i", e.source.node.instance);
      const std::string text = GooseFieldText(e.source.node.description, sizeof e.source.node.description);
      const double k = GooseTextWidth(GooseClassText(), cls, true);
      const double m = GooseTextWidth(GooseClassText(), number);
      GooseTextWrite(write, GooseClassText(), start + 1, 22.5, cls);
      GooseLineWrite(write, GooseThinLine(), start + k, 20, start + k, 25);
      GooseTextWrite(write, GooseClassText(), start + std::max(k, m) + 1, 22.5, number);
      double textWidth = 0;
      if (!(e.flags & kGooseEntryRemoved)) {
        GooseTextWrite(write, GooseNormalText(), start + 1, 17.5, text);
        textWidth = GooseTextWidth(GooseNormalText(), text);
      }
      groupTextEnd = start + std::max({k, m, textWidth});
      next = start;
    }
    double x = next + col.halfStep;
    if (fixed) x = e.x;
    else e.x = x;
    if (col.halfStep > 0) next = x + col.halfStep - kGooseGridStep;
    if (e.flags & kGooseEntryRemoved) continue;
    lastRight = x + col.halfStep;
    lastColumnEnd = x + col.width;
    const double reach = ColumnDraw(write, e.source, e.flags, x, 0, col.width / 2, -1);
    g.publisherTextsLowest = std::min(g.publisherTextsLowest, -reach);
  }
  width = std::max({width, groupTextEnd, lastColumnEnd});
  if (fixed && p.width > 0) width = p.width;

  const double ys[6] = {40, 35, 30, 25, 20, 15};
  const bool frame[6] = {false, false, true, true, false, true};
  BoxLines(write, 0, 0, width, ys, frame, 6);
  FrameWrite(write, 0, 0, width, 45);
  if ((p.flags & kGooseElementLayoutFixed) && (p.flags & kGooseElementCrossed)) {
    GooseLineWrite(write, GooseCrossLine(), -1, -1, width + 1, 46);
    GooseLineWrite(write, GooseCrossLine(), -1, 46, width + 1, -1);
  }
  GooseExtentsAdd(0, 0);
  GooseExtentsAdd(width, 45);
  if (!fixed) p.width = width;
  size[0] = width;
  size[1] = 45;
}

void GoosePublisherFrameSize(double size[2], int32_t, uint8_t) {
  GooseGraphicsState& g = GooseGraphics();
  const GooseExtents keptExtents = g.extents;
  const double keptTextsLowest = g.publisherTextsLowest;
  GoosePublisherGraphicsBuild(size, false);
  g.extents = keptExtents;
  g.publisherTextsLowest = keptTextsLowest;
}

void GooseInputGraphicsBuild(GooseInputRecord* record, GooseInputData* data, double x0, double y0, double size[2],
                             double xInMessage, bool write) {
  GooseGraphicsState& g = GooseGraphics();
  GooseInputRecord& r = *record;
  const bool fixed = r.flags & kGooseElementLayoutFixed;
  const int32_t n = std::clamp(r.entryCount, 0, kGooseMaxEntries);
  const std::string deviceText = GooseFieldText(r.device.description, sizeof r.device.description);
  const std::string designation = GooseFieldText(r.device.designation, sizeof r.device.designation);
  const std::string ldName = GooseFieldText(r.logicalDevice.name, sizeof r.logicalDevice.name);
  GooseTextWrite(write, GooseDeviceText(), x0 + 1, y0 - 27.5, deviceText);
  GooseTextWrite(write, GooseNormalText(), x0 + 1, y0 - 22.5, designation);
  GooseTextWrite(write, GooseNormalText(), x0 + 1, y0 - 17.5, ldName);
  const double a = GooseTextWidth(GooseNormalText(), ldName, true);
  GooseTextWrite(write, GooseClassText(), x0 + a + 1, y0 - 17.5, "LLN0");
  GooseLineWrite(write, GooseThinLine(), x0 + a, y0 - 20, x0 + a, y0 - 15);
  double width = std::max({kMinimumWidth, 1 + GooseTextWidth(GooseDeviceText(), deviceText),
                           1 + GooseTextWidth(GooseNormalText(), designation),
                           a + 1 + GooseTextWidth(GooseClassText(), "LLN0")});

  double next = 0, columns = kGooseGridStep;
  for (int32_t i = 0; i < n; ++i) {
    GooseInputEntry& e = data->entries[i];
    const ColumnLayout col = ColumnOf(e.source, e.flags);
    double x = next + col.halfStep;
    if (fixed) x = e.x;
    else e.x = x;
    if (col.halfStep > 0) {
      next = x + col.halfStep - kGooseGridStep;
      columns += 2 * col.halfStep - kGooseGridStep;
    }
    if (e.flags & kGooseEntryRemoved) continue;
    const double reach = ColumnDraw(write, e.source, e.flags, x0 + x, y0, col.width / 2, 1);
    g.inputTextsHighest = std::max(g.inputTextsHighest, reach);
    const double inMessage = x0 + xInMessage + x;
    if (!g.inputColumnsSeen) {
      g.inputColumnMinX = g.inputColumnMaxX = inMessage;
      g.inputColumnsSeen = true;
    }
    g.inputColumnMinX = std::min(g.inputColumnMinX, inMessage);
    g.inputColumnMaxX = std::max(g.inputColumnMaxX, inMessage);
  }
  width = std::max(width, columns);
  if (fixed && r.width > 0) width = r.width;

  const double ys[6] = {-25, -20, -15, 0, 0, 0};
  const bool frame[6] = {false, false, true, false, false, false};
  BoxLines(write, x0, y0, width, ys, frame, 3);
  FrameWrite(write, x0, y0, width, -30);
  if ((r.flags & kGooseElementLayoutFixed) && (r.flags & kGooseElementCrossed)) {
    GooseLineWrite(write, GooseCrossLine(), x0 - 1, y0 + 1, x0 + width + 1, y0 - 31);
    GooseLineWrite(write, GooseCrossLine(), x0 - 1, y0 - 31, x0 + width + 1, y0 + 1);
  }
  const double left = x0 + xInMessage, top = g.inputRowY;
  GooseExtentsAdd(left, top);
  GooseExtentsAdd(left + width, top - 30);
  if (!fixed) r.width = width;
  size[0] = width;
  size[1] = -30;
}

void GoosePublisherEntryMarkDraw(int32_t entry, double x, double y, double halfWidth) {
  const GooseGraphicsState& g = GooseGraphics();
  if (entry < 0 || entry >= kGooseMaxEntries) return;
  ScreenON();
  ScreenMarker(g.publisherData.entries[entry].source, x, y, halfWidth, 1);
  ScreenOFF();
}

void GooseInputEntryMarkDraw(int32_t entry, double x, double y, double halfWidth) {
  const GooseGraphicsState& g = GooseGraphics();
  if (entry < 0 || entry >= kGooseMaxEntries) return;
  ScreenON();
  ScreenMarker(g.inputData.entries[entry].source, x, y, halfWidth, -1);
  ScreenOFF();
}

}  // namespace modulelib
