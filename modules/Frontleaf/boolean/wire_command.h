// The wire command of the Boolean editor: logic wires (polylines of graphic type 900010)
// drawn from an emitting pin to a receiving pin, or from and to another wire with a
// junction dot, snapped to the pin list; and the ends of the wires on a gate or box
// moved with it when its geometry changes.
#pragma once

#include <cstdint>
#include <vector>

#include "boolean/boolean_blocks.h"

struct WirePoint {
  double x = 0, y = 0;
};

// The wire being drawn and the line attribute the command keeps aside.
struct WireCommandState {
  std::vector<WirePoint> points;
  LineAttrib savedLine{};
};
WireCommandState& WireCommand();

// A point within 0.5 of a segment of a wire moves onto its foot there; false when none.
bool PointOnWire(double point[2]);
// The gate dialog's wire button.
void WireButton(int32_t buttonId);
void WireCommandStart(int32_t buttonId);
int32_t WireStep();
void WireRubber(int32_t flags);
// The wire drawn so far erased in the line attribute it had and drawn again in the wire
// line attribute, on the screen and the virtual display.
void WireRestyledRedraw(const LineAttrib& before);

// The wire ends on the pins of a modified gate or box moved with its pins (both old and
// new types must be gates or boxes).
void GateWiresFollow(double x, double y, double oldWidth, double newWidth, const BooleanBlock& oldBoolean,
                     const BooleanBlock& newBoolean, const GraphicBlock& oldGraphic, const GraphicBlock& newGraphic);
