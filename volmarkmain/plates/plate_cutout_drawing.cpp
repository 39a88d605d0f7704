// The plate cut-out plan drawn into the paste buffer: the cut-outs laid out in rows and
// shelves, moved to their place on the plate, the two outlines, the side chains and the
// margin, width and height dimensions.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base_state.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "host_base_state.h"
#include "paste_buffer.h"
#include "plate_cutout.h"
#include "record_api.h"
#include "stores/record_mirror.h"
#include "user_transform.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kShelfMaximum = 23;

struct Shelf {
  double leftX;
  double rowTop;
  double rowRadius;
  double height;
  int32_t rowsLeft;
};

// A side list beyond its capacity keeps its first 256 points: the chains measure those.
void SideAdd(SidePointList& list, double position, double half, int32_t index) {
  if (list.count >= kPlateCutoutMaximum) return;
  list.points[list.count++] = SidePoint{position, half, index};
}

void SetLevel0(double x, double y, double angle) { SetTranszform(0, &x, &y, &angle); }

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0.0, 0.0);
}

// The plate's records are placed by level 0, a picture's anchor too; without the base
// state a picture stays where it is.
void RecordTransformByType(uint8_t type, const BaseState* state) {
  if ((type == REC_PICTURE || type == 9) && !state) return;
  WorkAreaTransformByType(type, 0);
}

BaseState* State() { return HostBaseState(ShellHost()); }

double DrawingScale() {
  const DrawingSettings* d = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  return d && d->DrawingScale > 0.0 ? d->DrawingScale : 1.0;
}

void TwoPointDimension(const PlateCutoutAttrib& plate, double value, double originX, double originY,
                       double angle, const double pairs[4], double valueFactor) {
  if (!(value > 0.1)) return;
  const double steps[2] = {0.0, value};
  DimensionChainArgs args{plate.dimension, 2, steps, pairs, originX, originY, angle, valueFactor};
  LineMeretHaloGeneralTransz(args);
}

}  // namespace

