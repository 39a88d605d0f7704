// The junction marks of a place's fitting plan: the strip terminal levels of the place
// that carry a junction (a jumper of the circuit diagrams), listed once per device pass,
// and the mark drawn once for each of them where a connection text leads to it.
#pragma once

#include <cstdint>

namespace fittingplans {

// One listed junction: strip (1-62), terminal number (with the strip's numbering offset),
// level slot (0-3) and whether its mark is drawn.
struct JunctionMarkEntry {
  int32_t strip = 0;
  int32_t number = 0;
  int32_t level = 0;
  bool drawn = false;
};

// The junctions of the current place read from the connection points of its 62 strips;
// the count listed.
int32_t BuildJunctionList();
void ClearJunctionList();
int32_t JunctionListCount();
const JunctionMarkEntry* JunctionListEntry(int32_t index);

// Draws the junction symbol at (x, y) on layer 3 when (place, strip, number, level) is a
// listed junction whose mark is not drawn yet: a device's connection (apparatus 0 or
// above) in the first junction symbol attributes of the settings, a strip's in the second.
void DrawJunctionMark(int32_t place, int32_t strip, int32_t number, int32_t level, int32_t apparatus,
                      int32_t reserved, int32_t terminal, double x, double y);
// A mark symbol of the settings (its attributes at `settingsOffset`) at (x, y) on layer 3,
// without transformation, shown on the screen too while the run shows its pages.
void DrawMarkSymbol(int32_t settingsOffset, double x, double y);

}  // namespace fittingplans
