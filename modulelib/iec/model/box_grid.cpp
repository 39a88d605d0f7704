// The uniform grid of the page's boxes.
#include "iec/box_grid.h"

#include <algorithm>
#include <cmath>

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kMostCells = 4096;

// The cells of the box, from (x0, y0) to (x1, y1); false for a box the cells do not
// hold (not finite, over more than kMostCells, too far out), which is kept apart.
bool BoxFits(double cell, double xMin, double yMin, double xMax, double yMax) {
  const bool finite = std::isfinite(xMin) && std::isfinite(yMin) && std::isfinite(xMax) && std::isfinite(yMax);
  const double cells = finite ? (std::fabs(xMax - xMin) / cell + 2) * (std::fabs(yMax - yMin) / cell + 2) : 0;
  return finite && cells <= kMostCells && std::fabs(xMin) / cell <= 1e15 && std::fabs(yMin) / cell <= 1e15;
}

bool BoxCells(double cell, double xMin, double yMin, double xMax, double yMax, int64_t& x0, int64_t& y0, int64_t& x1,
              int64_t& y1) {
  if (!BoxFits(cell, xMin, yMin, xMax, yMax)) return false;
  x0 = BoxGridCellOf(std::min(xMin, xMax), cell);
  x1 = BoxGridCellOf(std::max(xMin, xMax), cell);
  y0 = BoxGridCellOf(std::min(yMin, yMax), cell);
  y1 = BoxGridCellOf(std::max(yMin, yMax), cell);
  return true;
}

}  // namespace

double BoxGridSpreadCell(double xMin, double yMin, double xMax, double yMax, size_t count) {
  if (count == 0) return 1.0;
  const double area = std::max(xMax - xMin, 1.0) * std::max(yMax - yMin, 1.0);
  const double side = std::sqrt(area / static_cast<double>(count));
  return std::isfinite(side) ? std::max(side, 1.0) : 1.0;
}

BoxGrid::BoxGrid(double cell) : cell_(std::max(cell, 1e-3)) {}

void BoxGrid::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
  pool_.clear();
  wide_.clear();
  top_ = -1;
}

void BoxGrid::Reserve(size_t entries) {
  SlotsGrow(entries);
  pool_.reserve(pool_.size() + 2 * entries);
}

void BoxGrid::Reset(size_t entries) {
  slots_.assign(SlotsFor(entries), Slot{});
  used_ = 0;
  pool_.clear();
  pool_.reserve(2 * entries);
  wide_.clear();
  top_ = -1;
}

