// Filled polylines, arcs and ellipses: the work-area polyline painted as a polygon with
// the work-area fill attribute (solid, hatched, bitmap-patterned or in the background
// colour). On a dark background a bitmap pattern is painted by scan lines, so that only
// the pattern's black pixels take the fill colour and the rest keeps the image below.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "coordinates.h"
#include "highlight.h"
#include "render_state.h"
#include "shape_draw.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kLastPattern = 111;
// Hatch style by pattern number.
constexpr int kHatchStyles[8] = {HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS, HS_FDIAGONAL,
                                 HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL, HS_CROSS};

struct PatternMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> cells;
  // For every cell, how many cells from it on (round the row) are alike: `width` when
  // the whole row is, so that a scan steps over a run of either kind at once.
  std::vector<int32_t> alike;
  size_t RowAt(int32_t y) const {
    const int32_t cy = ((y % height) + height) % height;
    return static_cast<size_t>(cy) * static_cast<size_t>(width);
  }
  int32_t Column(int32_t x) const { return ((x % width) + width) % width; }
  // Each row's runs of black cells round the row, as (first column, length): a run that
  // goes on past the row's end into its start is one run. A row all black is one run
  // of the row's length from column 0, a row all white has none.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> blackRuns;
  void FindRuns() {
    blackRuns.assign(static_cast<size_t>(height), {});
    for (int32_t y = 0; y < height; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
      auto black = [&](int32_t c) { return cells[row + static_cast<size_t>(((c % width) + width) % width)] != 0; };
      if (alike[row] >= width) {
        if (black(0)) blackRuns[size_t(y)].emplace_back(0, width);
        continue;
      }
      for (int32_t c = 0; c < width; ++c)
        if (black(c) && !black(c - 1)) {
          int32_t n = 1;
          while (black(c + n)) ++n;
          blackRuns[size_t(y)].emplace_back(c, n);
        }
    }
  }
  void CountAlike() {
    alike.assign(cells.size(), 0);
    for (size_t row = 0; row < cells.size(); row += static_cast<size_t>(width))
      for (int32_t c = 0; c < width; ++c) {
        int32_t n = 1;
        while (n < width && cells[row + static_cast<size_t>((c + n) % width)] == cells[row + static_cast<size_t>(c)]) ++n;
        alike[row + static_cast<size_t>(c)] = n;
      }
  }
};

bool ReadPatternMask(HBITMAP bitmap, PatternMask& mask) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  // Brush bitmaps are 8 x 8; a larger one is read up to a size that a scan can afford.
  mask.width = std::min<int32_t>(info.bmWidth, 256);
  mask.height = std::min<int32_t>(info.bmHeight, 256);
  mask.cells.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (int32_t y = 0; y < mask.height; ++y)
    for (int32_t x = 0; x < mask.width; ++x)
      mask.cells[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] =
          (GetPixel(dc, x, y) & 0xFFFFFF) == 0 ? 1 : 0;
  SelectObject(dc, previous);
  DeleteDC(dc);
  mask.CountAlike();
  mask.FindRuns();
  return true;
}

// The mask of a pattern bitmap, read once and kept for the fills after it: a sheet's
// fills use a few patterns, and reading one takes a pixel query per cell. The base's
// pattern bitmaps are never changed once loaded, and a handle is never given twice.
const PatternMask* KeptPatternMask(HBITMAP bitmap) {
  struct Kept {
    HBITMAP bitmap = nullptr;
    PatternMask mask;
  };
  static Kept kept[8];
  static size_t next = 0;
  if (!bitmap) return nullptr;
  for (const Kept& k : kept)
    if (k.bitmap == bitmap) return &k.mask;
  Kept& slot = kept[next];
  next = (next + 1) % std::size(kept);
  slot.bitmap = ReadPatternMask(bitmap, slot.mask) ? bitmap : nullptr;
  return slot.bitmap ? &slot.mask : nullptr;
}

// Drops repeated points and the middle one of three on one vertical or horizontal line,
// and closes the list.
std::vector<POINT> CleanOutline(const POINT* points, int32_t count) {
  std::vector<POINT> out;
  for (int32_t i = 0; i < count; ++i) {
    const POINT p = points[i];
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    if (out.size() >= 2) {
      const POINT a = out[out.size() - 2], b = out.back();
      if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) out.pop_back();
    }
    out.push_back(p);
  }
  if (!out.empty() && (out.front().x != out.back().x || out.front().y != out.back().y)) out.push_back(out.front());
  return out;
}

// The pattern bitmaps as the host record publishes them; none before they are loaded.
HBITMAP PatternBitmap(int32_t pattern) {
  HBITMAP* table = Host()->PatternBitmaps;
  return table && pattern >= 0 && pattern <= kLastPattern ? table[pattern] : nullptr;
}

