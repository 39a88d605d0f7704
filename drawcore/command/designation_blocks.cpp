// The extra grips of text blocks and dimension blocks in the selection: a text
// block's frame grip, placed from its stored frame point by the block's reference
// point and angle; a dimension block's chain, circle and angle grips from its data.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db_elem.h"
#include "designation.h"
#include "record_api.h"
#include "selection_lists.h"
#include "user_transform.h"
#include "text_draw.h"
#include "work_area.h"
#include "../base/context.h"
#include "../database/line_geometry.h"
#include "designation_internal.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Sizes in bytes that a stored item must reach; TextBlockGrip places no grip when a read comes
// back shorter.
constexpr int32_t kAttributeItemSize = 346;
constexpr int32_t kPointItemSize = 48;
constexpr int32_t kFixedFrameFlagOffset = 108;
// The x coordinate lies at byte 24 and y at byte 32, both doubles; the text length fills the last
// four of the 48 bytes.
constexpr int32_t kFramePointOffset = 24;
constexpr int32_t kTextLengthOffset = 44;
constexpr int32_t kFrameGrip = 6;

// Works on the group header in the work area, so the block's start record must have been read
// before. The comparison is exact and sees at most 49 characters.
bool GroupNamed(const char* wanted) {
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  name[49] = 0;
  return std::strcmp(name, wanted) == 0;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void TextBlockGrip(int32_t draw) {
  if (!GroupNamed("TextBlokk")) return;
  uint8_t attribute[kAttributeItemSize] = {};
  uint8_t point[kPointItemSize] = {};
  // A missing or short item ends the call silently: neither a drawn nor a listed grip comes from
  // half-read data.
  if (JellOlvAdat_Nev("TextBlokkAttributumV8.20", attribute, sizeof attribute) < kAttributeItemSize) return;
  if (JellOlvAdat_Nev("TextBlokkPointV8.20", point, sizeof point) < kPointItemSize) return;
  if (JellLength("TextBlokkTextV8.20") <= 0) return;
  int32_t fixedFrame = 0, textLength = 0;
  // The items are plain byte buffers, so the values are copied out instead of being read through a
  // cast pointer, which could break alignment.
  std::memcpy(&fixedFrame, attribute + kFixedFrameFlagOffset, sizeof fixedFrame);
  std::memcpy(&textLength, point + kTextLengthOffset, sizeof textLength);
  if (fixedFrame == 0 || textLength <= 0) return;
  double x = 0, y = 0;
  std::memcpy(&x, point + kFramePointOffset, sizeof x);
  std::memcpy(&y, point + kFramePointOffset + 8, sizeof y);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  UserPointTransz(&x, &y, &reference[0], &reference[1], &reference[2]);
  if (draw) DrawDesignationPoint(x, y, kFrameGrip, 0);
  else DesignationPointListaAdd(x, y, kFrameGrip);
}

namespace drawcmd {
namespace {

constexpr int32_t kMaxChain = 256;

struct Placed {
  double x, y;
};

// A point of the block's local frame placed by the header's reference point and angle.
Placed InBlock(double x, double y, const double* reference, double angle) {
  // x and y are the function's own copies and are transformed in place. The angle is separate from
  // reference because AngleGrips turns each point by its own direction.
  UserPointTransz(&x, &y, &reference[0], &reference[1], &angle);
  return Placed{x, y};
}

// The dimension style stored with the block; the current one when it is missing.
DimensionStyle BlockStyle() {
  DimensionStyle style = State().DimensionStyleSetting;
  uint8_t bytes[sizeof(DimensionStyle)];
  // Read into a separate buffer first, so that a short item leaves the current style whole instead
  // of mixing two styles.
  if (JellOlvAdat_Nev("DimensionBlokkAttributumV8.20", bytes, sizeof bytes) >= static_cast<int32_t>(sizeof bytes))
    std::memcpy(&style, bytes, sizeof style);
  return style;
}

double DrawingScaleOf() {
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  // The result is above zero even without settings, since CircleGrips divides by it.
  return settings && settings->DrawingScale > 0 ? settings->DrawingScale : 1.0;
}

// The length of the label of a circle dimension: "R=" or "D=" and the value with the
// style's decimals, measured in the style's text attribute.
double CircleLabelLength(const DimensionStyle& style, double radius, bool isRadius) {
  // The text is printed with five decimals, so no more than five can be kept.
  const int32_t decimals = style.decimals < 0 ? 0 : style.decimals > 5 ? 5 : style.decimals;
  const double value = isRadius ? radius : 2 * radius;
  char text[64] = {};
  std::snprintf(text, sizeof text, isRadius ? "R=%-20.5f" : "D=%-20.5f", value);
  char* point = std::strchr(text, '.');
  // Cuts the digits without rounding, and the padding blanks with them: 12.5 gives "R=12.50" with
  // two decimals and "R=12" with none, where the point goes too.
  if (point) point[decimals == 0 ? 0 : decimals + 1] = 0;
  TextAttrib attrib = style.text;
  return TxtBefHosszUserKiszamol(&attrib, text, static_cast<int32_t>(std::strlen(text)));
}

// In a chain, kind is 5 + i for a point and 261 + i for its extension end; with at most 256 points
// the first range stops at 260, so the two do not meet. Circles and angles use 5 to 7.
struct DimensionGrip {
  int32_t kind;
  Placed at;
};

std::vector<DimensionGrip> LineGrips(const double* reference, double angle) {
  std::vector<DimensionGrip> grips;
  int32_t count = 0;
  if (JellOlvAdat_Nev("DimensionBlokk-Line-LengV8.20", reinterpret_cast<uint8_t*>(&count), sizeof count) < 4) return grips;
  // Checked before the count sizes the vectors and the byte lengths below.
  if (count < 1 || count > kMaxChain) return grips;
  std::vector<double> spacings(static_cast<size_t>(count));
  const int32_t bytes = count * static_cast<int32_t>(sizeof(double));
  if (JellOlvAdat_Nev("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<uint8_t*>(spacings.data()), bytes) < bytes)
    return grips;
  std::vector<double> pairs(static_cast<size_t>(2 * count));
  // The extension ends are optional: without them the chain points still get their grips.
  const bool ends = JellOlvAdat_Nev("DimensionBlokk-Line-PointV8.20", reinterpret_cast<uint8_t*>(pairs.data()), 2 * bytes) >= 2 * bytes;
  double x = 0;
  for (int32_t i = 0; i < count; ++i) {
    // Spacings add up along the block's x axis: 0, 10, 5 put the points at 0, 10 and 15.
    x += spacings[static_cast<size_t>(i)];
    grips.push_back({5 + i, InBlock(x, 0, reference, angle)});
    if (!ends) continue;
    const double extensionAngle = pairs[static_cast<size_t>(2 * i)];
    double length = pairs[static_cast<size_t>(2 * i + 1)];
    // The stored length has its side in the angle: 270 with length 4 gives y = -4, while exactly
    // 180 stays positive.
    if (extensionAngle > 180) length = -length;
    grips.push_back({261 + i, InBlock(x, length, reference, angle)});
  }
  return grips;
}

std::vector<DimensionGrip> CircleGrips(const double* reference, double angle) {
  std::vector<DimensionGrip> grips;
  uint8_t item[28] = {};
  if (JellOlvAdat_Nev("DimensionBlokk-Circ-SizeV8.20", item, sizeof item) < 28) return grips;
  int32_t kind = 0;
  double labelX = 0, labelY = 0, r = 0;
  // The item is packed, with doubles at bytes 4, 12 and 20, hence the copies.
  std::memcpy(&kind, item, 4);
  std::memcpy(&labelX, item + 4, 8);
  std::memcpy(&labelY, item + 12, 8);
  std::memcpy(&r, item + 20, 8);
  const bool isRadius = kind == 1;
  grips.push_back({5, InBlock(r, 0, reference, angle)});
  // Only a diameter has a grip on the opposite side of the circle.
  if (!isRadius) grips.push_back({6, InBlock(-r, 0, reference, angle)});
  double labelAt = r / 2;
  // A label nearer to the centre than the radius gets its grip at r / 2. Otherwise it goes
  // outside: r 10, scale 2, text distance 4, arrow 6 and label length 8 give 10 + 2 + 1.5 + 8 =
  // 21.5. A label exactly on the circle counts as outside.
  if (!(r > std::hypot(labelX, labelY))) {
    const DimensionStyle style = BlockStyle();
    const double scale = DrawingScaleOf();
    labelAt = r + style.textDistance / scale + style.arrow.sizeX / 2 / scale + CircleLabelLength(style, r, isRadius);
  }
  grips.push_back({7, InBlock(labelAt, 0, reference, angle)});
  return grips;
}

std::vector<DimensionGrip> AngleGrips(const double* reference, double headerAngle) {
  std::vector<DimensionGrip> grips;
  double item[6] = {};
  if (JellOlvAdat_Nev("DimensionBlokk-Angle-SizeV8.20", reinterpret_cast<uint8_t*>(item), sizeof item) < 48) return grips;
  // The item holds three points relative to the block's origin: the first gives only the radius,
  // the other two the directions of the sides.
  const double radius = std::hypot(item[0], item[1]);
  const double origin[2] = {0, 0};
  double first = 0, second = 0;
  drawgeo::ket_pont_iranyszoge(&item[2], &item[3], &origin[0], &origin[1], &first);
  drawgeo::ket_pont_iranyszoge(&item[4], &item[5], &origin[0], &origin[1], &second);
  first -= headerAngle;
  second -= headerAngle;
  // Keeps the middle inside the angle when it crosses zero: 350 and 20 become 350 and 380 with
  // middle 365, where the plain mean would be 185, on the opposite side.
  if (first > second) second += 360;
  double middle = first + (second - first) / 2;
  if (middle < 0) middle += 360;
  const double directions[3] = {first, second, middle};
  for (int k = 0; k < 3; ++k) grips.push_back({5 + k, InBlock(radius, 0, reference, -directions[k])});
  return grips;
}

}  // namespace
}  // namespace drawcmd

// The dimension style of the dimension block whose header was read taken as the
// current one.
TARVO_EXPORT void DimensionBlockStyleTakeOver(void) { State().DimensionStyleSetting = BlockStyle(); }

// The chain, circle and angle grips of a dimension block, from its stored data; with
// choose the reference goes to the grip the block is picked by.
TARVO_EXPORT void DimensionBlockGrips(int32_t draw, int32_t choose) {
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  name[49] = 0;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  std::vector<DimensionGrip> grips;
  const bool line = std::strcmp(name, "DimensionBlokk-Line") == 0;
  if (line) grips = LineGrips(reference, reference[2]);
  else if (std::strcmp(name, "DimensionBlokk-Circ") == 0) grips = CircleGrips(reference, reference[2]);
  else if (std::strcmp(name, "DimensionBlokk-Angle") == 0) grips = AngleGrips(reference, reference[2]);
  // Another group name or unreadable data leaves the grip list and the reference untouched.
  if (grips.empty()) return;
  const BaseState& s = State();
  const double cx = s.PointHistory[0], cy = s.PointHistory[1];
  // Points into grips, which must therefore stay unchanged until the reference is set.
  const DimensionGrip* chosen = nullptr;
  double best = 0;
  for (const DimensionGrip& g : grips) {
    // Drawing only shows the grips; nothing is listed or chosen, so choose has no effect together
    // with draw.
    if (draw) {
      DrawDesignationPoint(g.at.x, g.at.y, g.kind, 0);
      continue;
    }
    DesignationPointListaAdd(g.at.x, g.at.y, static_cast<int8_t>(g.kind));
    const double d = std::hypot(g.at.x - cx, g.at.y - cy);
    // A chain is picked by the grip nearest to the first point of PointHistory, the earlier one on
    // a tie; a circle or angle by kind 7, its label or middle grip, whatever the distance.
    if (line ? (!chosen || d < best) : g.kind == 7) {
      chosen = &g;
      best = d;
    }
  }
  if (choose && chosen) SetDesignationReference(chosen->at.x, chosen->at.y, static_cast<uint8_t>(chosen->kind));
}