uint64_t BoxGrid::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// The slot of the key, or the free slot where it would go. Eight cells side by side in
// a row share a run of eight slots (two cache lines) at a place mixed from the run's
// row and column, so that the searches of a walk along the page, which go cell by cell
// rightwards, read slots they read just before; the runs themselves lie spread over the
// table, so that neighbouring rows and columns do not pile up.
size_t BoxGrid::SlotOf(uint64_t key) const {
  const size_t mask = slots_.size() - 1;
  constexpr uint64_t kRun = 8;
  const uint64_t run = key - (key >> 32) % kRun * (uint64_t{1} << 32);
  uint64_t h = run ^ (run >> 35);
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  size_t at = static_cast<size_t>(h * kRun + (key >> 32) % kRun) & mask;
  while (slots_[at].count != 0 && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

size_t BoxGrid::SlotsFor(size_t entries) {
  size_t size = 16;
  while (size < 2 * entries) size *= 2;
  return size;
}

void BoxGrid::SlotsGrow(size_t least) {
  const size_t size = SlotsFor(least);
  if (size <= slots_.size()) return;
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(size, Slot{});
  for (const Slot& slot : old)
    if (slot.count != 0) slots_[SlotOf(slot.key)] = slot;
}

BoxGrid::Ids BoxGrid::Entries(int64_t cx, int64_t cy) const {
  if (used_ == 0) return {};
  const Slot& slot = slots_[SlotOf(Key(cx, cy))];
  if (slot.count == 0) return {};
  if (slot.count == 1) {
    const int32_t* only = reinterpret_cast<const int32_t*>(&slot.begin);
    return {only, only + 1};
  }
  const int32_t* first = pool_.data() + slot.begin;
  return {first, first + slot.count};
}

void BoxGrid::Put(uint64_t key, int32_t id) {
  if (2 * (used_ + 1) > slots_.size()) SlotsGrow(used_ + 1);
  Slot& slot = slots_[SlotOf(key)];
  if (slot.count == 0) {
    slot = {key, static_cast<uint32_t>(id), 1};
    ++used_;
    return;
  }
  if (slot.count == 1) {
    const int32_t only = static_cast<int32_t>(slot.begin);
    slot.begin = static_cast<uint32_t>(pool_.size());
    pool_.resize(pool_.size() + 2);
    pool_[slot.begin] = only;
  } else if ((slot.count & (slot.count - 1)) == 0) {
    // A full run: its room is its count.
    if (slot.begin + slot.count == pool_.size()) {
      pool_.resize(pool_.size() + slot.count);
    } else {
      const uint32_t moved = static_cast<uint32_t>(pool_.size());
      pool_.resize(pool_.size() + 2 * static_cast<size_t>(slot.count));
      std::copy(pool_.begin() + slot.begin, pool_.begin() + slot.begin + slot.count, pool_.begin() + moved);
      slot.begin = moved;
    }
  }
  pool_[slot.begin + slot.count++] = id;
}

void BoxGrid::Add(int32_t id, double xMin, double yMin, double xMax, double yMax) {
  top_ = std::max(top_, id);
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!BoxCells(cell_, xMin, yMin, xMax, yMax, x0, y0, x1, y1)) {
    wide_.push_back(id);
    return;
  }
  for (int64_t cy = y0; cy <= y1; ++cy)
    for (int64_t cx = x0; cx <= x1; ++cx) Put(Key(cx, cy), id);
}

PackedBoxGrid::PackedBoxGrid(double cell, const std::vector<Box>& boxes) : cell_(std::max(cell, 1e-3)) {
  // The extent of the boxes the cells hold and about how many entries they make, read
  // once: the cells are made larger while their array would be much longer than the
  // entries it holds (a few boxes far apart). A box whose cells fall outside the array
  // of the larger cells is kept with the wide ones.
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0, areas = 0, sides = 0, count = 0;
  for (const Box& b : boxes) {
    top_ = std::max(top_, b.id);
    if (!BoxFits(cell_, b.xMin, b.yMin, b.xMax, b.yMax)) continue;
    const double left = std::min(b.xMin, b.xMax), right = std::max(b.xMin, b.xMax);
    const double low = std::min(b.yMin, b.yMax), high = std::max(b.yMin, b.yMax);
    xMin = count ? std::min(xMin, left) : left;
    yMin = count ? std::min(yMin, low) : low;
    xMax = count ? std::max(xMax, right) : right;
    yMax = count ? std::max(yMax, high) : high;
    areas += (right - left) * (high - low);
    sides += (right - left) + (high - low);
    ++count;
  }
  bool fits = false;
  for (int round = 0; count > 0 && !fits && round < 200; ++round) {
    const double columns = (xMax - xMin) / cell_ + 2, rows = (yMax - yMin) / cell_ + 2;
    const double entries = areas / (cell_ * cell_) + 2 * sides / cell_ + 4 * count;
    fits = columns * rows <= 2 * entries + 4096 && entries < 1e9;
    if (!fits) cell_ *= 2;
  }
  // Boxes that no array of cells holds are all kept with the wide ones.
  if (fits) {
    x0_ = CellOf(xMin);
    y0_ = CellOf(yMin);
    columns_ = CellOf(xMax) - x0_ + 1;
    rows_ = CellOf(yMax) - y0_ + 1;
  }
  first_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
  auto eachCell = [&](const Box& b, auto&& put) {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (columns_ == 0 || !BoxCells(cell_, b.xMin, b.yMin, b.xMax, b.yMax, x0, y0, x1, y1) || x0 < x0_ || y0 < y0_ ||
        x1 - x0_ >= columns_ || y1 - y0_ >= rows_)
      return false;
    for (int64_t cy = y0; cy <= y1; ++cy)
      for (int64_t cx = x0; cx <= x1; ++cx) put(static_cast<size_t>((cy - y0_) * columns_ + (cx - x0_)));
    return true;
  };
  for (const Box& b : boxes)
    if (!eachCell(b, [&](size_t at) { ++first_[at + 1]; })) wide_.push_back(b.id);
  for (size_t at = 1; at < first_.size(); ++at) first_[at] += first_[at - 1];
  ids_.resize(first_.back());
  // Each cell's place moves to its end as its ids go in, and back by one cell after.
  for (const Box& b : boxes) eachCell(b, [&](size_t at) { ids_[first_[at]++] = b.id; });
  for (size_t at = first_.size() - 1; at > 0; --at) first_[at] = first_[at - 1];
  first_[0] = 0;
}

BoxGridIds PackedBoxGrid::Entries(int64_t cx, int64_t cy) const {
  if (cx < x0_ || cy < y0_ || cx - x0_ >= columns_ || cy - y0_ >= rows_) return {};
  const size_t at = static_cast<size_t>((cy - y0_) * columns_ + (cx - x0_));
  return {ids_.data() + first_[at], ids_.data() + first_[at + 1]};
}

}  // namespace modulelib