double LayoutCutoutRows(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList sides[4],
                        int32_t beep) {
  if (!list || list->part.count == 0) return 0.0;
  const int32_t count = std::min<int32_t>(list->part.count, kPlateCutoutMaximum);
  SetLevel0(0.0, 0.0, 0.0);
  const PlateCutoutData* e = list->entries;
  const double gap = plate.gap;
  const double lim = plate.width - plate.right - gap;
  const double usableDepth = plate.height - plate.top - plate.bottom - 2 * gap;
  Shelf stack[kShelfMaximum];
  int32_t shelves = 1;
  const double r0 = e[0].outerDiameter / 2;
  stack[0] = Shelf{plate.left + gap, 0.0, r0, e[0].outerDiameter, 0};
  double x = plate.left + gap, cy = -r0, prevR = r0, lowTop = 0.0, depth = 0.0;
  SideAdd(sides[kSideLeft], -r0, e[0].holeDiameter / 2, 0);
  bool topOpen = true, bottomOpen = false, beeped = false;
  for (int32_t i = 0; i < count; ++i) {
    const double dia = e[i].outerDiameter, r = dia / 2, hr = e[i].holeDiameter / 2;
    double cx;
    if (x > lim - dia) {
      if (i == 0) SideAdd(sides[kSideRight], cy, hr, -1);
      else SideAdd(sides[kSideRight], cy, e[i - 1].holeDiameter / 2, i - 1);
      topOpen = false;
      double startX = x;
      bool stopped = false;
      while (shelves > 1) {
        Shelf& t = stack[shelves - 1];
        t.rowTop -= 2 * t.rowRadius + gap;
        t.rowRadius = r;
        cy = t.rowTop - r;
        startX = t.leftX;
        if (t.rowsLeft > 0) --t.rowsLeft;
        if (std::fabs(t.rowTop) > std::fabs(lowTop)) lowTop = t.rowTop;
        if (t.rowsLeft > 0) {
          stopped = true;
          break;
        }
        Shelf& u = stack[shelves - 2];
        const double top = t.rowTop;
        if (u.rowTop <= top) {
          --shelves;
          stopped = true;
          break;
        }
        const double next = u.rowTop - gap - 2 * u.rowRadius;
        u.rowTop = top;
        u.rowRadius = r;
        u.height = dia;
        --shelves;
        if (next <= top) {
          stopped = true;
          break;
        }
        u.rowTop = top + dia + gap;
      }
      cx = startX + r;
      if (!stopped) {
        Shelf& t = stack[0];
        t.rowTop -= 2 * t.rowRadius + gap;
        t.rowRadius = r;
        cy = t.rowTop - r;
        t.height = dia;
        if (std::fabs(t.rowTop) > std::fabs(lowTop)) lowTop = t.rowTop;
        cx = t.leftX + r;
        sides[kSideBottom].count = 0;
        bottomOpen = true;
        SideAdd(sides[kSideLeft], cy, hr, i);
        SideAdd(sides[kSideBottom], cx, hr, i);
      } else {
        bottomOpen = false;
      }
    } else {
      cx = x + r;
      if (prevR > r) {
        double a = cx + prevR;
        int32_t j = i;
        while (j < count) {
          const double dj = e[j].outerDiameter;
          ++j;
          if (a > lim - dj) break;
          a += gap + dj;
        }
        const double ahead = j < count ? e[j].outerDiameter : 0.0;
        const Shelf& t = stack[shelves - 1];
        const double room = t.height - std::fabs(lowTop - t.rowTop);
        int32_t rows = -1;
        if (room >= 2 * r + gap + ahead) {
          rows = static_cast<int32_t>((room - 2 * r) / (gap + ahead));
        } else if (t.height >= gap + ahead &&
                   std::fabs(lim - x) * 2 * std::fabs(prevR - r) >
                       std::fabs(2 * r + gap + ahead - t.height) * std::fabs(x - t.leftX)) {
          rows = 0;
        }
        if (rows >= 0 && shelves < kShelfMaximum) {
          stack[shelves++] = Shelf{x, lowTop, r, dia, rows};
          cy = lowTop - r;
        }
      }
      if (topOpen) SideAdd(sides[kSideTop], cx, hr, i);
      if (bottomOpen) SideAdd(sides[kSideBottom], cx, hr, i);
    }
    ArcRecordWrite(&plate.outerCircleLine, cx, cy, r);
    ArcRecordWrite(&plate.holeCircleLine, cx, cy, hr);
    if (plate.centreCross) {
      const double half = (dia + gap) / 2;
      Line(plate.crossLine, cx - half, cy, cx + half, cy);
      Line(plate.crossLine, cx, cy - half, cx, cy + half);
    }
    if (cx + r > plate.width - plate.right || cy - r < -usableDepth) {
      Line(plate.overflowLine, cx - r, cy - r, cx + r, cy + r);
      Line(plate.overflowLine, cx - r, cy + r, cx + r, cy - r);
      if (beep && !beeped) MessageBeep(0);
      beeped = true;
    }
    depth = std::max(depth, std::fabs(cy) + r);
    x = cx + r + gap;
    prevR = r;
  }
  SideAdd(sides[kSideRight], cy, e[count - 1].holeDiameter / 2, count - 1);
  return depth;
}

void SidePointTransform(double* x, double* y, int32_t mirror) {
  if (mirror & 1) *x = -*x;
  if (mirror & 2) *y = -*y;
  const BaseState* state = State();
  if (!state) return;
  const UserTransformEntry& t = state->Transform.entries[0];
  UserPointTransz(x, y, &t.x, &t.y, &t.angle);
}

