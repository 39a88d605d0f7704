// The full designation of a cable end as the cable lists and panels show it: the field
// when it is not the current one, the mounting place and position, and the device of an
// assigned end with the marks of an unknown or doubtful one.
#pragma once

#include <cstdint>
#include <string>

#include "stores/cable_file.h"

namespace modulekit {

// The field's name as the lists show it, without the field prefix; empty outside 1-254.
std::string CableFieldName(int32_t field);
// End A of the record (end B when `swapped`) at `place` (1-based) and `position`; the
// field of the place is shown with "=" and its name when it differs from `currentField`.
// `state`, when given, takes the end's state when the end is assigned (0 undefined, 2
// doubtful), else 1: anything but 1 means the designation could not be built whole.
std::string CableEndSignText(const CableRecord& record, int32_t currentField, int32_t place, int32_t position,
                             int32_t swapped, int32_t* state = nullptr);
// The same for the record's other end.
std::string CableEndSignTextReversed(const CableRecord& record, int32_t currentField, int32_t place,
                                     int32_t position, int32_t swapped, int32_t* state = nullptr);

}  // namespace modulekit
