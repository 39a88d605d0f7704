// The grid of the page's boxes: a search may hand more entries than match, never fewer,
// and hands the ids of a point rising. Each case is checked against every box.
#include "iec/box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace modulekit;
using namespace modulelib;

namespace {

struct Box {
  double xMin, yMin, xMax, yMax;
};

bool Holds(const Box& b, GeoPoint p) { return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax; }

// Whether the line meets the box: the line clipped to the box's slabs (Liang-Barsky).
bool Meets(const Box& b, GeoPoint from, GeoPoint to) {
  double t0 = 0, t1 = 1;
  const double d[2] = {to.x - from.x, to.y - from.y}, start[2] = {from.x, from.y};
  const double low[2] = {b.xMin, b.yMin}, high[2] = {b.xMax, b.yMax};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
      continue;
    }
    double a = (low[axis] - start[axis]) / d[axis], c = (high[axis] - start[axis]) / d[axis];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

std::vector<Box> RandomBoxes(std::mt19937& random, int count) {
  std::uniform_real_distribution<double> at(-50, 150), side(0.5, 12);
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    const double x = at(random), y = at(random);
    // A few boxes far wider than the grid holds in its cells.
    const double w = i % 50 == 0 ? 1e5 : side(random), h = side(random);
    boxes.push_back({x, y, x + w, y + h});
  }
  return boxes;
}

TEST(BoxGridTest, PointAndLineSearchesMissNoBoxAndHandThePointsIdsRising) {
  std::mt19937 random(7);
  for (const double cell : {0.25, 3.0, 40.0}) {
    const std::vector<Box> boxes = RandomBoxes(random, 300);
    BoxGrid grid(cell);
    for (size_t i = 0; i < boxes.size(); ++i)
      grid.Add(static_cast<int32_t>(i), boxes[i].xMin, boxes[i].yMin, boxes[i].xMax, boxes[i].yMax);
    std::uniform_real_distribution<double> at(-60, 160);
    for (int q = 0; q < 200; ++q) {
      const GeoPoint p{at(random), at(random)};
      std::vector<int32_t> near;
      grid.Near(p, near);
      EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
      EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (!Holds(boxes[i], p)) continue;
        EXPECT_TRUE(std::binary_search(near.begin(), near.end(), static_cast<int32_t>(i))) << cell << " " << i;
      }
      // Lines of every kind: upright, level, slanted, a point, long and short.
      const GeoPoint ends[] = {{p.x, p.y + at(random)}, {p.x + at(random), p.y}, {at(random), at(random)}, p};
      for (const GeoPoint& to : ends) {
        std::set<int32_t> handed;
        EXPECT_TRUE(grid.Along(p, to, [&](int32_t id) {
          handed.insert(id);
          return true;
        }));
        for (size_t i = 0; i < boxes.size(); ++i) {
          if (!Meets(boxes[i], p, to)) continue;
          EXPECT_TRUE(handed.count(static_cast<int32_t>(i))) << cell << " " << i;
        }
      }
    }
  }
}

TEST(BoxGridTest, ASearchStopsWhenAskedAndPointsOutsideTheCellsReadEveryEntry) {
  BoxGrid grid(1.0);
  grid.Add(0, 0, 0, 1, 1);
  grid.Add(1, 5, 5, 6, 6);
  grid.Add(2, std::numeric_limits<double>::quiet_NaN(), 0, 1, 1);
  int calls = 0;
  EXPECT_FALSE(grid.Along({0.5, 0.5}, {5.5, 5.5}, [&](int32_t) { return ++calls < 1; }));
  EXPECT_EQ(calls, 1);
  // A box that is not a box is handed by every search.
  std::vector<int32_t> near;
  grid.Near({5.5, 5.5}, near);
  EXPECT_EQ(near, (std::vector<int32_t>{1, 2}));
  for (const GeoPoint p : {GeoPoint{std::numeric_limits<double>::infinity(), 0}, GeoPoint{1e300, 1e300}}) {
    grid.Near(p, near);
    EXPECT_EQ(near, (std::vector<int32_t>{0, 1, 2}));
    std::set<int32_t> handed;
    grid.Along({0, 0}, p, [&](int32_t id) {
      handed.insert(id);
      return true;
    });
    EXPECT_EQ(handed, (std::set<int32_t>{0, 1, 2}));
  }
}