// The runs of a scan fill, handed to the DC many at a time in the order found: a large
// fill has tens of thousands of them. Each run is drawn as a line from its start to its
// end (the end pixel left out); the pen is left where the last run's line ended.
class ScanRuns {
 public:
  explicit ScanRuns(HDC dc) : dc_(dc) {}
  ScanRuns(const ScanRuns&) = delete;
  ScanRuns& operator=(const ScanRuns&) = delete;

  // The runs of one span [first, end) of row y: the pattern row's black runs, repeated
  // every `width` columns from `base` on, each cut to the span. A run begun in the period
  // before the span's first one may reach into it, so `base` lies a period before it.
  void Span(const std::vector<std::pair<int32_t, int32_t>>& rowRuns, int32_t width, LONG base, LONG first,
            LONG end, LONG y) {
    const std::pair<int32_t, int32_t>* const runs = rowRuns.data();
    const size_t count = rowRuns.size();
    size_t held = held_;
    for (; base < end; base += width)
      for (size_t r = 0; r < count; ++r) {
        const LONG start = base + runs[r].first;
        const LONG a = std::max<LONG>(start, first), b = std::min<LONG>(start + runs[r].second, end);
        if (a >= b) continue;
        if (held == kPoints) {
          held_ = held;
          Flush();
          held = 0;
        }
        points_[held] = POINT{a, y};
        points_[held + 1] = POINT{b, y};
        held += 2;
      }
    held_ = held;
  }
  // One run that takes the whole span.
  void Whole(LONG first, LONG end, LONG y) {
    if (held_ == kPoints) Flush();
    points_[held_] = POINT{first, y};
    points_[held_ + 1] = POINT{end, y};
    held_ += 2;
  }
  // The runs not yet drawn, then the pen moved to the last run's end.
  void Finish() {
    Flush();
    if (any_) MoveToEx(dc_, lastEnd_.x, lastEnd_.y, nullptr);
  }

 private:
  static constexpr size_t kRunsPerCall = 512;
  static constexpr size_t kPoints = 2 * kRunsPerCall;
  void Flush() {
    if (!held_) return;
    static const std::array<DWORD, kRunsPerCall> kPairs = [] {
      std::array<DWORD, kRunsPerCall> pairs;
      pairs.fill(2);
      return pairs;
    }();
    PolyPolyline(dc_, points_, kPairs.data(), static_cast<DWORD>(held_ / 2));
    lastEnd_ = points_[held_ - 1];
    any_ = true;
    held_ = 0;
  }

  HDC dc_;
  POINT points_[kPoints];
  size_t held_ = 0;
  POINT lastEnd_{0, 0};
  bool any_ = false;
};

// The first column of the pattern period that holds column `x`, periods counted from
// `origin`.
LONG PeriodStart(LONG x, LONG origin, int32_t width) {
  const LONG offset = x - origin;
  LONG periods = offset / width;
  if (offset % width != 0 && offset < 0) --periods;
  return origin + periods * width;
}

