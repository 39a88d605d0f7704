// The element search of the element tool window, on a copy of the drawing's records:
// it runs on a thread of its own and touches neither the record walk nor the element
// work area of the window thread. Internal to the shell.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace drawshell {

// What the search reads, all taken on the window thread before it starts.
struct ElemToolSnapshot {
  std::vector<uint8_t> records;   // the drawing buffer from address 0 to its end
  uint8_t layerState[256] = {};   // 1: a layer whose elements are searched
  double point[2] = {0, 0};       // search point, user coordinates
  double tolerance = 0;           // user units
  double pixel = 0;               // one pixel in user units
  double drawingScale = 1;
  double viewTurn = 0;            // angle by which the view is turned (degrees)
};

// The identified element: the record (a group start when it lies in a group), the
// record hit inside the group, the first point of the hit segment of a polyline, and
// the type of the identified record (248 for a group; 0 when nothing was found).
struct ElemToolFound {
  int32_t address = 0;
  int32_t inGroup = 0;
  int32_t segment = 0;
  uint8_t type = 0;
};

// Walks the live records of the searched layers, groups entered, and chooses by
// priority: a text, else a symbol, else a line, arc or ellipse, else a picture. Stops
// with nothing found as soon as keepGoing reads 0.
ElemToolFound ElemToolSearchRecords(const ElemToolSnapshot& snapshot,
                                    const std::atomic<int32_t>& keepGoing);

}  // namespace drawshell
