// Numeric edit fields with an up and a down button, driven by a table of rows that
// the dialog owns, and the small memory and number-printing routines of the base.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// One row per button; a field has exactly one up row (kind 1) and one down row
// (kind 2) with the same field id and value pointer.
struct NumFieldRow {
  int32_t ButtonId;
  int32_t FieldId;
  int32_t Kind;      // 1 up (limit is the maximum), 2 down (limit is the minimum)
  int32_t Scaled;    // the step is divided by the drawing's scale factor
  double Step;
  double* Value;
  double Limit;
  int32_t Decimals;  // raised by NumFieldStep when the scaled step needs more
};

#define NUM_FIELD_UP 1
#define NUM_FIELD_DOWN 2

typedef void (*NumFieldChanged)(HWND dialog, NumFieldRow* table, int32_t rows);

extern "C" {
TARVO_EXPORT void NumFieldShow(HWND dialog, int32_t fieldId, NumFieldRow* table, int32_t rows);
TARVO_EXPORT void NumFieldStep(HWND dialog, int32_t buttonId, NumFieldRow* table, int32_t rows,
                               NumFieldChanged changed);
TARVO_EXPORT void NumFieldValidate(HWND dialog, int32_t fieldId, NumFieldRow* table,
                                   int32_t rows, NumFieldChanged changed);
TARVO_EXPORT void NumFieldSetLimits(HWND dialog, int32_t fieldId, double minimum, double maximum,
                                    NumFieldRow* table, int32_t rows, NumFieldChanged changed);
// Prints x with the format, or "1****" when its integer part has more than 20 digits.
TARVO_EXPORT int32_t FormatNumberSafe(char* out, const char* format, double x);
// Moves the 1-based item from to position to, shifting the items between; spare is
// the 0-based index of a free slot. Returns the item size when from = to, else 0.
TARVO_EXPORT int32_t ArrayItemMove(uint8_t* data, int32_t itemSize, int32_t from, int32_t to,
                                   int32_t spare);
TARVO_EXPORT void CopyMemoryBlock(void* destination, const void* source, int32_t count);
TARVO_EXPORT void MemoryFill(void* destination, int32_t byteValue, int32_t count);
}