// Entries added one at a time between searches, the ids out of order, into cells that
// fill up while other cells were opened after them, the table of cells growing past
// what was reserved: every search finds exactly what its cell holds; a cleared grid
// holds only what is added after.
TEST(BoxGridTest, CellsFilledBetweenSearchesHoldEveryEntryAndAClearedGridStartsAgain) {
  BoxGrid grid(1.0);
  grid.Reserve(4);
  constexpr int kCells = 97, kIds = 3000;
  std::vector<std::vector<int32_t>> held(kCells);
  auto centre = [](int cell) { return GeoPoint{(cell % 13) * 1.0 + 0.5, (cell / 13) * 1.0 - 3.5}; };
  std::vector<int32_t> near;
  for (int i = 0; i < kIds; ++i) {
    const int32_t id = i % 2 ? kIds - i : i;   // rising and falling in turn
    const int cell = (i * 31 + i / 7) % kCells;
    grid.AddPoint(id, centre(cell), 0.1);
    held[cell].push_back(id);
    const int asked = (i * 17) % kCells;
    grid.Near(centre(asked), near);
    std::vector<int32_t> expected = held[asked];
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(near, expected) << "after " << i << " entries, cell " << asked;
  }
  for (int cell = 0; cell < kCells; ++cell) {
    std::vector<int32_t> handed;
    grid.Along(centre(cell), centre(cell), [&](int32_t id) {
      handed.push_back(id);
      return true;
    });
    EXPECT_EQ(handed, held[cell]) << "a cell hands its entries in the order they were added";
  }
  grid.Clear();
  grid.AddPoint(5, centre(3), 0.1);
  grid.Near(centre(3), near);
  EXPECT_EQ(near, (std::vector<int32_t>{5}));
  grid.Near(centre(4), near);
  EXPECT_TRUE(near.empty());
  // A search the cells cannot answer hands every id added: those since the clear.
  grid.Near({std::numeric_limits<double>::quiet_NaN(), 0}, near);
  EXPECT_EQ(near, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

// A grid made again for each page of a run: a big page, then small ones with less room
// than the big one left, then a big one again. Each page's searches find exactly its
// own entries, whatever the pages before held.
TEST(BoxGridTest, AGridResetForEachPageHoldsOnlyThatPagesEntries) {
  BoxGrid grid(1.0);
  std::vector<int32_t> near;
  for (const int entries : {5000, 3, 40, 0, 5000}) {
    grid.Reset(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) grid.AddPoint(i, {i % 71 + 0.5, i / 71 + 0.5}, 0.1);
    for (int i = 0; i < 5000; ++i) {
      grid.Near({i % 71 + 0.5, i / 71 + 0.5}, near);
      ASSERT_EQ(near, i < entries ? std::vector<int32_t>{i} : std::vector<int32_t>{}) << entries << " entries, " << i;
    }
    grid.Near({std::numeric_limits<double>::infinity(), 0}, near);
    EXPECT_EQ(near.size(), static_cast<size_t>(entries)) << "every id of the page, none of the pages before";
  }
}

}  // namespace

// The packed grid of the same boxes hands what the open table hands, search by search,
// where it kept the cell asked for, and where it made its cells larger (boxes small
// against their extent) the same boxes that hold the point or meet the line; boxes
// spread so far apart that its cells must grow, and boxes the cells cannot hold, still
// miss no box; an empty one hands nothing.
TEST(BoxGridTest, APackedGridHandsWhatTheOpenTableOfTheSameBoxesHands) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(-60, 160);
  for (const double cell : {0.25, 3.0, 40.0}) {
    std::vector<Box> boxes = RandomBoxes(random, 300);
    boxes.push_back({std::numeric_limits<double>::quiet_NaN(), 0, 1, 1});
    BoxGrid open(cell);
    std::vector<PackedBoxGrid::Box> listed;
    for (size_t i = 0; i < boxes.size(); ++i) {
      open.Add(static_cast<int32_t>(i), boxes[i].xMin, boxes[i].yMin, boxes[i].xMax, boxes[i].yMax);
      listed.push_back({static_cast<int32_t>(i), boxes[i].xMin, boxes[i].yMin, boxes[i].xMax, boxes[i].yMax});
    }
    const PackedBoxGrid packed(cell, listed);
    const bool same = packed.Cell() == cell;
    EXPECT_EQ(same, cell != 0.25) << "the smallest cells are many more than the boxes' entries";
    auto holding = [&](const std::vector<int32_t>& ids, GeoPoint p) {
      std::vector<int32_t> out;
      for (const int32_t id : ids)
        if (Holds(boxes[static_cast<size_t>(id)], p)) out.push_back(id);
      return out;
    };
    std::vector<int32_t> fromOpen, fromPacked;
    for (int q = 0; q < 200; ++q) {
      const GeoPoint p{at(random), at(random)};
      open.Near(p, fromOpen);
      packed.Near(p, fromPacked);
      EXPECT_EQ(holding(fromPacked, p), holding(fromOpen, p)) << cell;
      if (same) {
        EXPECT_EQ(fromPacked, fromOpen) << cell;
      }
      for (const GeoPoint& to : {GeoPoint{p.x, p.y + at(random)}, GeoPoint{at(random), at(random)}, p}) {
        std::multiset<int32_t> handedOpen, handedPacked;
        open.Along(p, to, [&](int32_t id) { return handedOpen.insert(id), true; });
        packed.Along(p, to, [&](int32_t id) { return handedPacked.insert(id), true; });
        if (same) {
          EXPECT_EQ(handedPacked, handedOpen) << cell;
        }
        for (size_t i = 0; i + 1 < boxes.size(); ++i) {
          if (Meets(boxes[i], p, to)) {
            EXPECT_TRUE(handedPacked.count(static_cast<int32_t>(i))) << cell << " " << i;
          }
        }
      }
    }
  }

  // Four small boxes at the corners of a square a million cells wide, one over the
  // whole square, and points that are not finite.
  const std::vector<PackedBoxGrid::Box> apart = {
      {0, 0, 0, 1, 1}, {1, 1e6, 0, 1e6 + 1, 1}, {2, 0, 1e6, 1, 1e6 + 1}, {3, 1e6, 1e6, 1e6 + 1, 1e6 + 1},
      {4, -1, -1, 1e6 + 2, 1e6 + 2}};
  const PackedBoxGrid sparse(1.0, apart);
  EXPECT_GT(sparse.Cell(), 1.0);
  std::vector<int32_t> near;
  for (const auto& [p, expected] : std::vector<std::pair<GeoPoint, std::vector<int32_t>>>{
           {{0.5, 0.5}, {0, 4}}, {{1e6 + 0.5, 0.5}, {1, 4}}, {{1e6 + 0.5, 1e6 + 0.5}, {3, 4}}, {{5e5, 5e5}, {4}}}) {
    sparse.Near(p, near);
    std::vector<int32_t> meant;
    for (const int32_t id : near)
      if (Holds({apart[id].xMin, apart[id].yMin, apart[id].xMax, apart[id].yMax}, p)) meant.push_back(id);
    EXPECT_EQ(meant, expected) << p.x << " " << p.y;
  }
  sparse.Near({std::numeric_limits<double>::infinity(), 0}, near);
  EXPECT_EQ(near, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  std::set<int32_t> handed;
  sparse.Along({0.5, 0.5}, {1e6 + 0.5, 1e6 + 0.5}, [&](int32_t id) { return handed.insert(id), true; });
  for (const int32_t id : {0, 3, 4}) EXPECT_TRUE(handed.count(id)) << id;

  const PackedBoxGrid empty(2.0, {});
  empty.Near({1, 1}, near);
  EXPECT_TRUE(near.empty());
  EXPECT_TRUE(empty.Along({0, 0}, {50, 50}, [](int32_t) { return false; }));
}
