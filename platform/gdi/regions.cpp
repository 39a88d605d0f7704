// Rectangle regions and the clipping of device contexts. A region is a list of
// disjoint rectangles; combining two cuts the plane at every edge of both and keeps the
// cells the operation selects, so clipped drawing never touches a pixel twice.
#include <algorithm>

#include "gdi_objects.h"

namespace platform::gdi {
namespace {

// Right and bottom edges lie outside a rectangle, so two that share an edge share no pixel: with
// {0,0,4,4} and {4,0,8,4}, the point x = 4 belongs to the second alone. RegionCombine depends on
// this when it lets a cell's top-left corner stand for the whole cell.
bool Contains(const std::vector<RECT>& rects, LONG x, LONG y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool Select(bool a, bool b, int mode) {
  switch (mode) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    case RGN_DIFF:
      return a && !b;
    default:
      return a;
  }
}

// Puts two opposite corners in order, whichever way they were given: (8,6) and (2,1) become
// {2,1,8,6}. Callers need it because a coordinate mapping can flip an axis.
RECT Normalized(int x1, int y1, int x2, int y2) {
  return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A rectangle without area gives an empty list instead of a degenerate entry, so RegionComplexity
// can tell an empty region by the list alone.
std::vector<RECT> OneRect(const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return {r};
}

}  // namespace

// Works band by band from top to bottom. Taking {4,4,6,6} out of {0,0,10,10} with RGN_DIFF gives
// the cuts 0, 4, 6, 10 on both axes and four rectangles: a full-width one above, two beside the
// hole and a full-width one below. The result is a new list, so a caller may assign it over one of
// the inputs.
std::vector<RECT> RegionCombine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<LONG> xs, ys;
  for (const auto* list : {&a, &b})
    for (const RECT& r : *list) {
      xs.push_back(r.left);
      xs.push_back(r.right);
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  std::sort(xs.begin(), xs.end());
  // Edges that coincide must be cut once, or the grid would hold cells of zero width.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<RECT> out;
  std::vector<RECT> previousBand;
  // Written as j + 1 < size because size() - 1 would wrap around when both inputs are empty; as it
  // stands, the loop is skipped and the result is empty.
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    std::vector<RECT> band;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // No edge of either input runs through the inside of a cell, so testing its top-left corner
      // decides for all its pixels.
      if (!Select(Contains(a, xs[i], ys[j]), Contains(b, xs[i], ys[j]), mode)) continue;
      // Selected cells that touch in a band are joined, which keeps cuts made by the other operand
      // from splitting a span.
      if (!band.empty() && band.back().right == xs[i])
        band.back().right = xs[i + 1];
      else
        band.push_back(RECT{xs[i], ys[j], xs[i + 1], ys[j + 1]});
    }
    // A band with the same spans as the one above grows that one downwards.
    const bool same = !band.empty() && band.size() == previousBand.size() &&
                      previousBand.front().bottom == ys[j] &&
                      std::equal(band.begin(), band.end(), previousBand.begin(), [](const RECT& p, const RECT& q) {
                        return p.left == q.left && p.right == q.right;
                      });
    if (same) {
      // The band above has just as many rectangles, and they are the last ones in the output, so
      // counting back from the end finds the partner of each span.
      for (size_t k = 0; k < band.size(); ++k) out[out.size() - band.size() + k].bottom = ys[j + 1];
      // The copy has to grow too: the next band compares its top with this bottom, and a stale
      // value would stop a third equal band from merging.
      for (RECT& r : previousBand) r.bottom = ys[j + 1];
      continue;
    }
    out.insert(out.end(), band.begin(), band.end());
    previousBand = band;
  }
  return out;
}

RECT BoundingBox(const std::vector<RECT>& rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT box = rects.front();
  for (const RECT& q : rects) {
    box.left = std::min(box.left, q.left);
    box.top = std::min(box.top, q.top);
    box.right = std::max(box.right, q.right);
    box.bottom = std::max(box.bottom, q.bottom);
  }
  return box;
}

