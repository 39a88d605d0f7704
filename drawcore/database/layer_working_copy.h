// The working copy of the layer table that the layer dialogs show and edit, kept by the
// database beside the table it is written back into, and its short state texts.
#pragma once

#include <cstdint>

#include "drawing_scale.h"
#include "win32.h"

namespace drawdb {

constexpr uint8_t kLayerEmptyRow = 0xFF;

// One row of the working copy; row r stands for layer r + 1.
struct LayerDlgRow {
  uint8_t state;                       // 0, 1, 2, or kLayerEmptyRow
  char name[LAYER_NAME_SIZE];
};

struct LayerWorkingCopy {
  LayerDlgRow rows[LAYER_COUNT];
  int32_t count = 0;
  int32_t current = 0;
  int32_t active = 0;
};
LayerWorkingCopy& LayerWorking();

// The short texts of LatszikBufBeallit: a row state's text ("???" for an unknown
// state), the active layer's and the empty row's.
const char* LayerStateText(uint8_t state);
const char* LayerActiveText();
const char* LayerEmptyRowText();

// The working copy back into the layer table on OK of the settings dialog: states and
// names by row (cleared for the empty row and the rows beyond the count) and the
// active layer; the coordinate systems stay with their layer numbers.
void LayerDlgWriteBack();

}  // namespace drawdb
