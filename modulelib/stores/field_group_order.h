// The order of the fields inside a field group (the sequence numbers of the field name
// table), as the field group index is built.
#pragma once

#include <cstdint>

namespace modulekit {

// For every used field after the given field index (up to field 254) in the group whose
// order number equals the given one, the order number is raised by 1.
void FieldGroupOrderShift(int32_t fieldIndex, int32_t group, int32_t order);

}  // namespace modulekit
