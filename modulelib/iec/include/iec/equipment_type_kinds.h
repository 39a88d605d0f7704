// The IEC 61850-6 kinds of primary equipment that a device type of the apparatus
// catalogue can be: the 29 three-letter equipment type codes with their English texts,
// the code kept with the type in the catalogue (segment 6 of element (2, type), the
// code between <Type> and </Type>), and the combo box in which the user chooses it.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct EquipmentTypeKind {
  char code[4];    // three letters and a zero
  char text[42];
};

constexpr int kEquipmentTypeKindCount = 29;
// In table order, number n (1-based) at index n - 1; the SSD export takes equipment in
// this order.
extern const EquipmentTypeKind EquipmentTypeKinds[kEquipmentTypeKindCount];
// What the single-line device dialogs show of a kind: whether its devices are installed
// per phase and whether it is a transformer with further voltage sides.
struct EquipmentTypeKindFlags {
  bool phases, transformer;
};
extern const EquipmentTypeKindFlags EquipmentTypeKindFlagTable[kEquipmentTypeKindCount];
// The code of a power transformer: written as a PowerTransformer with windings, every
// other code as a ConductingEquipment.
inline constexpr const char* kPowerTransformerTypeCode = "PTW";

// The code of the type into `code` (at most 3 characters, no zero of its own: the
// caller passes a zeroed buffer of at least 4 bytes). The Segbase result of the read,
// -1 for a type number below 1; a type without a code leaves `code` as it was.
int TypeKindCodeRead(int unit, int32_t typeNumber, char* code);
// Stores the code of table number 1..29 with the type; any other number empties the
// segment. The element gets its sixth segment when it has fewer. The Segbase result, -1
// for a type number below 1, 1 when the segment count could not be raised.
int TypeKindCodeWrite(int unit, int32_t typeNumber, int32_t kindNumber);
// Fills the combo box with the "no code" line and the 29 codes, selects the type's
// code and enables the box by `enable`; the number of the selected code, 0 for none.
int32_t TypeKindComboFill(HWND dialog, int32_t comboId, int unit, int32_t typeNumber,
                          int32_t enable);

}  // namespace modulelib
