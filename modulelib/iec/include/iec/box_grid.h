// A uniform grid of square cells over the page's boxes: an entry is listed in every
// cell its box touches, so that a search near a point or along a line reads only the
// entries of the cells there instead of the whole list. Entries are small ids (the
// position of a segment, contour or dot in its own list); a search hands back the ids
// rising, so that "the first in the list that matches" stays the first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/geometry.h"

namespace modulelib {

// A cell side that gives about one of `count` points a cell over their extent (at
// least 1).
double BoxGridSpreadCell(double xMin, double yMin, double xMax, double yMax, size_t count);

// The cell of a coordinate. The cells' edges lie a fraction of a cell off the whole
// multiples of the cell: drawings put their points on whole and half units, and the
// small box round such a point would touch four cells at their corner instead of one.
inline int64_t BoxGridCellOf(double v, double cell) { return static_cast<int64_t>(std::floor(v / cell - 0.381966)); }

// The searches of a grid, over what it offers: `Cell()`, `CellOf(v)`, `Entries(cx, cy)`
// (a cell's ids, in the order they were added), `wide_` (the ids of the boxes no cell
// holds) and `top_` (the highest id added).
template <class Grid>
class BoxGridSearch {
 public:
  // The ids whose box may hold the point: rising, each once.
  void Near(modulekit::GeoPoint p, std::vector<int32_t>& out) const;
  // Calls `each(id)` for the ids whose box may meet the line from `from` to `to`, the
  // cells near `from` first, until `each` returns false; false then. An id may be
  // handed more than once.
  template <class Each>
  bool Along(modulekit::GeoPoint from, modulekit::GeoPoint to, Each each) const;

 private:
  const Grid& Self() const { return static_cast<const Grid&>(*this); }
  // Every id up to the highest added, for a point or a line the cells cannot hold (not
  // finite, too long).
  template <class Each>
  bool All(Each each) const {
    for (int32_t id = 0; id <= Self().top_; ++id)
      if (!each(id)) return false;
    return true;
  }
};

// A cell's ids: a run of the grid's list.
struct BoxGridIds {
  const int32_t* first = nullptr;
  const int32_t* last = nullptr;
  const int32_t* begin() const { return first; }
  const int32_t* end() const { return last; }
  bool empty() const { return first == last; }
};

class BoxGrid : public BoxGridSearch<BoxGrid> {
 public:
  // `cell` is the side of a cell (at least 1e-3).
  BoxGrid() : BoxGrid(1.0) {}
  explicit BoxGrid(double cell);

  void Clear();
  // Room for about `entries` entries of boxes of a cell or two, so that adding them
  // neither moves the table of cells nor the pool.
  void Reserve(size_t entries);
  // Emptied, with room for about `entries` entries: the memory the grid held is kept,
  // but only as much of its table is used (and cleared) as the entries need, so that a
  // grid made again for each page neither grows through a big page nor clears a big
  // page's table for a small one.
  void Reset(size_t entries);
  double Cell() const { return cell_; }
  // The entry in every cell of the box; a box over more than a few thousand cells is
  // kept in a list of its own that every search reads.
  void Add(int32_t id, double xMin, double yMin, double xMax, double yMax);
  void AddPoint(int32_t id, modulekit::GeoPoint p, double margin) { Add(id, p.x - margin, p.y - margin, p.x + margin, p.y + margin); }

 private:
  friend class BoxGridSearch<BoxGrid>;
  using Ids = BoxGridIds;
  // A cell of the open table: its key and its entries, 16 bytes so that four share a
  // cache line. A cell of one entry (most of them: a cell holds about one box) keeps it
  // in the slot; a longer one is a run of the pool with room for the power of two at or
  // above its count, moved to the pool's end with twice the room when it fills (or grown
  // in place when it is the last), so that a cell's entries stay side by side.
  struct Slot {
    uint64_t key = 0;
    uint32_t begin = 0;   // the entry itself while count is 1
    uint32_t count = 0;   // 0: the slot is free
  };

  int64_t CellOf(double v) const { return BoxGridCellOf(v, cell_); }
  static uint64_t Key(int64_t cx, int64_t cy);
  Ids Entries(int64_t cx, int64_t cy) const;
  size_t SlotOf(uint64_t key) const;
  void Put(uint64_t key, int32_t id);
  void SlotsGrow(size_t least);
  static size_t SlotsFor(size_t entries);

