// The part data block of a table placed on a page in parts ("StuffingBoxPart" of the
// gland table, the device stamp's and the inscription table's "...Part"): which of the
// table's rows the placed group shows.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] PlacedTablePart {
  int32_t count;  // the parts the table is placed in
  int32_t index;  // this part's, from 0
  int32_t first;  // its first and last row
  int32_t last;
};
#pragma pack(pop)
static_assert(sizeof(PlacedTablePart) == 16);

}  // namespace modulekit