void ScanPatternFill(HDC dc, int32_t pattern, COLORREF color, const POINT* points, int32_t count, const RECT& box,
                     const RECT& window) {
  const PatternMask* kept = KeptPatternMask(PatternBitmap(pattern));
  if (!kept) return;
  const PatternMask& mask = *kept;
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  const std::vector<POINT> outline = CleanOutline(points, count);
  const size_t edges = outline.size() < 2 ? 0 : outline.size() - 1;
  std::vector<LONG> crossings;
  ScanRuns scan(dc);
  const LONG firstRow = std::max(box.top, window.top), lastRow = std::min(box.bottom, window.bottom);
  for (LONG y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    for (size_t i = 0; i < edges; ++i) {
      const POINT a = outline[i], b = outline[i + 1];
      if (a.y == b.y) {
        if (a.y == y) {
          crossings.push_back(a.x);
          crossings.push_back(b.x);
        }
        continue;
      }
      if (a.y == y || b.y == y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
      const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
      const LONG x = a.x + static_cast<LONG>(std::floor(slope * static_cast<double>(y - a.y) + 0.5));
      if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x)) crossings.push_back(x);
    }
    // A vertex on the row counts once where the outline passes through it.
    for (size_t i = 0; i < edges; ++i) {
      if (outline[i].y != y) continue;
      const POINT before = outline[i == 0 ? edges - 1 : i - 1], after = outline[i + 1];
      if ((before.y < y && after.y > y) || (before.y > y && after.y < y)) crossings.push_back(outline[i].x);
    }
    std::sort(crossings.begin(), crossings.end());
    // A run of the pattern's black pixels ends before the first white one, or takes the
    // span's last pixel. The row's runs repeat with the pattern's width, counted from the
    // fill's box, and each is cut to the span.
    const std::vector<std::pair<int32_t, int32_t>>& rowRuns = mask.blackRuns[mask.RowAt(y - box.top) / size_t(mask.width)];
    if (rowRuns.empty()) continue;
    const bool whole = rowRuns.front().second >= mask.width;
    for (size_t p = 0; p + 1 < crossings.size(); p += 2) {
      const LONG first = std::max(crossings[p], window.left), end = std::min(crossings[p + 1], window.right) + 1;
      if (first >= end) continue;
      if (whole)
        scan.Whole(first, end, y);
      else
        scan.Span(rowRuns, mask.width, PeriodStart(first, box.left, mask.width) - mask.width, first, end, y);
    }
  }
  scan.Finish();
  SelectObject(dc, previousPen);
  DeleteObject(pen);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void FillLineDrawScreen(void) {
  if (g_Out.NoOutputMode || !g_Out.CurrentDC) return;
  BaseState& s = State();
  HDC dc = g_Out.CurrentDC;
  BrushAttrib brushAttrib = s.ElementBrushAttrib;
  const int32_t count = std::clamp<int32_t>(int32_t{s.PointCount}, 0, MAX_WORK_POINTS);
  if (count == 0) return;

  POINT points[MAX_WORK_POINTS];
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int32_t i = 0; i < count; ++i) {
    const double x = s.PointList[i][0], y = s.PointList[i][1];
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    points[i] = POINT{px, py};
    box.left = std::min<LONG>(box.left, px);
    box.top = std::min<LONG>(box.top, py);
    box.right = std::max<LONG>(box.right, px);
    box.bottom = std::max<LONG>(box.bottom, py);
  }
  const RECT window{s.WindowRect[0], s.WindowRect[1], s.WindowRect[2], s.WindowRect[3]};
  if (box.right < window.left || box.left > window.right || box.bottom < window.top || box.top > window.bottom)
    return;
  if (box.right - box.left <= 1 && box.bottom - box.top <= 1 && Host()->NullaHosszuVonalElhagy) return;

  int32_t colorIndex = brushAttrib.color;
  const COLORREF color = ElementColor(&colorIndex);
  brushAttrib.color = colorIndex;
  s.ElementBrushAttrib.color = brushAttrib.color;
  const bool dark = IsWorkColorLow() != 0;
  HBRUSH brush = nullptr;
  switch (brushAttrib.kind) {
    case 0:
      brush = CreateSolidBrush(color);
      break;
    case 2: {
      const int32_t n = brushAttrib.pattern;
      if (!PatternBitmap(n)) return;
      if (dark) {
        ScanPatternFill(dc, n, color, points, count, box, window);
        return;
      }
      brush = CreatePatternBrush(PatternBitmap(n));
      SetTextColor(dc, color);
      break;
    }
    case 3:
      brush = CreateSolidBrush(s.BackgroundColor);
      break;
    default:
      brush = CreateHatchBrush(kHatchStyles[((brushAttrib.pattern % 8) + 8) % 8], color);
      break;
  }
  if (!brush) return;
  SetBkColor(dc, s.BackgroundColor);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));

  int raster = s.DrawMode;
  if (s.DrawMode == R2_COPYPEN) {
    const bool plain = brushAttrib.kind == 0 || brushAttrib.kind == 3;
    // Hatches and patterns leave the picture below visible between their strokes.
    raster = plain ? R2_COPYPEN : (dark ? R2_MASKPENNOT : R2_MASKPEN);
  } else if (s.DrawMode == R2_WHITE || s.DrawMode == 0) {
    raster = R2_COPYPEN;
  }
  SetROP2(dc, raster);
  Polygon(dc, points, count);
  SetROP2(dc, RasterOfDrawMode());
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(brush);
}

TARVO_EXPORT void FillArcDrawScreen(void) {
  if (g_Out.NoOutputMode) return;
  MadeLineFromArc(1, State().ElementBrushAttrib.arcFillMode, 0);
  FillLineDrawScreen();
}

TARVO_EXPORT void FillEllipseDrawScreen(void) {
  if (g_Out.NoOutputMode) return;
  MadeLineFromEllipse(1, State().ElementBrushAttrib.arcFillMode);
  FillLineDrawScreen();
}

TARVO_EXPORT void FillRectBackground(int32_t left, int32_t top, int32_t width, int32_t height) {
  HDC dc = g_Out.CurrentDC;
  if (!dc) return;
  HBRUSH brush = CreateSolidBrush(State().BackgroundColor);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const POINT corners[4] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
  Polygon(dc, corners, 4);
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(brush);
}

namespace {

// Fills drawn while the selection is highlighted take the semi-highlight colours.
void FillOnTarget(int8_t target, void (*body)()) {
  const bool highlighted = (Host()->MouseModeBits & 0x800) != 0;
  const uint32_t saved = highlighted ? SetSemiHighLightColor() : 0;
  DrawOnTarget(target, body, TargetRule::Plain);
  if (highlighted) SetOldColor(saved);
}

}  // namespace

TARVO_EXPORT void FillLineDraw(int8_t target) { FillOnTarget(target, FillLineDrawScreen); }
TARVO_EXPORT void FillArcDraw(int8_t target) { FillOnTarget(target, FillArcDrawScreen); }
TARVO_EXPORT void FillEllipseDraw(int8_t target) { FillOnTarget(target, FillEllipseDrawScreen); }
