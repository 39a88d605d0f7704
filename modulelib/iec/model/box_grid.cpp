// The uniform grid of the page's boxes.
#include "iec/box_grid.h"

#include <algorithm>
#include <cmath>

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kMostCells = 4096;

}  // namespace

double BoxGridSpreadCell(double xMin, double yMin, double xMax, double yMax, size_t count) {
  if (count == 0) return 1.0;
  const double area = std::max(xMax - xMin, 1.0) * std::max(yMax - yMin, 1.0);
  const double side = std::sqrt(area / static_cast<double>(count));
  return std::isfinite(side) ? std::max(side, 1.0) : 1.0;
}

BoxGrid::BoxGrid(double cell) : cell_(std::max(cell, 1e-3)) {}

void BoxGrid::Clear() {
  cells_.clear();
  wide_.clear();
}

int64_t BoxGrid::CellOf(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }

uint64_t BoxGrid::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

const std::vector<int32_t>* BoxGrid::Entries(int64_t cx, int64_t cy) const {
  const auto found = cells_.find(Key(cx, cy));
  return found == cells_.end() ? nullptr : &found->second;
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
    for (int64_t cx = x0; cx <= x1; ++cx) cells_[Key(cx, cy)].push_back(id);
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
  if (const std::vector<int32_t>* ids = Entries(CellOf(p.x), CellOf(p.y))) out.insert(out.end(), ids->begin(), ids->end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace modulelib
