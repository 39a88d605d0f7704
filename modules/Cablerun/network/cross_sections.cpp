// The channel cross-sections of the generation: the circle packing of the compartments,
// the section body, the label and the flow of the sections over the generated pages.
#include "network/cross_sections.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "channels/channel_drawing.h"
#include "combs/comb_command.h"
#include "combs/comb_drawing.h"
#include "combs/comb_element.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/comb_pages.h"
#include "network/comb_steps.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSectionTitle = 222;
constexpr double kFloorTolerance = 0.1;
constexpr double kDegree = 3.14159265358979323846 / 180.0;
const LineAttrib kNoLine{0, 0, 0};

double PageScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

// Section coordinates turned by the section angle and moved to the buffer origin.
struct SectionPen {
  double ox = 0, oy = 0, c = 1, s = 0, angle = 0;
  double dx = 0, dy = 0;  // the origin of the body drawn (a tray below the first)
  void Turn(double degrees) {
    angle = degrees;
    c = std::cos(degrees * kDegree);
    s = std::sin(degrees * kDegree);
    if (std::fabs(c) < 1e-12) c = 0;
    if (std::fabs(s) < 1e-12) s = 0;
  }
  void At(double x, double y, double out[2]) const {
    x += dx, y += dy;
    out[0] = ox + x * c - y * s;
    out[1] = oy + x * s + y * c;
  }
  void Points(const LineAttrib& line, std::vector<double> points, int32_t type) const {
    for (size_t k = 0; k + 1 < points.size(); k += 2) {
      double p[2];
      At(points[k], points[k + 1], p);
      points[k] = p[0], points[k + 1] = p[1];
    }
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    record_write(type);
  }
  void Filled(const BrushAttrib& brush, const std::vector<double>& points) const {
    SetBrush(&brush);
    Points(kNoLine, points, REC_FILLED_POLYLINE);
  }
  // A circle, or the half from `from` degrees counter-clockwise by `sweep`.
  void Arc(const LineAttrib& line, double x, double y, double r, double from, double sweep, int32_t type) const {
    double p[2];
    At(x, y, p);
    double arc[8] = {p[0] - r, p[1] - r, p[0] + r, p[1] + r, p[0] + r, p[1] + r, p[0] + r, p[1] + r};
    if (sweep < 360) {
      const double a0 = (from + angle) * kDegree, a1 = (from + sweep + angle) * kDegree;
      arc[4] = p[0] + r * std::cos(a0), arc[5] = p[1] + r * std::sin(a0);
      arc[6] = p[0] + r * std::cos(a1), arc[7] = p[1] + r * std::sin(a1);
    }
    SetArc(&line, arc);
    record_write(type);
  }
  void Text(TextAttrib attrib, const std::string& text, double x, double y) const {
    if (text.empty()) return;
    double p[2];
    At(x, y, p);
    attrib.alignment = 4;
    attrib.angle = angle;
    SetText(&attrib, static_cast<int32_t>(text.size()), p, text.c_str());
    record_write(REC_TEXT);
  }
};
SectionPen& Pen() {
  static SectionPen pen;
  return pen;
}

double OuterWidth(const ChannelStandard& g) {
  return 2 * g.wallThickness + g.leftHalfWidth + g.rightHalfWidth;
}
int32_t Extra(const ChannelStandard& g) { return std::clamp<int32_t>(g.extraCompartments, 0, 3); }

// Where circle (cx, cy, R) meets the line y = c (horizontal) or x = c: 0, 1 or 2 points.
int32_t LineCircle(bool horizontal, double c, double cx, double cy, double R, double out[4]) {
  const double d = horizontal ? c - cy : c - cx;
  if (std::fabs(d) > R) return 0;
  const double h = std::sqrt(std::max(0.0, R * R - d * d));
  if (horizontal) {
    out[0] = cx - h, out[1] = c, out[2] = cx + h, out[3] = c;
  } else {
    out[0] = c, out[1] = cy - h, out[2] = c, out[3] = cy + h;
  }
  return h == 0 ? 1 : 2;
}

int32_t CircleCircle(const SectionCircle& a, double ra, const SectionCircle& b, double rb, double out[4]) {
  const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
  if (d == 0 || d > ra + rb || d < std::fabs(ra - rb)) return 0;
  const double along = (ra * ra - rb * rb + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, ra * ra - along * along));
  const double mx = a.x + along * dx / d, my = a.y + along * dy / d;
  out[0] = mx - h * dy / d, out[1] = my + h * dx / d;
  out[2] = mx + h * dy / d, out[3] = my - h * dx / d;
  return h == 0 ? 1 : 2;
}

}  // namespace

