// The pieces of the channel network as drawing records: the network page of the laying
// analysis draws them into a new page, the cable ways dialog into its preview.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_ways.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "record_api.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr LineAttrib kPlainLine{0, 7, 0};
constexpr LineAttrib kHighlightLine{0, 2, 6};

// Paper millimetres in plan units, by the page's scale.
double Paper(double millimetres) {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  const double scale = s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
  return millimetres / scale;
}

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2, bool screen) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
  if (screen) LineDraw(3);
}

TextAttrib TextAttribOf(const int32_t (&words)[7], double angle) {
  TextAttrib t{};
  std::memcpy(&t, words, sizeof words);
  t.width = 0.4;
  t.height = 1.5;
  t.angle = angle;
  return t;
}

void Text(const TextAttrib& attrib, double x, double y, const char* text, bool screen) {
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
  if (screen) TextDraw(3);
}

// The unit direction of the piece in the plane.
void Direction(const ChanelSegment& s, double& ux, double& uy) {
  const double dx = s.End[0] - s.Start[0], dy = s.End[1] - s.Start[1];
  const double l = std::hypot(dx, dy);
  ux = l > 0 ? dx / l : 1;
  uy = l > 0 ? dy / l : 0;
}

}  // namespace

void DrawSegmentWithTicks(const ChanelSegment& s, int32_t highlighted, bool screen) {
  Line(highlighted ? kHighlightLine : kPlainLine, s.Start[0], s.Start[1], s.End[0], s.End[1], screen);
  double ux, uy;
  Direction(s, ux, uy);
  const double t = Paper(0.5);
  const double ends[2][2] = {{s.Start[0], s.Start[1]}, {s.End[0], s.End[1]}};
  for (const double* p : ends)
    Line(kPlainLine, p[0] + uy * t, p[1] - ux * t, p[0] - uy * t, p[1] + ux * t, screen);
}

void DrawSegmentNumber(const ChanelSegment& s, int32_t segment, bool screen) {
  double ux, uy;
  Direction(s, ux, uy);
  const double mx = (s.Start[0] + s.End[0]) * 0.5, my = (s.Start[1] + s.End[1]) * 0.5;
  const double lx = mx - uy * Paper(1), ly = my + ux * Paper(1);
  Line(kPlainLine, mx, my, lx, ly, screen);
  char number[16];
  std::snprintf(number, sizeof number, "%i", segment + 1);
  static constexpr int32_t kWords[7] = {1, 0, 0, 0, 4, 1, 1};
  Text(TextAttribOf(kWords, 0), lx, ly, number, screen);
}

void DrawSegmentPlaceLabel(const ChanelSegment& s, int32_t highlighted, const char* fieldText, const char* placeText,
                           bool screen) {
  double ux, uy;
  Direction(s, ux, uy);
  const double ex = s.Start[0] + uy * Paper(2), ey = s.Start[1] - ux * Paper(2);
  Line(kPlainLine, s.Start[0], s.Start[1], ex, ey, screen);
  const double angle = -VectorAngleDeg(s.Start[0], s.Start[1], ex, ey);
  const int32_t words[7] = {highlighted ? 2 : 7, 0, 0, 0, 3, 1, 0};
  const std::string text = std::string(fieldText) + placeText;
  Text(TextAttribOf(words, angle), ex, ey, text.c_str(), screen);
}

}  // namespace cablelists::cableways