// Goes by the number of rectangles, so a plain rectangle counts as simple only because
// RegionCombine merges its pieces back into one.
int RegionComplexity(const std::vector<RECT>& rects) {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

const std::vector<RECT>& Dc::Clip() {
  // A window surface may have been resized under the DC.
  if (clipValid && clipWidth == Width() && clipHeight == Height()) return clipCache;
  clipWidth = Width();
  clipHeight = Height();
  const std::vector<RECT> bounds = OneRect(RECT{0, 0, Width(), Height()});
  // Only the cached copy is cut to the surface. The selected clip stays whole, so parts beyond the
  // edge come back into effect if the surface grows.
  clipCache = s.hasClip ? RegionCombine(s.clip, bounds, RGN_AND) : bounds;
  clipBoxCache = BoundingBox(clipCache);
  clipValid = true;
  return clipCache;
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

std::shared_ptr<Region> LookupRegion(HRGN h) { return Lookup<Region>(h, ObjKind::Region); }

HRGN NewRegion(std::vector<RECT> rects) {
  auto r = std::make_shared<Region>();
  r->rects = std::move(rects);
  return static_cast<HRGN>(ObjectInsert(r));
}

// The clip of a DC as rectangles, for IntersectClipRect and ExcludeClipRect: with no
// clip region the whole device surface.
std::vector<RECT> CurrentClip(Dc& dc) {
  if (dc.s.hasClip) return dc.s.clip;
  // At least 32768 pixels each way, so excluding a rectangle on a 100 x 100 surface still leaves a
  // clip that covers what a later resize adds.
  return OneRect(RECT{0, 0, std::max(dc.Width(), 1 << 15), std::max(dc.Height(), 1 << 15)});
}

// The returned complexity is that of the stored clip, before Clip() cuts it to the surface, so
// GetClipBox may report a different one.
int SetClip(Dc& dc, std::vector<RECT> rects) {
  dc.s.hasClip = true;
  dc.s.clip = std::move(rects);
  dc.clipValid = false;
  return RegionComplexity(dc.s.clip);
}

// The corners are mapped to device pixels here and the clip is kept in those, so a later change of
// the mapping does not move it.
int ClipWithRect(HDC hdc, int left, int top, int right, int bottom, int mode) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) return ERROR;
  const POINT a = dc->ToDevice(left, top);
  const POINT b = dc->ToDevice(right, bottom);
  return SetClip(*dc, RegionCombine(CurrentClip(*dc), OneRect(Normalized(a.x, a.y, b.x, b.y)), mode));
}

}  // namespace

TARVO_EXPORT HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  GdiLock lock(GdiMutex());
  return NewRegion(OneRect(Normalized(x1, y1, x2, y2)));
}

TARVO_EXPORT HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

TARVO_EXPORT BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  GdiLock lock(GdiMutex());
  auto r = LookupRegion(hrgn);
  if (!r) return FALSE;
  r->rects = OneRect(Normalized(left, top, right, bottom));
  return TRUE;
}

TARVO_EXPORT int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  GdiLock lock(GdiMutex());
  auto dst = LookupRegion(hrgnDst);
  auto a = LookupRegion(hrgnSrc1);
  // RGN_COPY ignores the second source; the first stands in for it so that the null check below
  // does not reject the call.
  auto b = iMode == RGN_COPY ? a : LookupRegion(hrgnSrc2);
  if (!dst || !a || !b || iMode < RGN_AND || iMode > RGN_COPY) return ERROR;
  dst->rects = RegionCombine(a->rects, b->rects, iMode);
  return RegionComplexity(dst->rects);
}

TARVO_EXPORT int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  GdiLock lock(GdiMutex());
  auto r = LookupRegion(hrgn);
  if (!r || !lprc) return ERROR;
  *lprc = BoundingBox(r->rects);
  return RegionComplexity(r->rects);
}

TARVO_EXPORT BOOL PtInRegion(HRGN hrgn, int x, int y) {
  GdiLock lock(GdiMutex());
  auto r = LookupRegion(hrgn);
  return r && Contains(r->rects, x, y);
}

// Having no clip differs from having an empty one: a null handle lifts all clipping, while a
// region without rectangles hides everything. An unknown handle leaves the current clip as it was.
// The region's coordinates are taken as device pixels, without mapping.
TARVO_EXPORT int SelectClipRgn(HDC hdc, HRGN hrgn) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->s.hasClip = false;
    dc->s.clip.clear();
    dc->clipValid = false;
    return SIMPLEREGION;
  }
  auto r = LookupRegion(hrgn);
  if (!r) return ERROR;
  return SetClip(*dc, r->rects);  // a copy: the caller may delete its region
}

TARVO_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, RGN_AND);
}

TARVO_EXPORT int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, RGN_DIFF);
}

// Reports the clip as cut to the surface, in logical coordinates. The corners are put in order
// again after ToLogical, since the mapping may swap them.
TARVO_EXPORT int GetClipBox(HDC hdc, LPRECT lprect) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc || !lprect) return ERROR;
  const std::vector<RECT>& clip = dc->Clip();
  const RECT box = BoundingBox(clip);
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  dc->ToLogical(corners, 2);
  *lprect = Normalized(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  return RegionComplexity(clip);
}
