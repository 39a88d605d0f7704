// The device functions and positions of an IEC 61850 apparatus in the project database:
// the device-function table of the current apparatus loaded from and written to
// PLANWISE_DEVICE_FUNCTION with its links to positions (PLANWISE_DF_POS), the twelve
// cover positions of the current device record as "PHD" rows of GENERAL_POSITION, and
// single positions of other element kinds. None of them shows a message: a database
// error ends the operation (0), and what was written before stays written.
#pragma once

#include <cstdint>

namespace logicalnodes {

// The functions of the apparatus into the device-function table (cleared by the caller),
// with their classes, names and logical devices from their stored logical nodes and the
// cover positions they are shown at. 1 when loaded or when the current device record is
// no IEC 61850 apparatus; 0 for an apparatus number below 1, no physical device or an
// error.
int32_t LoadApparatusFunctionTable(int32_t field, int32_t apparatus);
// Writes the table's functions (SEQ = their index), their position links, and deletes
// the rows and links of functions no longer in the table. 1 when written, else 0.
int32_t SaveApparatusFunctionTable(int32_t field, int32_t apparatus);
// The twelve cover positions of the current device record (cleared first) from the
// apparatus's "PHD" positions in `field`. 1 when loaded or nothing to load, 0 when there
// is no physical device or an error.
int32_t LoadApparatusCoverPositions(int32_t field, int32_t apparatus);
// Writes every used cover position ("CURRENT-COVER", SEQ = the slot) and deletes the
// apparatus's "PHD" positions of the unused slots. 1 when written, else 0.
int32_t SaveApparatusCoverPositions(int32_t field, int32_t apparatus);
// The position of kind `elementType` and `seq` of the apparatus: every output 0 first;
// 1 when it exists. `point` receives x and y.
int32_t ReadElementPosition(const char* elementType, int32_t field, int32_t apparatus, int32_t seq,
                            int32_t* planId, int32_t* positionField, int32_t* page, double* direction,
                            double point[2]);
// Writes it ("GENERAL" when new; an existing row keeps its plan type and is updated only
// when a value differs). An apparatus number below 1 or a field outside 1-255 writes
// nothing.
void WriteElementPosition(const char* elementType, int32_t field, int32_t apparatus, int32_t seq,
                          int32_t planId, int32_t positionField, int32_t page, double direction, double x,
                          double y);

}  // namespace logicalnodes
