// The mounting place's drawing: the frame around its reference point, the fill, and the
// designation texts or the badge, each as the element's records.
#include "base/place_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "record_api.h"
#include "text_measure.h"
#include "work_area.h"

using namespace modulekit;

namespace {

const BrushAttrib kFixedFill{3, 0, 0, 0};
const LineAttrib kZeroLine{0, 0, 0};

// Paper millimetres per drawing unit of the current page.
double DrawingScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

void Polyline(int type, const LineAttrib& line, const double* points, int count) {
  SetLine(&line, count, points);
  record_write(static_cast<int32_t>(type));
}

void Filled(const BrushAttrib& fill, const LineAttrib& line, const double* points, int count) {
  SetBrush(&fill);
  Polyline(REC_FILLED_POLYLINE, line, points, count);
}

void Arc(int type, const LineAttrib& line, const ArcBlock& arc) {
  SetArc(&line, &arc.x1);
  record_write(type);
}

// The point at distance d in the direction of the text angle a (counter-clockwise).
void Along(double d, double a, double out[2]) {
  const double r = a * 6.2831852 / 360.0;
  out[0] = d * std::cos(r);
  out[1] = d * std::sin(r);
}

void Text(const TextAttrib& attrib, const char* text, const double at[2], int alignment) {
  TextAttrib a = attrib;
  a.alignment = alignment;
  SetText(&a, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
}

double Width(const TextAttrib& attrib, const char* text) {
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text, static_cast<int32_t>(std::strlen(text)));
}

void Leader(const LineAttrib& line, const double* points, int count) {
  SetWriteGrafikType(kPlaceLeaderType);
  Polyline(REC_POLYLINE, line, points, count);
  SetWriteGrafikType(0);
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void DesignationTexts(const PlaceElementRecord& record, const PlaceGraphics& g, const double anchor[2]) {
  const uint16_t flags = g.labelFlags;
  const bool right = (flags & kLabelLeader) && (flags & kLabelRightAligned);
  const TextAttrib designation = g.designationText;
  const double a = designation.angle;
  const double paperMm = 1.0 / DrawingScale();
  double step[2];
  Along(right ? -paperMm : paperMm, a, step);
  const double at[2] = {g.textX + step[0], g.textY + step[1]};
  std::string text;
  if (flags & kLabelWithInstallation) text = Field(record.data.installation, sizeof record.data.installation);
  text += Field(record.data.location, sizeof record.data.location);
  double w = Width(designation, text.c_str());
  Text(designation, text.c_str(), at, right ? 2 : 0);
  if (flags & kLabelDescription) {
    const std::string description = Field(record.data.description, sizeof record.data.description);
    TextAttrib d = g.descriptionText;
    w = std::max(w, Width(d, description.c_str()));
    d.angle = a;
    Text(d, description.c_str(), at, right ? 8 : 6);
  }
  if (!(flags & kLabelLeader)) return;
  double end[2];
  Along(right ? -w : w, a, end);
  const double points[6] = {anchor[0], anchor[1], g.textX, g.textY, g.textX + end[0], g.textY + end[1]};
  Leader(g.leaderLine, points, 3);
}

void Badge(const PlaceGraphics& g, const double anchor[2]) {
  const uint16_t flags = g.labelFlags;
  if (flags & kLabelLeader) {
    const double points[4] = {anchor[0], anchor[1], g.textX, g.textY};
    Leader(g.leaderLine, points, 2);
  }
  const TextAttrib attrib = g.designationText;
  const std::string label = Field(g.labelText, sizeof g.labelText);
  const double w = Width(attrib, label.c_str());
  const double c = attrib.paperSize ? attrib.width / DrawingScale() : attrib.width;
  const double d = g.badgeDiameter / DrawingScale();
  const double r = d / 2, tx = g.textX, ty = g.textY;
  if (w > c && w + c > d) {
    // An elongated badge: two half discs joined by a rectangle.
    const double l = (w - std::max(c, d) * 0.5) * 0.5;
    const ArcBlock rightHalf{tx + l - r, ty - r, tx + l + r, ty + r, tx + l, ty - r, tx + l, ty + r};
    const ArcBlock leftHalf{tx - l - r, ty - r, tx - l + r, ty + r, tx - l, ty + r, tx - l, ty - r};
    if (flags & kLabelBadgeFilled) {
      SetBrush(&kFixedFill);
      Arc(REC_FILLED_ARC, kZeroLine, rightHalf);
      SetBrush(&kFixedFill);
      Arc(REC_FILLED_ARC, kZeroLine, leftHalf);
      const double body[8] = {tx + l, ty - r, tx - l, ty - r, tx - l, ty + r, tx + l, ty + r};
      Filled(kFixedFill, kZeroLine, body, 4);
    }
    if (flags & kLabelBadgeOutline) {
      Arc(REC_ARC, g.badgeLine, rightHalf);
      Arc(REC_ARC, g.badgeLine, leftHalf);
      const double lower[4] = {tx + l, ty - r, tx - l, ty - r};
      const double upper[4] = {tx + l, ty + r, tx - l, ty + r};
      Polyline(REC_POLYLINE, g.badgeLine, lower, 2);
      Polyline(REC_POLYLINE, g.badgeLine, upper, 2);
    }
  } else {
    const ArcBlock circle{tx - r, ty - r, tx + r, ty + r, tx + r, ty, tx + r, ty};
    if (flags & kLabelBadgeFilled) {
      SetBrush(&kFixedFill);
      Arc(REC_FILLED_ARC, g.badgeLine, circle);
    }
    if (flags & kLabelBadgeOutline) Arc(REC_ARC, g.badgeLine, circle);
  }
  const double at[2] = {tx, ty};
  Text(attrib, label.c_str(), at, 4);
}

}  // namespace

void PlaceFramePoint(int32_t code, const double half[2], double out[2]) {
  const double hx = half[0], hy = half[1];
  out[0] = out[1] = 0;
  if (code >= 0 && code <= 8) {
    out[0] = (code % 3 - 1) * hx;
    out[1] = (code / 3 - 1) * hy;
  } else if (code >= 9 && code <= 12) {
    out[0] = (code % 2 == 1 ? -hx : hx) / 2;
    out[1] = (code <= 10 ? -hy : hy) / 2;
  }
}

void PlaceReferenceOffset(const PlaceElementRecord& record, const PlaceGraphics& graphics, double half[2],
                          double offset[2]) {
  half[0] = record.data.sizeX * 0.5;
  half[1] = record.data.sizeY * 0.5;
  if (half[0] < 1) half[0] = 100;
  if (half[1] < 1) half[1] = 100;
  const int code = graphics.referencePoint;
  offset[0] = offset[1] = 0;
  if (code == 0 || code == 1 || code == 2) offset[1] = half[1];
  if (code == 6 || code == 7 || code == 8) offset[1] = -half[1];
  if (code == 0 || code == 3 || code == 6) offset[0] = half[0];
  if (code == 2 || code == 5 || code == 8) offset[0] = -half[0];
}

void DrawPlaceGraphics(const PlaceElementRecord& record, const PlaceGraphics& graphics, double box[4]) {
  PlaceGraphics g = graphics;
  double half[2], o[2];
  PlaceReferenceOffset(record, g, half, o);
  const double x1 = o[0] - half[0], y1 = o[1] - half[1], x2 = o[0] + half[0], y2 = o[1] + half[1];
  box[0] = x1;
  box[1] = y1;
  box[2] = x2;
  box[3] = y2;
  SetWriteGrafikType(0);
  SetWriteLayer(GetWriteLayer());
  FormatPlaceLabel(g);
  const bool diagonal = g.frameStyle & 0x02;
  if (g.frameStyle & 0x04) {
    if (!diagonal) {
      const double frame[10] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
      Filled(g.frameFill, g.frameLine, frame, 5);
    } else {
      const double first[8] = {x1, y1, x1, y2, x2, y2, x1, y1};
      const double second[8] = {x2, y2, x2, y1, x1, y1, x2, y2};
      Filled(kFixedFill, g.frameLine, first, 4);
      Filled(g.frameFill, g.frameLine, second, 3);
    }
  }
  const double outline[12] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1, x2, y2};
  Polyline(REC_POLYLINE, g.frameLine, outline, diagonal ? 6 : 5);
  double point[2];
  PlaceFramePoint(g.leaderAnchor, half, point);
  const double anchor[2] = {o[0] + point[0], o[1] + point[1]};
  if (g.labelFlags & kLabelBadge)
    Badge(g, anchor);
  else if (g.labelFlags & kLabelDesignation)
    DesignationTexts(record, g, anchor);
}