  double cell_;
  std::vector<Slot> slots_;      // a power of two long, at most half of them used
  size_t used_ = 0;
  std::vector<int32_t> pool_;
  std::vector<int32_t> wide_;
  int32_t top_ = -1;   // the highest id added
};

// A grid of boxes that are all known before its first search, as the searches over a
// page's finished lists have them: the cells are one array over the boxes' extent, each
// cell its place in one list of the ids, so that a cell costs four bytes and a search
// reads the cell where it lies instead of probing a table of keys. It hands the same ids
// as a `BoxGrid` of the same boxes (its cells may be larger where the extent would need
// more of them than there are boxes, which lengthens the runs, not the answers).
class PackedBoxGrid : public BoxGridSearch<PackedBoxGrid> {
 public:
  struct Box {
    int32_t id;
    double xMin, yMin, xMax, yMax;
  };
  static Box PointBox(int32_t id, modulekit::GeoPoint p, double margin) {
    return {id, p.x - margin, p.y - margin, p.x + margin, p.y + margin};
  }
  PackedBoxGrid() : PackedBoxGrid(1.0, {}) {}
  // `cell` is the side of a cell wished for (at least 1e-3).
  PackedBoxGrid(double cell, const std::vector<Box>& boxes);
  double Cell() const { return cell_; }

 private:
  friend class BoxGridSearch<PackedBoxGrid>;
  int64_t CellOf(double v) const { return BoxGridCellOf(v, cell_); }
  BoxGridIds Entries(int64_t cx, int64_t cy) const;

  double cell_;
  int64_t x0_ = 0, y0_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint32_t> first_;   // cell (x0_ + i, y0_ + j)'s ids from first_[j * columns_ + i]
  std::vector<int32_t> ids_;
  std::vector<int32_t> wide_;
  int32_t top_ = -1;
};

template <class Grid>
void BoxGridSearch<Grid>::Near(modulekit::GeoPoint p, std::vector<int32_t>& out) const {
  const Grid& g = Self();
  out.clear();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) / g.Cell() > 1e15 || std::fabs(p.y) / g.Cell() > 1e15) {
    All([&out](int32_t id) {
      out.push_back(id);
      return true;
    });
    return;
  }
  out = g.wide_;
  const BoxGridIds ids = g.Entries(g.CellOf(p.x), g.CellOf(p.y));
  out.insert(out.end(), ids.begin(), ids.end());
  // Most cells hold ids added rising and no wide box: nothing to sort then.
  if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

template <class Grid>
template <class Each>
bool BoxGridSearch<Grid>::Along(modulekit::GeoPoint from, modulekit::GeoPoint to, Each each) const {
  const Grid& g = Self();
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const double farthest = std::max(std::fabs(from.x), std::fabs(from.y)) / g.Cell();
  if (!std::isfinite(length) || length / g.Cell() > 1e6 || !(farthest < 1e15)) return All(each);
  for (int32_t id : g.wide_)
    if (!each(id)) return false;
  const int64_t steps = static_cast<int64_t>(length / g.Cell()) + 1;
  // A line along few cells of its box (an upright or level one): the cells of the box,
  // from the end it starts at. Every point of the line lies in one of them, and an
  // entry whose box holds the point is listed in that point's cell.
  const int64_t fromX = g.CellOf(from.x), fromY = g.CellOf(from.y), toX = g.CellOf(to.x), toY = g.CellOf(to.y);
  const int64_t spanX = (toX > fromX ? toX - fromX : fromX - toX) + 1, spanY = (toY > fromY ? toY - fromY : fromY - toY) + 1;
  if (spanX * spanY <= 9 * (steps + 1)) {
    const int64_t stepX = toX >= fromX ? 1 : -1, stepY = toY >= fromY ? 1 : -1;
    for (int64_t i = 0; i < spanX; ++i)
      for (int64_t j = 0; j < spanY; ++j)
        for (int32_t id : g.Entries(fromX + i * stepX, fromY + j * stepY))
          if (!each(id)) return false;
    return true;
  }
  // Samples no further apart than a cell: every cell the line passes through is next
  // to the cell of a sample.
  int64_t lastX = 0, lastY = 0;
  for (int64_t s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / static_cast<double>(steps);
    const int64_t cx = g.CellOf(from.x + (to.x - from.x) * t), cy = g.CellOf(from.y + (to.y - from.y) * t);
    if (s > 0 && cx == lastX && cy == lastY) continue;
    lastX = cx;
    lastY = cy;
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int32_t id : g.Entries(cx + dx, cy + dy))
          if (!each(id)) return false;
  }
  return true;
}

}  // namespace modulelib
