// Two small services of the part placing: the label position of a part placed in
// another direction, and the layer of the multi-part frame and mechanic line kept in
// step with its name.
#pragma once

#include <cstdint>

#include "devices/device_edit_state.h"

// The position index (0..23) and the other fields of a part label block: text of 73
// characters, angle (float, 0 or 90), position index (int16), flag byte.
int16_t PartLabelPosition(const circuit::PartLabelBlock& label);
void PartLabelPositionSet(circuit::PartLabelBlock& label, int16_t position);
float PartLabelAngle(const circuit::PartLabelBlock& label);
void PartLabelAngleSet(circuit::PartLabelBlock& label, float angle);
uint8_t PartLabelFlags(const circuit::PartLabelBlock& label);
void PartLabelFlagsSet(circuit::PartLabelBlock& label, uint8_t flags);

// A position index moved for direction 1 (left and right swapped), 2 (top and bottom)
// or 3 (both); other directions and the fixed positions keep it.
int16_t MirroredLabelPosition(int16_t position, int32_t direction);
// The current label work area's position moved for the direction.
void MirrorLabelPosition(int32_t direction);

// The placing layer: a layer number of the drawing (1..255) and its name.
struct PlacingLayer {
  int32_t number = 0;
  char name[33] = {};
};
PlacingLayer& MultiPartLayer();
// Mode 0: the name from the number (a used layer); otherwise, or when that fails, the
// number from a non-empty name (the last used layer of that name wins); an empty name
// turns a number outside 1..255 or of an unused layer into the drawing's current layer.
void LayerByNameSync(int32_t mode);