bool PlacementValid(double x, double y, double r, const SectionArea& a, const std::vector<SectionCircle>& circles,
                    int32_t except1, int32_t except2) {
  if (x - r < a.x0 - kPlacementEps || x + r > a.x1 + kPlacementEps || y - r < a.y0 - kPlacementEps) return false;
  for (size_t k = 0; k < circles.size(); ++k) {
    if (static_cast<int32_t>(k) == except1 || static_cast<int32_t>(k) == except2) continue;
    const SectionCircle& c = circles[k];
    if (std::hypot(x - c.x, y - c.y) - r - c.r < kPlacementEps) return false;
  }
  return true;
}

bool FloorPlace(double r, const SectionArea& a, const std::vector<SectionCircle>& circles, double& x, double& y,
                bool& floorFull) {
  floorFull = false;
  if (circles.empty()) {
    x = a.x0 + r, y = a.y0 + r;
    return true;
  }
  bool found = false;
  double bestX = 0;
  for (size_t k = 0; k < circles.size(); ++k) {
    const SectionCircle& c = circles[k];
    if (std::fabs(c.y - a.y0) - c.r > kFloorTolerance) continue;
    double p[4];
    const int32_t n = LineCircle(true, a.y0 + r, c.x, c.y, c.r + r, p);
    bool taken = false;
    double cx = 0;
    for (int32_t i = 0; i < n; ++i) {
      double px = p[2 * i];
      if (px > a.x0 && px < a.x0 + r) px = a.x0 + r;
      if (!PlacementValid(px, a.y0 + r, r, a, circles, static_cast<int32_t>(k), -1)) continue;
      if (!taken || px > cx) cx = px;
      taken = true;
    }
    if (!taken) continue;
    if (cx + r < a.x1) {
      if (!found || cx > bestX) bestX = cx, found = true;
    } else if (!found || cx > bestX) {
      floorFull = true;
    }
  }
  if (!found) return false;
  x = bestX, y = a.y0 + r;
  return true;
}

bool StackPlace(double r, const SectionArea& a, const std::vector<SectionCircle>& circles, double& x, double& y) {
  if (circles.empty()) {
    x = a.x0 + r, y = a.y0 + r;
    return true;
  }
  bool found = false;
  auto consider = [&](const double* p, int32_t n, int32_t e1, int32_t e2) {
    for (int32_t i = 0; i < n; ++i) {
      const double px = p[2 * i], py = p[2 * i + 1];
      if (!PlacementValid(px, py, r, a, circles, e1, e2)) continue;
      if (!found || py < y) x = px, y = py, found = true;
    }
  };
  for (size_t k = 0; k < circles.size(); ++k) {
    const SectionCircle& c = circles[k];
    double p[4];
    const int32_t e = static_cast<int32_t>(k);
    consider(p, LineCircle(false, a.x0 + r, c.x, c.y, c.r + r, p), e, -1);
    consider(p, LineCircle(false, a.x1 - r, c.x, c.y, c.r + r, p), e, -1);
  }
  for (size_t i = 0; i < circles.size(); ++i)
    for (size_t j = i + 1; j < circles.size(); ++j) {
      double p[4];
      consider(p, CircleCircle(circles[i], circles[i].r + r, circles[j], circles[j].r + r, p), static_cast<int32_t>(i),
               static_cast<int32_t>(j));
    }
  return found;
}

bool CablePlace(double r, const SectionArea& a, const std::vector<SectionCircle>& circles, double& x, double& y,
                double& height) {
  bool floorFull = false;
  if (!FloorPlace(r, a, circles, x, y, floorFull) && !StackPlace(r, a, circles, x, y)) return false;
  height = y + r - a.y0;
  return true;
}

PackedCompartment CirclesPack(const SectionArea& a, const std::vector<double>& diameters) {
  PackedCompartment packed;
  packed.circles.reserve(diameters.size());
  for (size_t k = 0; k < diameters.size(); ++k) {
    const double r = (diameters[k] > 0 ? diameters[k] : kDefaultCableDiameter) / 2;
    double x = 0, y = 0, used = 0;
    if (!CablePlace(r, a, packed.circles, x, y, used)) continue;
    packed.height = std::max(packed.height, used);
    if (packed.height + a.y0 > a.y1) packed.overflow = true;
    packed.circles.push_back({x, y, r});
    packed.placed.push_back(static_cast<int32_t>(k));
  }
  return packed;
}