void TransformSidePoints(const PlateCutoutAttrib& plate, double x, double y, double angle,
                         SidePointList sides[4], int32_t mirror) {
  SetLevel0(x, y, angle);
  if (mirror & 2) std::swap(sides[kSideTop], sides[kSideBottom]);
  if (mirror & 1) std::swap(sides[kSideLeft], sides[kSideRight]);
  const double rowY[2] = {plate.height - plate.top - plate.gap, plate.gap + plate.bottom};
  const double rowX[2] = {plate.gap + plate.left, plate.width - plate.right - plate.gap};
  for (int32_t side = 0; side < 4; ++side) {
    SidePointList& list = sides[side];
    for (int32_t k = 0; k < list.count; ++k) {
      double& position = list.points[k].position;
      if (side == kSideTop || side == kSideBottom) {
        double px = position, py = rowY[side];
        SidePointTransform(&px, &py, mirror);
        position = px;
      } else {
        double px = rowX[side - kSideLeft], py = position;
        SidePointTransform(&px, &py, mirror);
        position = py;
      }
    }
  }
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void PasteBlockkTranszformacio(double x, double y, double angle, int32_t mirror) {
  SetLevel0(x, y, angle);
  BaseState* state = State();
  const uint8_t bits = static_cast<uint8_t>(mirror & 3);
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    const bool moved = t == REC_POLYLINE || t == REC_FILLED_POLYLINE || t == REC_ARC || t == REC_FILLED_ARC ||
                       t == REC_TEXT || t == REC_POINT_SYMBOL || t == REC_SYMBOL || t == REC_ELLIPSE ||
                       t == REC_FILLED_ELLIPSE || t == REC_PICTURE || t == 9;
    if (bits && moved && t != REC_PICTURE && t != 9) RecordMirror(t, bits);
    RecordTransformByType(t, state);
    record_write(t);
    set_record_sign(0, address);
    set_record_adress(address);
  }
  grafik_data_order();
}

