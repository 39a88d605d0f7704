// The uniform grid of the page's boxes.
#include "iec/box_grid.h"

#include <algorithm>
#include <cmath>

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kMostCells = 4096;
// The cells' edges lie this fraction of a cell off the whole multiples of the cell:
// drawings put their points on whole and half units, and the small box round such a
// point would touch four cells at their corner instead of one.
constexpr double kCellOrigin = 0.381966;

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

int64_t BoxGrid::CellOf(double v) const { return static_cast<int64_t>(std::floor(v / cell_ - kCellOrigin)); }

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
  const bool finite = std::isfinite(xMin) && std::isfinite(yMin) && std::isfinite(xMax) && std::isfinite(yMax);
  const double cells = finite ? (std::fabs(xMax - xMin) / cell_ + 2) * (std::fabs(yMax - yMin) / cell_ + 2) : 0;
  if (!finite || cells > kMostCells || std::fabs(xMin) / cell_ > 1e15 || std::fabs(yMin) / cell_ > 1e15) {
    wide_.push_back(id);
    return;
  }
  const int64_t x0 = CellOf(std::min(xMin, xMax)), x1 = CellOf(std::max(xMin, xMax));
  const int64_t y0 = CellOf(std::min(yMin, yMax)), y1 = CellOf(std::max(yMin, yMax));
  for (int64_t cy = y0; cy <= y1; ++cy)
    for (int64_t cx = x0; cx <= x1; ++cx) Put(Key(cx, cy), id);
}

void BoxGrid::Near(GeoPoint p, std::vector<int32_t>& out) const {
  out.clear();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) / cell_ > 1e15 || std::fabs(p.y) / cell_ > 1e15) {
    All([&out](int32_t id) {
      out.push_back(id);
      return true;
    });
    return;
  }
  out = wide_;
  const Ids ids = Entries(CellOf(p.x), CellOf(p.y));
  out.insert(out.end(), ids.begin(), ids.end());
  // Most cells hold ids added rising and no wide box: nothing to sort then.
  if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace modulelib