int32_t CompartmentCablesPack(const SectionArea& a, const std::vector<int32_t>& cables, bool draw, double& height) {
  std::vector<double> diameters;
  std::vector<int32_t> rows;
  for (int32_t c : cables) {
    if (c < 0 || c >= cablelists::CableListCount()) continue;
    diameters.push_back(cablelists::CableListRow(c).outerDiameter);
    rows.push_back(c);
  }
  const PackedCompartment packed = CirclesPack(a, diameters);
  height = packed.height;
  if (draw)
    for (size_t k = 0; k < packed.circles.size(); ++k) {
      const SectionCircle& c = packed.circles[k];
      CableCircleDraw(c.x, c.y, c.r, cablelists::CableListRow(rows[static_cast<size_t>(packed.placed[k])]).costCode);
    }
  return packed.overflow ? 1 : 0;
}

std::vector<SectionArea> CompartmentAreas(const ChannelStandard& g, bool measuring) {
  const double T = g.wallThickness, H = g.sectionHeight, W = g.leftHalfWidth + g.rightHalfWidth;
  std::vector<SectionArea> areas;
  if (g.kind & 0x02) {
    const int32_t X = Extra(g);
    double left = T;
    for (int32_t k = 0; k <= X; ++k) {
      const double right = k < X ? left + g.value[k] : T + W;
      areas.push_back({left, right, -H, g.partitionHeight - H});
      left = right + g.partitionThickness;
    }
  } else if (g.kind & 0x08) {
    const int32_t trays = measuring ? 1 : Extra(g) + 1;
    double top = 0;
    for (int32_t k = 0; k < trays; ++k) {
      areas.push_back({T, T + W, top - H, top});
      if (k < 3) top -= g.value[k] + H + T;
    }
  } else {
    areas.push_back({T, T + W, -H, 0});
  }
  return areas;
}

double CompartmentsPack(const CombTableRow& part, bool draw) {
  const ChannelStandard& g = part.ChanelAtComb.settings;
  const std::vector<SectionArea> areas = CompartmentAreas(g, !draw);
  // The split of the comb drawing: by compartment code, then by the sign lists.
  std::vector<std::vector<int32_t>> groups;
  if (g.kind & 0x0A) groups = PrepareCombRows(g, part.Cables.data(), 0, static_cast<int32_t>(part.Cables.size()));
  else groups.assign(1, part.Cables);
  double most = 0;
  for (size_t k = 0; k < areas.size() && k < groups.size(); ++k) {
    double height = 0;
    CompartmentCablesPack(areas[k], groups[k], draw, height);
    most = std::max(most, height);
  }
  return most;
}

void CableCircleDraw(double x, double y, double r, int32_t status) {
  const SectionAttribs& styles = ChannelAnalyzeSettingsRecord().sections;
  const SectionAttrib& style = styles.entry[status >= 0 && status <= 4 ? status : 0];
  if (style.fillOn) {
    SetBrush(&style.fill);
    Pen().Arc(kNoLine, x, y, r, 0, 360, REC_FILLED_ARC);
  }
  Pen().Arc(style.outline, x, y, r, 0, 360, REC_ARC);
}

void SectionOutlineDraw(const ChannelStandard& g) {
  const double E = OuterWidth(g), T = g.wallThickness, H = g.sectionHeight;
  const double B = (g.kind & 0x0C) ? T : g.bottomThickness;
  const std::vector<double> body = {0, 0, 0, -H - B, E, -H - B, E, 0, E - T, 0, E - T, -H, T, -H, T, 0, 0, 0};
  if (g.sectionFillBits & 0x01) Pen().Filled(g.sectionFill, body);
  if (g.kind == 0) Pen().Points(g.sectionOutline, {E, 0, E - T, 0, E - T, -H, T, -H, T, 0, 0, 0}, REC_POLYLINE);
  else Pen().Points(g.sectionOutline, body, REC_POLYLINE);
}

std::string SectionLabelText(const CombTableRow& part) {
  // Made anew from the label's kind and number: the code the comb carries may be one
  // written before the part was numbered.
  CombSettings label = part.Attributes.settings;
  CombCodeText(part.SegmentNumber, label);
  return std::string(label.code, strnlen(label.code, sizeof label.code));
}

double SectionAngle(const CombTableRow& part) {
  // The comb's fixed directions turn its sections with it.
  const CombSettings& s = part.Attributes.settings;
  if (s.directionFlags == 0x10) return 90;
  if (s.directionFlags == 0x20 && std::fabs(std::fabs(s.angle) - 90) < 1e-9) return s.angle > 0 ? -90 : 90;
  return 0;
}