TARVO_EXPORT void LemezKivagasGraphfic(const PlateCutoutAttrib* plate, const PlateCutoutList* list,
                                       int32_t beep, double valueFactor) {
  BaseState* state = State();
  const double s = DrawingScale();
  double pasteFactors[2] = {1.0, 1.0};
  if (state) std::memcpy(pasteFactors, state->PasteFactors, sizeof pasteFactors);
  DrawingDataAdress(0);
  // The sort-layer reset alone only appends an empty record: the previous plan must go.
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  if (!plate) {
    DrawingDataAdress(1);
    return;
  }
  const PlateCutoutAttrib& p = *plate;
  if (const DrawingSettings* d = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr) SetWriteLayer(d->ActiveLayer);
  static thread_local SidePointList sides[4];
  std::memset(sides, 0, sizeof sides);
  const double depth = LayoutCutoutRows(p, list, sides, beep);

  const double hu = p.height - p.top - p.bottom, g = p.gap;
  const bool fromBottom = (p.fill & 8) != 0;
  double y0 = 0.0, freeT = 0.0, freeB = 0.0;
  switch (p.verticalAlign) {
    case 0:
      y0 = p.height - p.top - g - (fromBottom ? depth : 0.0);
      freeT = g;
      freeB = hu - g - depth;
      break;
    case 1:
      y0 = (hu - 2 * g) / 2 + g + p.bottom + (fromBottom ? -depth / 2 : depth / 2);
      freeT = freeB = (hu - depth) / 2;
      break;
    case 2:
      y0 = p.bottom + g + (fromBottom ? 0.0 : depth);
      freeT = hu - g - depth;
      freeB = g;
      break;
    default:
      break;
  }
  int32_t mirror = fromBottom ? 2 : 0;
  double x0 = 0.0;
  if (p.fill & 2) {
    mirror |= 1;
    x0 = p.width + p.left - p.right;
  }
  PasteBlockkTranszformacio(x0, y0, 0.0, mirror);
  TransformSidePoints(p, x0, y0, 0.0, sides, mirror);
  SetLevel0(0.0, 0.0, 0.0);
  if (state) state->PasteFactors[0] = state->PasteFactors[1] = 1.0 / s;

  WorkPolylineRectangle(&p.plateLine, 0.0, 0.0, p.width, p.height);
  WorkPolylineWrite(0.0, 0.0);
  WorkPolylineRectangle(&p.usableLine, p.left, p.bottom, p.width - p.left - p.right, hu);
  WorkPolylineWrite(0.0, 0.0);

  const double d0 = p.firstRowDistance / s;
  double offT = d0 + TopDimensionChains(p, list, sides[kSideTop], freeT, s, valueFactor);
  double offB = d0 + BottomDimensionChains(p, list, sides[kSideBottom], freeB, s, valueFactor);
  double offL = d0 + LeftDimensionChains(p, list, sides[kSideLeft], s, valueFactor);
  double offR = d0 + RightDimensionChains(p, list, sides[kSideRight], s, valueFactor);

  // Rows of the margin and overall dimensions of one side, outside its chains.
  const double sp = p.dimension.rowSpacing / s;
  const int32_t opt = p.options, pl = p.placement;
  struct Rows {
    double margin;
    double overall;
  };
  auto rows = [&](double off, int32_t sideBit, bool margins) {
    const bool size = (opt & (kPlateSizeChainLeft << sideBit)) != 0;
    const bool pos = (opt & (kPlatePositionChainLeft << sideBit)) != 0;
    Rows r{};
    r.margin = off + (margins && (size || pos) ? sp : 0.0);
    if (margins) r.overall = r.margin + sp + (size && pos ? sp : 0.0);
    else r.overall = off + (pos ? sp : 0.0) + (size ? 2 * sp : 0.0);
    return r;
  };
  // Side bits of the chains: left 0, right 1, top 2, bottom 3.
  const Rows rowT = rows(offT, 2, (pl & 0x500) != 0);
  const Rows rowB = rows(offB, 3, (pl & 0xa00) != 0);
  const Rows rowL = rows(offL, 0, (pl & 0x50) != 0);
  const Rows rowR = rows(offR, 1, (pl & 0xa0) != 0);
  const double mB = rowB.margin, mT = rowT.margin, mL = rowL.margin, mR = rowR.margin;

  if (pl & 0x800) {
    const double pairs[4] = {10, mB, 10, mB + p.bottom};
    TwoPointDimension(p, p.left, 0.0, -mB, 0.0, pairs, valueFactor);
  } else if (pl & 0x400) {
    const double pairs[4] = {-10, mT, -10, mT + p.top};
    TwoPointDimension(p, p.left, 0.0, p.height + mT, 0.0, pairs, valueFactor);
  }
  if (pl & 0x200) {
    const double pairs[4] = {10, mB + p.bottom, 10, mB};
    TwoPointDimension(p, p.right, p.width - p.right, -mB, 0.0, pairs, valueFactor);
  } else if (pl & 0x100) {
    const double pairs[4] = {-10, mT + p.top, -10, mT};
    TwoPointDimension(p, p.right, p.width - p.right, p.height + mT, 0.0, pairs, valueFactor);
  }
  if (pl & 0x2) {
    const double r = rowB.overall, pairs[4] = {10, r, 10, r};
    TwoPointDimension(p, p.width, 0.0, -r, 0.0, pairs, valueFactor);
  } else if (pl & 0x1) {
    const double r = rowT.overall, pairs[4] = {-10, r, -10, r};
    TwoPointDimension(p, p.width, 0.0, p.height + r, 0.0, pairs, valueFactor);
  }
  if (pl & 0x10) {
    const double pairs[4] = {-10, mL + p.left, -10, mL};
    TwoPointDimension(p, p.top, -mL, p.height - p.top, -90.0, pairs, valueFactor);
  } else if (pl & 0x20) {
    const double pairs[4] = {10, mR + p.right, 10, mR};
    TwoPointDimension(p, p.top, p.width + mR, p.height - p.top, -90.0, pairs, valueFactor);
  }
  if (pl & 0x40) {
    const double pairs[4] = {-10, mL, -10, mL + p.left};
    TwoPointDimension(p, p.bottom, -mL, 0.0, -90.0, pairs, valueFactor);
  } else if (pl & 0x80) {
    const double pairs[4] = {10, mR, 10, mR + p.right};
    TwoPointDimension(p, p.bottom, p.width + mR, 0.0, -90.0, pairs, valueFactor);
  }
  if (pl & 0x4) {
    const double r = rowL.overall, pairs[4] = {-10, r, -10, r};
    TwoPointDimension(p, p.height, -r, 0.0, -90.0, pairs, valueFactor);
  } else if (pl & 0x8) {
    const double r = rowR.overall, pairs[4] = {10, r, 10, r};
    TwoPointDimension(p, p.height, p.width + r, 0.0, -90.0, pairs, valueFactor);
  }

  double minimum[2] = {-15.0, -15.0}, maximum[2] = {15.0, 15.0};
  RajzHatarKeres(minimum, maximum, nullptr, 10);
  if (state) {
    state->PasteFrame[0] = minimum[0];
    state->PasteFrame[1] = minimum[1];
    state->PasteFrame[2] = maximum[0];
    state->PasteFrame[3] = maximum[1];
    std::memcpy(state->PasteFactors, pasteFactors, sizeof pasteFactors);
  }
  DrawingDataAdress(1);
}