void FormatPlaceLabel(PlaceGraphics& g) {
  const int n = g.labelNumber;
  char* text = g.labelText;
  if (g.labelFlags & kLabelNumeric) {
    std::memset(text, 0, sizeof g.labelText);
    if (n == 0) std::memcpy(text, "?1", 3);
    else if (n >= 1000) std::memcpy(text, "??1", 4);
    else std::snprintf(text, sizeof g.labelText, "%i", n);
  } else if (g.labelFlags & kLabelAlphabetic) {
    std::memset(text, 0, sizeof g.labelText);
    if (n == 0) std::memcpy(text, "?A", 3);
    else if (n > 625) std::memcpy(text, "??A", 4);
    else if (n <= 24) text[0] = static_cast<char>('A' + n - 1);
    else {
      // Two letters: the first counts the twenty-fives, the second the rest, so that
      // every number up to 625 gets a text of its own.
      text[0] = static_cast<char>(64 + n / 25);
      text[1] = static_cast<char>('A' + n % 25);
    }
  } else if (text[0] == '?' || text[0] == ' ' || text[0] == 0) {
    std::memset(text, 0, sizeof g.labelText);
    text[0] = '?';
  }
}

void NumberPlaceLabels() {
  PlaceEntryArray& table = PlaceTable();
  for (int32_t i = 0; i < table.count; ++i) table.entries[i].data.graphics.labelNumber = 0;
  const auto badged = [](const PlaceEntry& e, uint16_t kind) {
    const uint16_t f = e.data.graphics.labelFlags;
    return (f & kLabelBadge) && (kind == 0 || (f & kind));
  };
  uint16_t counter = 0;
  for (int32_t i = 0; i < table.count; ++i) {
    PlaceGraphics& g = table.entries[i].data.graphics;
    if (!badged(table.entries[i], 0)) continue;
    g.labelNumber = ++counter;
    if (g.labelFlags & (kLabelNumeric | kLabelAlphabetic)) continue;
    for (int32_t j = i + 1; j < table.count; ++j)
      if (std::memcmp(table.entries[j].data.graphics.labelText, g.labelText, sizeof g.labelText) == 0)
        table.entries[j].data.data.flags |= kPlaceDuplicate;
  }
  for (uint16_t kind : {kLabelNumeric, kLabelAlphabetic}) {
    uint16_t n = 0;
    for (int32_t i = 0; i < table.count; ++i) {
      if (!badged(table.entries[i], kind)) continue;
      PlaceGraphics& g = table.entries[i].data.graphics;
      g.labelNumber = ++n;
      FormatPlaceLabel(g);
    }
  }
}

TextAttrib PaperText(int32_t color, int32_t alignment, double width, double height) {
  TextAttrib t{};
  t.color = color;
  t.alignment = alignment;
  t.paperSize = 1;
  t.keepUpsideDown = 1;
  t.width = width;
  t.height = height;
  return t;
}

void PlaceGraphicsDefaults(PlaceGraphics& out) {
  std::memset(&out, 0, sizeof out);
  std::memcpy(out.version, "V10.0", 6);
  out.frameStyle = 1;
  out.labelFlags = kLabelDesignation | kLabelWithInstallation | kLabelDescription | kLabelLeader;
  out.leaderAnchor = 8;
  out.frameFill = BrushAttrib{0, 7, 0, 0};
  out.frameLine = LineAttrib{0, 0, 2};
  out.leaderLine = LineAttrib{0, 0, 1};
  out.badgeLine = LineAttrib{0, 0, 2};
  out.designationText = PaperText(2, 0, 2.0, 5.0);
  out.descriptionText = PaperText(0, 0, 1.5, 3.5);
  out.textX = 5;
  out.textY = 10;
  out.badgeDiameter = 8;
}