void CrossSectionDraw(const CombTableRow& part, double box[8]) {
  const ChannelStandard& g = part.ChanelAtComb.settings;
  const CombSettings& s = part.Attributes.settings;
  const double scale = PageScale();
  const double D = s.bubbleSize / scale, G = s.textOffset / scale;
  const std::string text = SectionLabelText(part);
  TextAttrib attrib = s.codeText;
  const double Tx = text.empty() ? 0 : TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size()));
  const double Tb = attrib.paperSize ? attrib.width / scale : attrib.width;
  const bool stadium = Tx > Tb && Tb + Tx > D;
  const double o = stadium ? (Tx - std::max(Tb, D) / 2) / 2 : 0;
  const double labelWidth = stadium ? 2 * o + D : D;

  SectionPen& pen = Pen();
  pen = SectionPen{};
  const double packed = CompartmentsPack(part, false);
  const double E = OuterWidth(g), T = g.wallThickness, H = g.sectionHeight;
  double bottom = -H - ((g.kind & 0x0C) ? T : g.bottomThickness);
  if (g.kind & 0x08)
    for (int32_t k = 0; k < Extra(g); ++k) bottom -= g.value[k] + H + T;
  const double top = std::max(G + D, packed - H);
  const double right = std::max(E, labelWidth);
  // The box turned, and the drawing moved so that its top left corner is the origin.
  pen.Turn(SectionAngle(part));
  const double corners[8] = {0, top, right, top, right, bottom, 0, bottom};
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int k = 0; k < 4; ++k) {
    double p[2];
    pen.At(corners[2 * k], corners[2 * k + 1], p);
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  }
  pen.ox = -minX, pen.oy = -maxY;
  const double w = maxX - minX, h = maxY - minY;
  const double turned[8] = {0, 0, w, 0, w, -h, 0, -h};
  std::memcpy(box, turned, sizeof turned);

  grafik_layers_clear();
  const LineAttrib& ring = s.bubbleLine;
  const double cy = G + D / 2;
  if (stadium) {
    pen.Arc(ring, D / 2, cy, D / 2, 90, 180, REC_ARC);
    pen.Arc(ring, 2 * o + D / 2, cy, D / 2, 270, 180, REC_ARC);
    pen.Points(ring, {D / 2, G, 2 * o + D / 2, G}, REC_POLYLINE);
    pen.Points(ring, {D / 2, G + D, 2 * o + D / 2, G + D}, REC_POLYLINE);
    pen.Text(attrib, text, o + D / 2, cy);
  } else {
    pen.Arc(ring, D / 2, cy, D / 2, 0, 360, REC_ARC);
    pen.Text(attrib, text, D / 2, cy);
  }

  if (g.kind & 0x08) {
    double y = 0;
    for (int32_t k = 0; k <= Extra(g); ++k) {
      pen.dy = y;
      SectionOutlineDraw(g);
      if (k < 3) y -= T + H + g.value[k];
    }
    pen.dy = 0;
  } else {
    SectionOutlineDraw(g);
    if (g.kind & 0x02) {
      const std::vector<SectionArea> areas = CompartmentAreas(g, false);
      const double PT = g.partitionThickness, P = g.partitionHeight;
      for (size_t k = 0; k + 1 < areas.size(); ++k) {
        const double x = areas[k].x1;
        const std::vector<double> wall = {x, -H, x + PT, -H, x + PT, P - H, x, P - H, x, -H};
        if (g.sectionFillBits & 0x02) pen.Filled(g.partitionFill, wall);
        pen.Points(g.partitionOutline, wall, REC_POLYLINE);
      }
    }
  }
  CompartmentsPack(part, true);
}

bool CombWantsCrossSection(const CombTableRow& part) {
  return part.OnChannel != 0 && (part.Attributes.settings.layoutFlags & 0x04) != 0;
}

void CrossSectionPagesDraw() {
  const PasteScaleOne scale;
  GeneratedFlow flow;
  bool first = true, stopped = false;
  for (const CombTableRow& part : CombTable()) {
    if (!CombWantsCrossSection(part)) continue;
    double usable = 0;
    if (first) {
      const double none[8] = {};
      if (!GeneratedStepPagesReplaceTitled(kSectionTitle)) return;
      GeneratedPageAdvance(flow, none, usable, kSectionTitle);
      first = false;
      if (flow.full) break;
    }
    double box[8];
    DrawingDataAdress(0);
    CrossSectionDraw(part, box);
    GeneratedPageAdvance(flow, box, usable, kSectionTitle);
    if (flow.full) break;
    DbElemHeaderReset();
    double frame[4] = {box[0], box[5], box[4], box[1]};
    DbElemFrameSet(frame, nullptr);
    RecordsToDbElem(0);
    PastePlacedAt(flow.point[0], flow.point[1], ProgressOption(kOptionPagesShown) != 0);
    AppendAutoTitleName((" " + SectionLabelText(part)).c_str());
    if (!WorkerKeepRunning()) {
      stopped = true;
      break;
    }
  }
  if (!first && !stopped) GeneratedPageStore(CurrentFieldState().pageNumber, ChannelAnalyzeSettingsRecord().PageTitleTexts);
}
