// Drawing records written one by one in the stored record layout (polylines,
// rectangles, filled polylines, arcs and circles, centred texts), offset by an origin,
// with the extent of what was drawn: the generators' symbol drawings, the same on every
// run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "grafik_record.h"

constexpr double kDrawingPi = 3.14159265358979323846;
// A width or colour of a polyline that takes the drawing's own.
constexpr uint8_t kDrawingDefault = 255;

struct DrawingPoint {
  double x, y;
};

// Records of one drawing, offset by the symbol's origin.
class RecordDrawing {
 public:
  RecordDrawing(double x, double y, uint8_t color, uint8_t leadColor, uint8_t width, uint8_t layer)
      : color_(color), leadColor_(leadColor), width_(width), layer_(layer), dx_(x), dy_(y) {}

  void Line(double x1, double y1, double x2, double y2) { Polyline({{x1, y1}, {x2, y2}}); }
  // A lead to a connection point, in the colour that marks a single-line symbol's
  // connection lines.
  void Lead(double x1, double y1, double x2, double y2) { Polyline({{x1, y1}, {x2, y2}}, width_, leadColor_); }
  void Lead(std::initializer_list<DrawingPoint> points) { Polyline(points, width_, leadColor_); }
  void Polyline(std::initializer_list<DrawingPoint> points, uint8_t width = kDrawingDefault, uint8_t color = kDrawingDefault) {
    if (width == kDrawingDefault) width = width_;
    if (color == kDrawingDefault) color = color_;
    for (const DrawingPoint& p : points) Reach(p.x, p.y);
    std::vector<uint8_t> payload(sizeof(PolylinePayloadHead));
    PolylinePayloadHead head{static_cast<uint8_t>(points.size()), color, 0, width};
    std::memcpy(payload.data(), &head, sizeof head);
    for (const DrawingPoint& p : points) Doubles(payload, {p.x + dx_, p.y + dy_});
    Record(REC_POLYLINE, payload);
  }
  void Rectangle(double x1, double y1, double x2, double y2) {
    Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
  }
  void Filled(std::initializer_list<DrawingPoint> points) {
    std::vector<uint8_t> payload(sizeof(FilledPolylinePayloadHead));
    for (const DrawingPoint& p : points) Reach(p.x, p.y);
    FilledPolylinePayloadHead head{static_cast<uint8_t>(points.size()), 0, color_, 0};
    std::memcpy(payload.data(), &head, sizeof head);
    for (const DrawingPoint& p : points) Doubles(payload, {p.x + dx_, p.y + dy_});
    Record(REC_FILLED_POLYLINE, payload);
  }
  // The counterclockwise arc from angle `from` to `to` (degrees); from == to: the circle.
  void Arc(double cx, double cy, double r, double from, double to) {
    // The whole circle's box: the extent only has to hold the arc.
    Reach(cx - r, cy - r);
    Reach(cx + r, cy + r);
    ArcPayload payload{color_, 0, width_, {}};
    cx += dx_;
    cy += dy_;
    payload.arc = ArcBlock{cx - r, cy - r, cx + r, cy + r,
                           cx + r * std::cos(from * kDrawingPi / 180), cy + r * std::sin(from * kDrawingPi / 180),
                           cx + r * std::cos(to * kDrawingPi / 180), cy + r * std::sin(to * kDrawingPi / 180)};
    std::vector<uint8_t> bytes(sizeof payload);
    std::memcpy(bytes.data(), &payload, sizeof payload);
    Record(REC_ARC, bytes);
  }
  void Circle(double cx, double cy, double r) { Arc(cx, cy, r, 0, 0); }
  // A text centred on (x, y).
  void Text(double x, double y, double height, const char* text) {
    TextPayloadHead head{};
    head.count = static_cast<uint8_t>(std::strlen(text));
    const double halfWidth = head.count * height * 0.8 / 2;
    Reach(x - halfWidth, y - height / 2);
    Reach(x + halfWidth, y + height / 2);
    head.color = color_;
    head.alignment = 4;
    head.width = height * 0.8;
    head.height = height;
    head.x = x + dx_;
    head.y = y + dy_;
    std::vector<uint8_t> payload(sizeof head + head.count);
    std::memcpy(payload.data(), &head, sizeof head);
    std::memcpy(payload.data() + sizeof head, text, head.count);
    Record(REC_TEXT, payload);
  }
  std::vector<uint8_t> Finish() {
    Record(REC_TERMINATOR, {});
    return bytes_;
  }
  // The extent of what was drawn, relative to the origin.
  double left = 0, bottom = 0, right = 0, top = 0;

 private:
  static void Doubles(std::vector<uint8_t>& out, std::initializer_list<double> values) {
    for (double v : values) {
      uint8_t b[8];
      std::memcpy(b, &v, 8);
      out.insert(out.end(), b, b + 8);
    }
  }
  void Record(uint8_t type, const std::vector<uint8_t>& payload) {
    const int16_t length = static_cast<int16_t>(GRAFIK_RECORD_OVERHEAD + payload.size());
    GrafikRecord header{length, layer_, type, 0, 1, 0};
    const size_t at = bytes_.size();
    bytes_.resize(at + static_cast<size_t>(length));
    std::memcpy(bytes_.data() + at, &header, sizeof header);
    if (!payload.empty()) std::memcpy(bytes_.data() + at + sizeof header, payload.data(), payload.size());
    std::memcpy(bytes_.data() + at + static_cast<size_t>(length) - 2, &length, 2);
  }

  void Reach(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }

  uint8_t color_, leadColor_, width_, layer_;
  double dx_, dy_;
  std::vector<uint8_t> bytes_;
};
