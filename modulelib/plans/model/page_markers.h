// The marker word of a plan page: which construction-state marks and which marker
// kinds its records carry.
#pragma once

#include <cstdint>

namespace modulekit {
struct Ell;
}

namespace modulelib {

constexpr int kMarkerKinds = 30;

// The bit that a record of this graphic type adds to its page's marker word: 1, 4, 2
// and 8 for the demolition and construction marks, bit 4 + k for marker kind k. The
// word has 64 bits so that kinds 28 and 29 keep bits of their own. 0 for other types.
uint64_t PageMarkerBit(int32_t graphicType);
// Whether the word carries a marker kind (any bit above the construction-state marks).
inline bool PageMarkerHasKind(uint64_t word) { return (word >> 4) != 0; }

// The field's context list is the module's; the shell works on the copy that `Ell`
// holds. The two are matched before the shell works on it and after it changed it.
void MarkerContextListToShell(modulekit::Ell& ell);
void MarkerContextListFromShell(const modulekit::Ell& ell);

}  // namespace modulelib
