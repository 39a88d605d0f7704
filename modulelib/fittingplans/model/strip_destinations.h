// The destination records of a terminal strip: per terminal and text zone the field,
// place and designation texts of the connection's other end, filled while the strip's
// connection texts are written (into the rail's terminal text record, which is stored
// with the strip); and the field and place designations the next record takes.
#pragma once

#include <cstdint>

namespace fittingplans {

// The table is the module's terminal text record of the rail (PlaceTerminalTexts).
// Emptied for a strip of `count` terminals.
void StripDestinationsReset(int32_t count);

void ClearDesignationTexts();
void SetPlaceDesignation(int32_t place);
void SetPlaceDesignationText(const char* text);
void SetFieldDesignation(int32_t field);

// The record of (terminal, zone): the current field and place designations and the two
// texts (a null text leaves its field); with `prefixes` the device prefix goes before the
// first and the terminal-strip prefix before the second. 1 when the record exists.
int32_t TerminalDestinationRecord(int32_t terminal, int32_t zone, int32_t prefixes, const char* text1,
                                  const char* text2, int32_t wireType);

}  // namespace fittingplans
