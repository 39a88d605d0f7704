// The voltage level a bus wire's name gives its bus bars in the utility modes, and the
// alignment of a bus bar segment's second point.
#include <gtest/gtest.h>

#include "drawing/bus_bars.h"
#include "elements/voltage_layers.h"
#include "iec/voltage_levels.h"

using namespace modulelib;

namespace {

TEST(SingleLineBusBars, TakeTheVoltageLevelOfTheFirstVoltageTheNameContains) {
  IecVoltageLevelsDefault();
  const struct {
    const char* name;
    int32_t mode, iec;
    int32_t index;
  } cases[] = {
      {"S1 6kV", 1, 0, 6},     {"S2 3kV", 1, 0, 6},       // both on the 6-3-0,4 kV layer
      {"120kV", 1, 0, 2},      {"G 20kV", 1, 0, 4},       // "20kV" is tried only after "120kV"
      {"220kV-A", 1, 0, 1},    {"0,4kV", 1, 0, 7},        {"sín", 1, 0, -5},
      {"750 kV", 2, 0, 8},     {"120", 2, 0, 11},         {"35 kV", 2, 0, 14},  {"30", 2, 0, 14},
      {"6 kV", 2, 0, 17},      {"0,4", 2, 0, 19},         {"nincs", 2, 0, -5},
      {"20kV", 0, 0, -5},      // outside the utility modes the colour stays
      {"S1 110kV", 0, 1, 11},  // with the IEC option: 8 + the IEC level of 110 kV
      {"S2 20kV", 0, 1, 15},   {"nincs", 0, 1, -5},
      {"120kV", 1, 1, 2},      // a utility mode goes first
  };
  for (const auto& c : cases)
    EXPECT_EQ(BusWireVoltageIndexOf(c.name, c.mode, c.iec, -5), c.index) << c.name << " in mode " << c.mode;
}

TEST(SingleLineBusBars, RunHorizontallyOrVerticallyFromTheFirstPoint) {
  const double first[2] = {10, 10};
  const struct {
    double in[2], out[2];
  } cases[] = {
      {{30, 14}, {30, 10}},   // farther across: horizontal
      {{12, -20}, {10, -20}}, // farther down: vertical
      {{15, 15}, {15, 10}},   // a tie runs horizontally
  };
  for (const auto& c : cases) {
    double point[2] = {c.in[0], c.in[1]};
    BusBarPointAligned(first, point);
    EXPECT_EQ(point[0], c.out[0]);
    EXPECT_EQ(point[1], c.out[1]);
  }
}

}  // namespace
